#pragma once

#include <sys/types.h>

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace flow {

// The pager command for output to a terminal, as git chooses it: $PAGER when
// set ("" or "cat" for none), else "less -FRX" (quit at once when the text
// fits the screen, keep colours, leave the text on the screen).
std::string pagerCommand(const char* pagerVariable);

// A stream buffer over a file descriptor that remembers a pipe whose reader
// has gone: writes after that are dropped, and broken() tells the caller so
// that a pager quit early ends the run normally.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~DescriptorBuffer() override { sync(); }
  bool broken() const { return broken_; }
  bool failed() const { return failed_; }

 protected:
  int sync() override;
  int_type overflow(int_type c) override;

 private:
  bool drain();
  int fd_;
  bool broken_ = false;
  bool failed_ = false;
  char buffer_[1 << 16];
};

// Output paged through a command: start() runs it with its standard input
// from a pipe and its standard output the terminal; stream() writes into the
// pipe; finish() closes the pipe and waits for the pager, so the terminal is
// the user's again when the program ends.
class Pager {
 public:
  Pager() = default;
  ~Pager();
  Pager(const Pager&) = delete;
  Pager& operator=(const Pager&) = delete;

  // False when the command could not be started; then nothing has changed.
  bool start(const std::string& command);
  std::ostream& stream() { return *stream_; }
  // True when the pager stopped reading before all the output was written
  // (the user quit it): not a failure.
  bool quitEarly() const { return buffer_ && buffer_->broken(); }
  void finish();

 private:
  pid_t child_ = -1;
  int fd_ = -1;
  std::unique_ptr<DescriptorBuffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
};

}  // namespace flow
