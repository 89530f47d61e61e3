#pragma once

#include <cstdint>
#include <vector>

#include "paf/database.h"
#include "paf/records.h"
#include "report/output_settings.h"
#include "report/report_run.h"

namespace report {

// The report's walks in the report's order, after its heading: with the
// spouses option the starting individual's own spouses, then the
// descendants, the ancestors with their collateral relatives (and each
// section's spouses), then with the options the in-laws and the
// step-relatives. Every person is placed once, by the first walk that
// reaches him or her. `start` must be marked visited already.
void WalkRelatives(ReportRun& run, std::int32_t start);

// A run that prints nothing over a whole database, its links read as the
// walks ask for them, with the starting individual not yet placed. With
// `lent`, the run uses that table of the same database (the records read
// into it so far, and those it reads) and gives it back when it ends.
struct SilentRun {
  SilentRun(const paf::Database& db, ReportOptions options, FamilyTable* lent = nullptr);
  ~SilentRun();
  SilentRun(const SilentRun&) = delete;
  SilentRun& operator=(const SilentRun&) = delete;

  // Places `start` and walks on from there (WalkRelatives).
  void walk(std::int32_t start);

  report::OutputSettings settings;
  paf::IndividualRecord individual;
  paf::MarriageRecord marriage;
  ReportRun run;

 private:
  FamilyTable* lent_;
};

}  // namespace report
