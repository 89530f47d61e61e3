#pragma once

#include <map>
#include <string>
#include <string_view>

namespace testing_support {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes out of scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory's path, ending in "/".
  const std::string& path() const { return path_; }
  // path() followed by the name.
  std::string file(std::string_view name) const;

 private:
  std::string path_;
};

// Whole-file helpers for tests.
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, std::string_view bytes);

// What a directory holds, entry by entry, for checking that nothing in it
// changed: a regular file maps to its bytes, a symbolic link to "link to "
// and its target, anything else to its kind ("fifo", "directory", "other").
// Links and FIFOs are never followed or opened.
std::map<std::string, std::string> directorySnapshot(const std::string& path);

}  // namespace testing_support
