#pragma once

#include <sys/types.h>

#include <iosfwd>
#include <string>
#include <string_view>

namespace cli {

// The pager command for output to a terminal, as git chooses it: $PAGER when
// set ("" or "cat" for none), else "less -FRX" (quit at once when the text
// fits the screen, keep colours, leave the text on the screen).
std::string pagerCommand(const char* pagerVariable);

// Output paged through a command: start() runs it through /bin/sh with its
// standard input from a pipe and its standard output the program's (LESS
// set to FRX for it when the user has not set LESS); write() sends it text;
// finish() closes the pipe and waits for the pager, so the terminal is the
// user's again when the program ends.
//
// A pager that cannot be run (not installed, not executable: the shell
// ends with 126 or 127 before reading) is said so once on `errors`, and the
// text goes to standard output directly, from its first byte on. A pager
// the user quits early makes write() fail with EPIPE (and raises SIGPIPE,
// which the caller decides about).
class Pager {
 public:
  // `directOutput` is where the text goes when the pager cannot run.
  explicit Pager(std::ostream& errors, int directOutput = 1)
      : errors_(errors), directOutput_(directOutput) {}
  ~Pager();
  Pager(const Pager&) = delete;
  Pager& operator=(const Pager&) = delete;

  // False when the command could not be started; then nothing has changed.
  bool start(const std::string& command);
  // Writes every byte; 0, or the errno of the write that failed.
  int write(std::string_view bytes);
  // 0, or the errno of a write to standard output that failed (the text
  // given again when the pager never ran).
  int finish();

 private:
  int writePiece(std::string_view piece);
  // After EPIPE or at the end: whether the shell could not run the pager.
  bool pagerNeverRan();
  int writeDirectly(std::string_view bytes);
  int replayUnconfirmed();

  std::ostream& errors_;
  int directOutput_;
  std::string command_;
  pid_t child_ = -1;
  int fd_ = -1;
  bool direct_ = false;
  bool readerGone_ = false;
  // What was written while the pager may not have read any of it: all of
  // it fits in the pipe. Given again to standard output when the pager
  // turns out never to have run.
  std::string unconfirmed_;
  bool confirmed_ = false;
  std::size_t written_ = 0;
  std::size_t pipeSize_ = 0;
};

}  // namespace cli
