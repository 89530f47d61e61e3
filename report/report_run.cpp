#include "report/report_run.h"

#include "console/keyboard.h"

namespace report {

bool PollForAbort(ReportRun& run) {
  if (run.interruption != nullptr) run.signal = run.interruption();
  if (run.signal != 0 || !run.printing()) return run.stopped();
  console::Console& screen = run.sink->screen();
  run.sink->noteFailure(screen.outputStatus());
  if (!run.stopped() && console::pollKey(screen) != 0) run.aborted = true;
  return run.stopped();
}

}  // namespace report
