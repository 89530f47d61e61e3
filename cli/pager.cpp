#include "cli/pager.h"

#include "cli/program_message.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>

#include "host/descriptor_write.h"
#include "host/shell_command.h"

namespace cli {
namespace {

// The shell's statuses for a command it could not execute or find.
bool couldNotExecute(int status) {
  return status >= 0 && WIFEXITED(status) &&
         (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127);
}

}  // namespace

std::string pagerCommand(const char* pagerVariable) {
  if (pagerVariable == nullptr) return "less -FRX";
  std::string command = pagerVariable;
  if (command.empty() || command == "cat") return "";
  return command;
}

Pager::~Pager() { static_cast<void>(finish()); }

bool Pager::start(const std::string& command) {
  // less reads its options from LESS when set; give it the usual ones when
  // the user has not chosen.
  host::ShellCommand started = host::startShellCommand(command, {"LESS=FRX"});
  if (!started.status.ok) return false;
  command_ = command;
  child_ = started.child;
  fd_ = started.input;
  int size = fcntl(fd_, F_GETPIPE_SZ);
  pipeSize_ = size > 0 ? static_cast<std::size_t>(size) : 4096;
  return true;
}

int Pager::write(std::string_view bytes) {
  while (!bytes.empty()) {
    if (direct_ || child_ < 0) return readerGone_ ? EPIPE : writeDirectly(bytes);
    std::string_view piece = bytes.substr(0, pipeSize_);
    bytes.remove_prefix(piece.size());
    int error = writePiece(piece);
    if (error != 0) return error;
  }
  return 0;
}

// Pieces no larger than the pipe: once more than the pipe holds has gone
// in, the pager has read some of it and is running.
int Pager::writePiece(std::string_view piece) {
  if (!confirmed_) unconfirmed_ += piece;
  int error = host::writeToDescriptor(fd_, piece);
  if (error == 0) {
    written_ += piece.size();
    if (!confirmed_ && written_ > pipeSize_) {
      confirmed_ = true;
      unconfirmed_.clear();
    }
    return 0;
  }
  if (error != EPIPE) return error;
  if (!pagerNeverRan()) {
    readerGone_ = true;
    return EPIPE;
  }
  return replayUnconfirmed();
}

int Pager::writeDirectly(std::string_view bytes) {
  return host::writeToDescriptor(directOutput_, bytes);
}

bool Pager::pagerNeverRan() {
  ::close(fd_);
  fd_ = -1;
  int status = host::waitForChild(child_);
  child_ = -1;
  if (confirmed_ || !couldNotExecute(status)) return false;
  sayToUser(errors_,
            "the pager '" + command_ + "' could not be run; the output follows without it");
  errors_ << std::flush;
  direct_ = true;
  return true;
}

int Pager::replayUnconfirmed() {
  std::string unread;
  unread.swap(unconfirmed_);
  return writeDirectly(unread);
}

int Pager::finish() {
  if (child_ < 0) return 0;
  return pagerNeverRan() ? replayUnconfirmed() : 0;
}

}  // namespace cli
