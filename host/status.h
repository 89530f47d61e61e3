#pragma once

#include <string>
#include <utility>

namespace host {

// What kind of failure a Status reports, so that callers and tests branch on
// the kind rather than on the message text.
enum class StatusKind {
  Ok,
  NotFound,  // a file, directory or drive that is not there
  IoError,   // the system refused a read, write, rename or delete
  Corrupt,   // the bytes are there but cannot be what they should be
  Invalid,   // a request that cannot be carried out as asked
  Exists,    // something is already there that must not be written over
};

// The outcome of an operation: success, or a kind and a message a user can
// read ("cannot create /data/PARENTS.DAT: Permission denied").
struct [[nodiscard]] Status {
  bool ok = true;
  StatusKind kind = StatusKind::Ok;
  std::string message;

  static Status success() { return {}; }
  static Status failure(StatusKind kind, std::string text) {
    return {false, kind, std::move(text)};
  }
  static Status notFound(std::string text) {
    return failure(StatusKind::NotFound, std::move(text));
  }
  static Status ioError(std::string text) { return failure(StatusKind::IoError, std::move(text)); }
  static Status corrupt(std::string text) { return failure(StatusKind::Corrupt, std::move(text)); }
  static Status invalid(std::string text) { return failure(StatusKind::Invalid, std::move(text)); }
  static Status exists(std::string text) { return failure(StatusKind::Exists, std::move(text)); }
  // The kind an errno value stands for: NotFound for a missing file or
  // directory, IoError for the rest.
  static Status fromErrno(int error, std::string text);
};

}  // namespace host
