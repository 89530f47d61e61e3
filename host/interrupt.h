#pragma once

#include <signal.h>

#include <string>

namespace host {

// Interruptions by the user or the system: SIGINT (Ctrl-C), SIGTERM, SIGHUP
// (the terminal went away) and SIGPIPE (the reader of standard output went
// away).
//
// Once catchInterruptions() has run, such a signal no longer ends the
// process at once. The handler only notes it, and a system call it breaks
// into returns EINTR instead of being restarted. The program's long loops
// look at interruptionSignal() at their checks, stop their work tidily (a
// report takes back what it appended to its output file), and then call
// endByInterruption(), which removes the directories registered with
// removeOnInterrupt() and ends the process as the signal itself would: a
// shell then sees the status 128 + n.
//
// catchInterruptions() also ignores SIGXFSZ, so that a write past the
// file-size limit fails (EFBIG) as a full disk does instead of ending the
// process in the middle of a file; it has an exception that nobody catches
// remove the registered directories before the process aborts; and a crash
// or an abort (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) remove them, with
// only what a signal handler may call, before the signal ends the process
// as it would have (with a core dump where the system makes one). Only
// SIGKILL leaves them behind.
//
// Work that keeps a temporary directory (an imported database, say)
// registers it for the time it exists:
//   host::removeOnInterrupt(dir);
//   ... work, checking host::interruptionSignal() ...
//   host::keepOnInterrupt(dir);  // done with it, or moved it into place
void catchInterruptions();

// The signal caught, or 0 when none was.
int interruptionSignal();

// Directories to remove, with everything in them, when the process ends by
// an interruption; keepOnInterrupt() takes one off the list again.
void removeOnInterrupt(const std::string& directory);
void keepOnInterrupt(const std::string& directory);

// Removes the registered directories and ends the process by the signal
// caught (default action restored, the signal raised again).
[[noreturn]] void endByInterruption();

// SIGPIPE for a writer whose reader may go away (a pager the user quits, a
// print command that stops reading). While a BrokenPipeBlocked lives, a
// write to a pipe without a reader fails with EPIPE instead of ending the
// process; after noteRaised() the SIGPIPE that write raised is taken off
// again, unless one was pending before.
class BrokenPipeBlocked {
 public:
  BrokenPipeBlocked();
  ~BrokenPipeBlocked();
  BrokenPipeBlocked(const BrokenPipeBlocked&) = delete;
  BrokenPipeBlocked& operator=(const BrokenPipeBlocked&) = delete;
  void noteRaised() { raised_ = true; }

 private:
  sigset_t pipeSignal_;
  sigset_t previous_;
  bool wasPending_ = false;
  bool raised_ = false;
};

// From now on a write to a pipe without a reader fails with EPIPE, for the
// rest of the run (output through a pager).
void ignoreBrokenPipe();

// Ends the process as SIGPIPE does by default: quietly, with the status of
// that signal (a reader of standard output that went away).
[[noreturn]] void endByBrokenPipe();

}  // namespace host
