/*
 * Starts a shell command with a pipe as its standard input and hands the caller the pipe's write
 * end and the child's id. The caller writes to that end, closes it so that the command sees the
 * end of its input, and then passes the id to waitForChild.
 */
#include "host/shell_command.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace host {
namespace {

// A variable set to an empty value still counts as set, so its default is not added.
bool isSet(const std::string& assignment) {
  std::string name = assignment.substr(0, assignment.find('='));
  return std::getenv(name.c_str()) != nullptr;
}

}  // namespace

ShellCommand startShellCommand(const std::string& command,
                               const std::vector<std::string>& defaults) {
  ShellCommand started;
  int ends[2];
  // Close-on-exec matters for the write end: a child that inherited it would hold its own input
  // open and never see it end.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    started.status = Status::fromErrno(errno, std::strerror(errno));
    return started;
  }
  std::vector<std::string> added;
  for (const std::string& assignment : defaults) {
    if (!isSet(assignment)) added.push_back(assignment);
  }
  std::vector<char*> environment;
  for (char** variable = environ; *variable != nullptr; ++variable)
    environment.push_back(*variable);
  // These pointers lead into the strings of `added`, so it must be complete by now and outlive the
  // spawn.
  for (std::string& assignment : added) environment.push_back(assignment.data());
  environment.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicate does not carry the close-on-exec flag, so standard input survives the exec.
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaultSignals;
  sigemptyset(&defaultSignals);
  // An ignored signal stays ignored across exec unless it is reset here.
  sigaddset(&defaultSignals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaultSignals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::string shell = "sh";
  std::string option = "-c";
  std::string text = command;
  char* argv[] = {shell.data(), option.data(), text.data(), nullptr};
  // The error is the return value, not errno.
  int error =
      posix_spawn(&started.child, "/bin/sh", &actions, &attributes, argv, environment.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (error != 0) {
    ::close(ends[1]);
    started.child = -1;
    started.status = Status::fromErrno(error, std::strerror(error));
    return started;
  }
  started.input = ends[1];
  return started;
}

int waitForChild(pid_t child) {
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  return waited < 0 ? -1 : status;
}

}  // namespace host
