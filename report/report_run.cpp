#include "report/report_run.h"

#include "console/keyboard.h"

namespace report {

bool AbortCheck(ReportRun& run) {
  if (run.stopped()) return true;
  if (console::pollKey(run.sink.screen()) != 0) run.aborted = true;
  return run.stopped();
}

}  // namespace report
