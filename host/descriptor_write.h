#pragma once

#include <streambuf>
#include <string>
#include <string_view>

namespace host {

// Writes every byte to `fd`, going on after a partial write. A write that
// waits (a pipe nobody reads, a terminal paused with Ctrl-S) gives up once
// an interruption has been caught (host/interrupt.h), whether the signal
// broke into the write or came between two of its pieces: the program is
// about to end. Returns 0, or the errno of the write that failed (EINTR when
// interrupted).
int writeToDescriptor(int fd, std::string_view bytes);

// An output stream buffer over a file descriptor that writes with
// writeToDescriptor(), for text written through std::ostream (a stream on
// standard output would restart a write the user interrupted). The first
// failure is kept: the stream goes bad, and error() says why.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) {}
  ~DescriptorBuffer() override { sync(); }
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

  // The errno of the first write that failed, or 0.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  static constexpr std::size_t kBlock = 16 * 1024;
  bool passOn();

  int fd_;
  int error_ = 0;
  std::string pending_;
};

}  // namespace host
