/*
 * Carries a section from its reset through its delayed heading to its count, all through the state
 * in run.section.
 */
#include "report/report_output.h"

#include "report/spouse_sections.h"

namespace report {

void StartSection(ReportRun& run, std::string name) {
  run.section.name = std::move(name);
  run.section.headingPending = true;
  run.section.halfCount = 0;
  run.section.people.clear();
}

void PrintSectionHeading(ReportRun& run) {
  if (!run.section.headingPending) return;
  // Cleared so that later calls for the same section return early.
  run.section.headingPending = false;
  run.listener.section(run.section.name);
}

void PrintSectionCount(ReportRun& run, int count, PersonMark mark) {
  run.listener.count(run.section.name, count, run.section.halfCount);
  // A spouse section stops here, so spouses of spouses are not listed.
  if (run.options.spouses && mark != PersonMark::Spouse) PrintSpousesOfSection(run);
}

}  // namespace report
