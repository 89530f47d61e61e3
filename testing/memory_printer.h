#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "console/printer.h"

namespace testing_support {

// A printer that keeps every byte sent, for tests. failWith() makes every
// later send and flush fail with the given message, to exercise the callers'
// error paths; bytes sent while failing are not kept.
class MemoryPrinter : public console::Printer {
 public:
  host::Status send(std::string_view bytes) override {
    if (!failure_.empty()) return host::Status::ioError(failure_);
    bytes_.append(bytes);
    return host::Status::success();
  }
  host::Status flush() override {
    if (!failure_.empty()) return host::Status::ioError(failure_);
    return host::Status::success();
  }
  std::string destinationName() const override { return "memory"; }

  void failWith(std::string message) { failure_ = std::move(message); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::string failure_;
};

}  // namespace testing_support
