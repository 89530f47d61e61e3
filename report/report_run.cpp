/*
 * Tells whether a run must stop: recorded state first, then a signal, last the listener.
 */
#include "report/report_run.h"

namespace report {

bool AbortCheck(ReportRun& run) {
  if (run.stopped()) return true;
  if (run.env.interruption != nullptr) run.signal = run.env.interruption();
  if (run.signal != 0) return true;
  if (run.listener.stopAsked()) run.aborted = true;
  return run.stopped();
}

}  // namespace report
