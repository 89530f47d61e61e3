#include "report/report_output.h"

#include "text/text.h"

namespace report {

void StartSection(ReportRun& run, std::string name) {
  run.outputLine = text::centred(name);
  run.sectionName = std::move(name);
  run.headingPending = true;
}

void PrintSectionHeading(ReportRun& run) {
  if (!run.headingPending) return;
  run.headingPending = false;
  run.sink.block({"", run.outputLine, ""});
}

void PrintCountLine(ReportRun& run) { run.sink.block({"", run.outputLine}); }

void PrintSectionCount(ReportRun& run, int count) {
  run.outputLine = "There are " + std::to_string(count);
  if (run.sectionName.empty() || run.sectionName[0] != ' ') run.outputLine += ' ';
  run.outputLine += run.sectionName;
  PrintCountLine(run);
}

}  // namespace report
