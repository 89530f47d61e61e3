/*
 * Declares the file system implementation that acts on the machine itself, for code written
 * against the FileSystem interface, such as StagedFiles. Its one field is the drive map taken at
 * construction, and failures come back in the returned values.
 */
#pragma once

#include "host/dos_path.h"
#include "host/file_system.h"

namespace host {

// The file system of the machine, with program paths resolved through a
// drive map (dos_path.h).
class RealFileSystem : public FileSystem {
 public:
  explicit RealFileSystem(DriveMap drives = defaultDriveMap());

  bool directoryExists(const std::string& path) override;
  bool fileExists(const std::string& path) override;
  bool isSpecialFile(const std::string& path) override;
  bool isDanglingLink(const std::string& path) override;
  Status readFile(const std::string& path, std::string& bytes) override;
  Status readFileStart(const std::string& path, std::string& bytes, std::size_t limit) override;
  OpenInputResult openForReading(const std::string& path) override;
  OpenInputResult openStandardInput() override;
  // StagedFiles takes an empty result as a drive that is not mapped.
  std::optional<std::string> hostPath(const std::string& path) override;
  // StagedFiles compares this from before and after a move, so that a rollback touches just the
  // files it placed.
  std::optional<FileIdentity> identity(const std::string& path) override;
  OpenResult openForWriting(const std::string& path, WriteMode mode, LinkPolicy links) override;
  Status removeFile(const std::string& path) override;
  Status renameFile(const std::string& from, const std::string& to) override;
  Status createDirectory(const std::string& path) override;
  Status removeDirectory(const std::string& path) override;
  Status moveIntoPlace(const std::string& from, const std::string& to) override;
  Status syncToDisk(const std::string& path) override;
  Status copyOwnerAndMode(const std::string& model, const std::string& path) override;

  // The reference is into this object and must not outlive it.
  const DriveMap& drives() const { return drives_; }

 private:
  DriveMap drives_;
};

}  // namespace host
