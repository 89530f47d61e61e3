/*
 * Runs the report's walks in their fixed order, and offers the same walks as a silent run whose
 * visited marks are the result. WalkRelatives first gathers the sets that the options call for,
 * the plain reach by way of such a silent run, and then prints section after section until the run
 * is stopped. A silent run can borrow the caller's family table, swapping it in at the start and
 * back at the end.
 */
#include "report/relatives_walk.h"

#include "report/half_relatives.h"
#include "report/marriage_relatives.h"
#include "report/spouse_sections.h"
#include "report/vertical_walks.h"

namespace report {
namespace {

// Everyone the report of `start` prints without options, flagged by RIN:
// the same walks over the run's own records, printing nothing.
std::vector<std::uint8_t> PlainReach(ReportRun& run, std::int32_t start) {
  // Borrows run.family, which holds its records again once `plain` is destroyed at the return.
  PlacementRun plain(run.db, {}, &run.family, run.env.interruption);
  plain.walk(start);
  // A stop inside the silent walk is handed to the outer run, which looks for one before it
  // prints.
  if (plain.run.signal != 0) run.signal = plain.run.signal;
  std::vector<std::uint8_t> reach = std::move(plain.run.visited);
  reach.resize(run.visited.size(), 0);
  return reach;
}

}  // namespace

void WalkRelatives(ReportRun& run, std::int32_t start) {
  const ReportOptions& options = run.options;
  bool byMarriage = options.spouses || options.inLaws || options.steps;
  // The inner run is made without options, so its own WalkRelatives does not come back to this
  // line.
  if (options.half || byMarriage) run.plainReach = PlainReach(run, start);
  if (options.half) run.ancestors = AncestorsOf(run, start);
  // The sections by marriage list no blood relative, also one the walks
  // never reach.
  if ((options.spouses && options.half) || options.inLaws || options.steps) {
    run.halfReach = HalfReach(run, start);
  }
  if (run.stopped()) return;
  if (options.spouses) PrintOwnSpouses(run, start);
  DescendantWalk(run, start);
  if (!run.stopped()) AncestorWalk(run, start);
  if (!run.stopped() && options.inLaws) PrintInLaws(run, start);
  if (!run.stopped() && options.steps) PrintStepRelatives(run, start);
}

PlacementRun::PlacementRun(const paf::Database& db, ReportOptions options, FamilyTable* lent,
                           int (*interruption)())
    : env{listener, store, {}, interruption, options},
      run(env, db, settings, individual, marriage),
      lent_(lent) {
  settings.individualCount = paf::usableIndividualCount(db);
  settings.marriageCount = paf::usableMarriageCount(db);
  run.placements = &untold;
  if (lent_ != nullptr) {
    run.family.swap(*lent_);
  } else {
    run.family.attach(db, settings.individualCount, settings.marriageCount);
  }
  // One more than the count, so that a RIN, which counts from 1, is its own index.
  run.visited.assign(static_cast<size_t>(settings.individualCount) + 1, 0);
}

PlacementRun::~PlacementRun() {
  if (lent_ != nullptr) lent_->swap(run.family);
}

void PlacementRun::walk(std::int32_t start) {
  run.visited[static_cast<size_t>(start)] = 1;
  WalkRelatives(run, start);
}

}  // namespace report
