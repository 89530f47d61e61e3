#include "report/report_run.h"

#include "console/keyboard.h"

namespace report {

bool AbortCheck(ReportRun& run) {
  if (run.stopped()) return true;
  if (console::pollKey(run.env.screen) != 0) run.aborted = true;
  return run.stopped();
}

void NoteFailure(ReportRun& run, const host::Status& status) {
  if (!status.ok && run.failure.ok) run.failure = status;
}

}  // namespace report
