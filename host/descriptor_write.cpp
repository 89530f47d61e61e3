/*
 * Gathers stream output in a string and passes it to a descriptor once 16 KiB have piled up, or on
 * a flush. The first errno sticks, so later output is refused.
 */
#include "host/descriptor_write.h"

#include <unistd.h>

#include <cerrno>

#include "host/interrupt.h"

namespace host {

int writeToDescriptor(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    if (interruptionSignal() != 0) return EINTR;
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;  // looked at again above
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

bool DescriptorBuffer::passOn() {
  if (error_ == 0) error_ = writeToDescriptor(fd_, pending_);
  // Emptied after a failure too: how much went out is not known here, so a retry could write bytes
  // twice.
  pending_.clear();
  return error_ == 0;
}

// No put area is set, so each single character put arrives here.
DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize DescriptorBuffer::xsputn(const char* bytes, std::streamsize count) {
  if (error_ != 0) return 0;
  pending_.append(bytes, static_cast<std::size_t>(count));
  if (pending_.size() >= kBlock && !passOn()) return 0;
  return count;
}

int DescriptorBuffer::sync() { return passOn() ? 0 : -1; }

}  // namespace host
