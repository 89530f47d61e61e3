#include "host/temporary_directory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "host/interrupt.h"

namespace host {

std::unique_ptr<TemporaryDirectory> TemporaryDirectory::create(std::string_view prefix,
                                                               Status& status,
                                                               std::string_view parent) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = !parent.empty()                    ? std::string(parent)
                        : base != nullptr && *base != '\0' ? base
                                                           : "/tmp";
  if (pattern.back() != '/') pattern += '/';
  pattern.append(prefix);
  pattern += "-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp creates the directory with mode 0700: no one else may look in.
  if (mkdtemp(buffer.data()) == nullptr) {
    // Said of the directory it was to be made in: the generated name means
    // nothing to the user.
    int error = errno;
    std::string where = pattern.substr(0, pattern.find_last_of('/') + 1);
    std::string why =
        error == ENOENT || error == ENOTDIR ? "no such directory" : std::strerror(error);
    status = Status::fromErrno(error, "cannot create a file in " + where + ": " + why);
    return nullptr;
  }
  status = Status::success();
  std::string path = std::string(buffer.data()) + "/";
  removeOnInterrupt(path);
  return std::unique_ptr<TemporaryDirectory>(new TemporaryDirectory(path));
}

TemporaryDirectory::~TemporaryDirectory() {
  keepOnInterrupt(path_);
  // With an error_code a failed removal is not thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace host
