/*
 * Keeps the state of the section being printed and tells the listener its heading and count.
 * StartSection only marks the heading as pending, so a section in which nobody is printed can go
 * without one.
 */
#include "report/report_output.h"

#include "report/spouse_sections.h"

namespace report {

void StartSection(ReportRun& run, std::string name, std::optional<Kinship> kinship) {
  run.section.name = std::move(name);
  run.section.kinship = kinship;
  run.section.headingPending = true;
  run.section.halfCount = 0;
  run.section.people.clear();
}

void PrintSectionHeading(ReportRun& run) {
  if (!run.section.headingPending) return;
  // Cleared even in a run that prints nothing, so later calls return at once.
  run.section.headingPending = false;
  if (!run.printing()) return;
  if (run.section.kinship) run.listener.sectionKinship(*run.section.kinship);
  run.listener.section(run.section.name);
}

void PrintSectionCount(ReportRun& run, int count, PersonMark mark) {
  if (run.printing()) run.listener.count(run.section.name, count, run.section.halfCount);
  // A section of blood relatives is followed by their spouses.
  if (run.options.spouses && mark != PersonMark::Spouse) PrintSpousesOfSection(run);
}

}  // namespace report
