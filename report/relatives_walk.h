#pragma once

#include <cstdint>

#include "paf/database.h"
#include "paf/records.h"
#include "report/output_settings.h"
#include "report/report_listener.h"
#include "report/report_run.h"
#include "store/store.h"

namespace report {

// The report's walks in the report's order, after its heading: with the
// spouses option the starting individual's own spouses, then the
// descendants, the ancestors with their collateral relatives (and each
// section's spouses), then with the options the in-laws and the
// step-relatives. Every person is placed once, by the first walk that
// reaches him or her. `start` must be marked visited already.
void WalkRelatives(ReportRun& run, std::int32_t start);

// A listener told of nothing: a run that prints nothing tells its
// placement listener instead.
class TellNoOneListener : public ReportListener {
 public:
  void start(std::int32_t, const paf::IndividualRecord&, std::string_view) override {}
  void section(std::string_view) override {}
  void person(const ListedPerson&) override {}
  void count(std::string_view, int, int) override {}
  void indexLine(const IndexLine&) override {}
};

// Places people and tells no one: the walks' visited marks are the result.
class UntoldPlacements : public PlacementListener {
 public:
  bool placed(const ReportRun&, std::int32_t, Reached, Relation) override { return false; }
};

// A run that prints nothing over a whole database, its links read as the
// walks ask for them, with the starting individual not yet placed. With
// `lent`, the run uses that table of the same database (the records read
// into it so far, and those it reads) and gives it back when it ends. The
// walks tell `placements` of each person (set it before walk()).
struct PlacementRun {
  PlacementRun(const paf::Database& db, ReportOptions options, FamilyTable* lent = nullptr,
               int (*interruption)() = nullptr);
  ~PlacementRun();
  PlacementRun(const PlacementRun&) = delete;
  PlacementRun& operator=(const PlacementRun&) = delete;

  // Places `start` and walks on from there (WalkRelatives).
  void walk(std::int32_t start);

  TellNoOneListener listener;
  UntoldPlacements untold;
  store::Store store;  // no index is made; the environment names one
  ReportEnvironment env;
  report::OutputSettings settings;
  paf::IndividualRecord individual;
  paf::MarriageRecord marriage;
  ReportRun run;

 private:
  FamilyTable* lent_;
};

}  // namespace report
