/*
 * Turns an errno value into a failed Status, counting ENOTDIR as missing too.
 */
#include "host/status.h"

#include <cerrno>

namespace host {

Status Status::fromErrno(int error, std::string text) {
  bool missing = error == ENOENT || error == ENOTDIR;
  return failure(missing ? StatusKind::NotFound : StatusKind::IoError, std::move(text));
}

}  // namespace host
