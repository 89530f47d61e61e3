#pragma once

#include <sys/types.h>

#include <string>

namespace flow {

// The pager command for output to a terminal, as git chooses it: $PAGER when
// set ("" or "cat" for none), else "less -FRX" (quit at once when the text
// fits the screen, keep colours, leave the text on the screen).
std::string pagerCommand(const char* pagerVariable);

// Output paged through a command: start() runs it through /bin/sh with its
// standard input from a pipe and its standard output the program's; input()
// is the pipe's end to write to; finish() closes it and waits for the pager,
// so the terminal is the user's again when the program ends. A pager that
// quits early makes writes fail with EPIPE (and raises SIGPIPE, which the
// caller decides about).
class Pager {
 public:
  Pager() = default;
  ~Pager();
  Pager(const Pager&) = delete;
  Pager& operator=(const Pager&) = delete;

  // False when the command could not be started; then nothing has changed.
  bool start(const std::string& command);
  int input() const { return fd_; }
  void finish();

 private:
  pid_t child_ = -1;
  int fd_ = -1;
};

}  // namespace flow
