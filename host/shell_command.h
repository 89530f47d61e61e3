#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "host/status.h"

namespace host {

// A command the user wrote (a pager, a printer command), run as
// "/bin/sh -c COMMAND" with its standard input the read end of a new pipe.
struct ShellCommand {
  Status status;  // why it could not be started
  pid_t child = -1;
  int input = -1;  // the pipe's write end, close-on-exec
};

// Starts `command`. The child gets this program's environment plus each
// "NAME=VALUE" of `defaults` whose NAME is not set (this program's own
// environment stays as it is), and the usual SIGPIPE behaviour whatever
// this program set, so that a command whose reader goes away ends as it
// would in a shell.
ShellCommand startShellCommand(const std::string& command,
                               const std::vector<std::string>& defaults = {});

// Waits for the child (again after an interruption); its wait status, or
// -1 with errno set when it cannot be waited for.
int waitForChild(pid_t child);

}  // namespace host
