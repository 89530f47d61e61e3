/*
 * Runs a pager as a child process that reads its standard input from a pipe whose write end the
 * Pager keeps. A successful start must be followed by finish, which the destructor also calls.
 */
#include "flow/pager.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace flow {

std::string pagerCommand(const char* pagerVariable) {
  if (pagerVariable == nullptr) return "less -FRX";
  std::string command = pagerVariable;
  if (command.empty() || command == "cat") return "";
  return command;
}

Pager::~Pager() { finish(); }

bool Pager::start(const std::string& command) {
  int ends[2];
  // Close-on-exec keeps the write end out of the child, which would otherwise never see the end of
  // its input; the copy made by dup2 does not carry the flag.
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
  // less reads its options from LESS when set; give it the usual ones when
  // the user has not chosen.
  setenv("LESS", "FRX", 0);
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  int spawned =
      posix_spawn(&child_, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (spawned != 0) {
    ::close(ends[1]);
    child_ = -1;
    return false;
  }
  fd_ = ends[1];
  return true;
}

void Pager::finish() {
  // Makes a second call do nothing. Closing the pipe must come before the wait, since the pager
  // may read until end of input.
  if (child_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  int status = 0;
  while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
}

}  // namespace flow
