#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "console/printer.h"

namespace console {

// A printer that is a shell command: the bytes sent are piped to the
// command's standard input, the command run through "/bin/sh -c" exactly as
// the user wrote it. The command starts with the first send. flush() closes
// the pipe, waits for the command and reports a failing exit status; the
// next send starts the command again.
//
// A command may stop reading early (such as "head -1"): the bytes it did not
// take cannot be printed, so every later send and the flush report that the
// printout is incomplete. Otherwise the command's exit status tells whether
// printing failed.
class PipePrinter : public Printer {
 public:
  explicit PipePrinter(std::string command);
  ~PipePrinter() override;
  PipePrinter(const PipePrinter&) = delete;
  PipePrinter& operator=(const PipePrinter&) = delete;

  host::Status send(std::string_view bytes) override;
  host::Status flush() override;
  std::string destinationName() const override { return "|" + command_; }

 private:
  host::Status start();
  host::Status writeAll(std::string_view bytes);
  host::Status incomplete() const;

  std::string command_;
  int pipe_ = -1;  // write end of the command's standard input
  pid_t child_ = -1;
  bool readerGone_ = false;
};

}  // namespace console
