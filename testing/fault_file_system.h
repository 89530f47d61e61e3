#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/file_system.h"
#include "host/real_file_system.h"

namespace testing_support {

// The real file system with faults a test chooses, so that error paths run
// even as root (who would not see permission bits) and without filling a
// disk. It also records what was read and what would have been changed.
//   FaultFileSystem files;
//   files.readOnly = true;               // every change refused
//   files.spaceLeft = 100;               // a disk with 100 bytes free
class FaultFileSystem : public host::FileSystem {
 public:
  explicit FaultFileSystem(host::DriveMap drives = host::defaultDriveMap())
      : real_(std::move(drives)) {}

  // Refuse every create, write, delete and rename, as write-protected media do.
  bool readOnly = false;
  // Bytes that may still be written, over all files, before writes fail as a
  // full disk does; negative for no limit.
  long long spaceLeft = -1;

  // Paths read (with how often) and paths that were opened for writing,
  // removed or renamed (also when refused).
  std::map<std::string, int> reads;
  std::vector<std::string> changes;

  bool directoryExists(const std::string& path) override { return real_.directoryExists(path); }
  bool fileExists(const std::string& path) override { return real_.fileExists(path); }
  bool isDanglingLink(const std::string& path) override { return real_.isDanglingLink(path); }
  host::Status readFile(const std::string& path, std::string& bytes) override;
  host::OpenResult openForWriting(const std::string& path, host::WriteMode mode,
                                  host::LinkPolicy links) override;
  host::Status removeFile(const std::string& path) override;
  host::Status renameFile(const std::string& from, const std::string& to) override;
  host::Status createDirectory(const std::string& path) override;
  host::Status removeDirectory(const std::string& path) override;
  host::Status moveIntoPlace(const std::string& from, const std::string& to) override;
  host::Status syncToDisk(const std::string& path) override;
  host::Status copyOwnerAndMode(const std::string& model, const std::string& path) override;
  std::optional<host::FileIdentity> identity(const std::string& path) override {
    return real_.identity(path);
  }
  std::optional<std::string> hostPath(const std::string& path) override {
    return real_.hostPath(path);
  }
  // Paths forced to the disk, in order.
  std::vector<std::string> synced;

 private:
  friend class LimitedOutputFile;
  // Records a change to `path` and makes it with `make`, or refuses it
  // ("cannot `what` `path`") when the file system is read-only.
  host::Status change(const std::string& what, const std::string& path,
                      const std::function<host::Status()>& make);

  host::RealFileSystem real_;
};

}  // namespace testing_support
