/*
 * Runs a shell command as a child process and feeds it through a pipe. A child_ below 0 means that
 * no command is running: send then starts one, and flush has nothing to do. Once a write meets a
 * closed pipe, readerGone_ makes sends fail without writing until flush has put the state back for
 * the next printout.
 */
#include "console/pipe_printer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "host/descriptor_write.h"
#include "host/interrupt.h"
#include "host/shell_command.h"

namespace console {
namespace {

std::string reason(int error) { return std::strerror(error); }

}  // namespace

PipePrinter::PipePrinter(std::string command) : command_(std::move(command)) {}

// As for a file printer: the owner flushes first and reads the result.
PipePrinter::~PipePrinter() { static_cast<void>(flush()); }

host::Status PipePrinter::send(std::string_view bytes) {
  if (child_ < 0) {
    host::Status started = start();
    if (!started.ok) return started;
  }
  if (readerGone_) return incomplete();
  return writeAll(bytes);
}

host::Status PipePrinter::flush() {
  // Makes a second flush harmless, such as the one the destructor calls after the owner's own.
  if (child_ < 0) return host::Status::success();
  ::close(pipe_);
  pipe_ = -1;
  // The program is about to end: a command that never reads would hold it.
  if (host::interruptionSignal() != 0) {
    // The child is not waited for here; clearing the state lets the destructor's flush return at
    // once.
    child_ = -1;
    readerGone_ = false;
    return host::Status::ioError("the printout is incomplete: interrupted");
  }
  // The pipe has to be closed before this wait: a command such as cat ends only when its input
  // does.
  int status = host::waitForChild(child_);
  child_ = -1;
  bool readerWasGone = readerGone_;
  readerGone_ = false;
  // Comes before the exit status because a command like "head -1" can end with status 0 although
  // bytes were lost.
  if (readerWasGone) return incomplete();
  if (status < 0) {
    return host::Status::ioError("cannot wait for printer " + destinationName() + ": " +
                                 reason(errno));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return host::Status::success();
  // WEXITSTATUS has a meaning only when WIFEXITED holds, so the ways of ending are told apart
  // first.
  if (WIFEXITED(status)) {
    return host::Status::ioError("printer command " + destinationName() +
                                 " ended with exit status " + std::to_string(WEXITSTATUS(status)));
  }
  return host::Status::ioError("printer command " + destinationName() + " was ended by signal " +
                               std::to_string(WTERMSIG(status)));
}

host::Status PipePrinter::start() {
  host::ShellCommand started = host::startShellCommand(command_);
  if (!started.status.ok) {
    return host::Status::ioError("cannot start printer " + destinationName() + ": " +
                                 started.status.message);
  }
  // Set only after a successful start, so a failed one leaves the printer idle and the next send
  // tries again.
  child_ = started.child;
  pipe_ = started.input;
  return host::Status::success();
}

host::Status PipePrinter::writeAll(std::string_view bytes) {
  // Has to be in place before the write: SIGPIPE at its default action would end the whole program
  // instead of letting the write fail with EPIPE.
  host::BrokenPipeBlocked blocked;
  // A command that stops reading without ending holds the write; it gives
  // up when the user interrupts (host/descriptor_write.h).
  int error = host::writeToDescriptor(pipe_, bytes);
  if (error == 0) return host::Status::success();
  if (error == EPIPE) {
    blocked.noteRaised();
    readerGone_ = true;
    return incomplete();
  }
  return host::Status::ioError("cannot write to printer " + destinationName() + ": " +
                               (error == EINTR ? std::string("interrupted") : reason(error)));
}

host::Status PipePrinter::incomplete() const {
  return host::Status::ioError("the printout is incomplete: printer command " + destinationName() +
                               " stopped reading");
}

}  // namespace console
