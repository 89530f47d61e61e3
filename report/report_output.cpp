#include "report/report_output.h"

#include "report/report_observer.h"
#include "report/spouse_sections.h"
#include "text/text.h"

namespace report {

void StartSection(ReportRun& run, std::string name) {
  if (run.printing()) run.outputLine = text::centred(name);
  run.sectionName = std::move(name);
  run.headingPending = true;
  run.sectionHalfCount = 0;
  run.sectionPeople.clear();
}

namespace {

// The count line, on the sink and to the observer.
void PrintCount(ReportRun& run, int count) {
  run.outputLine = "There are " + std::to_string(count);
  if (run.sectionName.empty() || run.sectionName[0] != ' ') run.outputLine += ' ';
  run.outputLine += run.sectionName;
  if (run.sectionHalfCount > 0) {
    run.outputLine += ", " + std::to_string(run.sectionHalfCount) + " of them half";
  }
  PrintCountLine(run);
  if (run.observer != nullptr) run.observer->count(count, run.sectionHalfCount);
}

}  // namespace

void PrintSectionHeading(ReportRun& run) {
  if (!run.headingPending) return;
  run.headingPending = false;
  if (!run.printing()) return;
  run.sink->block({"", run.outputLine, ""});
  if (run.observer != nullptr) run.observer->section(run.sectionName);
}

void PrintCountLine(ReportRun& run) { run.sink->block({"", run.outputLine}); }

void PrintSectionCount(ReportRun& run, int count) {
  if (run.printing()) PrintCount(run, count);
  // A section of blood relatives is followed by their spouses.
  if (run.options.spouses && run.mark != PersonMark::Spouse) PrintSpousesOfSection(run);
}

}  // namespace report
