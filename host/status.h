#pragma once

#include <string>
#include <utility>

namespace host {

// The outcome of a file-system operation: success, or a message a user can
// read ("cannot create /data/PARENTS.DAT: Permission denied").
struct Status {
  bool ok = true;
  std::string message;

  static Status success() { return {}; }
  static Status failure(std::string text) { return {false, std::move(text)}; }
};

}  // namespace host
