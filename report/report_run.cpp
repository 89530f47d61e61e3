#include "report/report_run.h"

namespace report {

bool PollForAbort(ReportRun& run) {
  if (run.env.interruption != nullptr) run.signal = run.env.interruption();
  if (run.signal != 0) return true;
  if (run.printing() && run.listener.stopAsked()) run.aborted = true;
  return run.stopped();
}

}  // namespace report
