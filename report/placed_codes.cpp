/*
 * Runs the report's walks from one person without output and notes the code each placed person
 * gets, in a vector indexed by RIN.
 */
#include "report/placed_codes.h"

#include "report/relatives_walk.h"

namespace report {
namespace {

// Keeps the code of every person the walks place.
class CodeKeeper : public PlacementListener {
 public:
  explicit CodeKeeper(std::vector<std::string>& codes) : codes_(codes) {}

  bool placed(const ReportRun&, std::int32_t rin, Reached, Relation relation) override {
    codes_[static_cast<std::size_t>(rin)] = relation.code;
    // False keeps the walks going, so they do not end at the first person placed.
    return false;
  }
  bool wantsNames() const override { return true; }

 private:
  std::vector<std::string>& codes_;
};

}  // namespace

std::vector<std::string> PlacedCodes(const paf::Database& db, std::int32_t start) {
  const std::int32_t count = paf::usableIndividualCount(db);
  // One slot more than the count, as RINs start at 1.
  std::vector<std::string> codes(static_cast<std::size_t>(count) + 1);
  if (start < 1 || start > count) return codes;
  ReportOptions options;
  options.half = true;
  CodeKeeper keeper(codes);
  PlacementRun walk(db, options);
  walk.run.placements = &keeper;
  walk.walk(start);
  codes[static_cast<std::size_t>(start)] = " - i";
  return codes;
}

}  // namespace report
