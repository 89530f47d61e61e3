#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/file_system.h"
#include "host/status.h"
#include "host/temporary_directory.h"

namespace host {

// New files written under other names in a private directory beside their
// place, then put in place together once they are whole and on the disk:
// until then nobody sees a file cut short, and a run that fails or is
// interrupted leaves nothing (the private directory goes with the object,
// or with the interruption; see interrupt.h).
//   auto staged = StagedFiles::create(files, directory, status);
//   OpenResult out = staged->open("NAME2.DAT");  ... write, close ...
//   status = staged->commit();
// A file is never put over anything already at its place, a link that
// leads nowhere included.
//
// For a directory that is not there yet, createWhole() builds the directory
// itself beside its place and the commit renames it in whole: a run killed at
// any moment leaves the directory with every file or no directory at all.
class StagedFiles {
 public:
  // Stages files for `directory`, which must exist; nullptr and a status
  // naming the reason when no private directory can be made in it. Without
  // `forceToDisk` the commit does not wait for the disk (for files that go
  // with the run anyway).
  static std::unique_ptr<StagedFiles> create(FileSystem& files, const std::string& directory,
                                             Status& status, bool forceToDisk = true);
  // Stages the files of `directory`, which must not exist but whose parent
  // must, in a new directory made in that parent (with the mode a new
  // directory gets); the commit puts that directory at `directory`.
  static std::unique_ptr<StagedFiles> createWhole(FileSystem& files, const std::string& directory,
                                                  Status& status, bool forceToDisk = true);
  ~StagedFiles() = default;
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  // The host path `name` will have in the directory.
  std::string placeOf(const std::string& name) const { return directory_ + name; }

  // Opens the file that is to become `name` in the directory.
  OpenResult open(const std::string& name);

  // With every opened file written and closed: forces each to the disk,
  // puts each in its place, and forces the directory's entries to the disk.
  // When any step fails, the files already put in place are taken away
  // again and the status says why. A whole directory is forced to the disk
  // with its files, put in its place and then its parent forced to the disk.
  Status commit();

 private:
  StagedFiles(FileSystem& files, std::string directory, std::unique_ptr<TemporaryDirectory> scratch,
              bool forceToDisk, std::string whole = {})
      : files_(files),
        directory_(std::move(directory)),
        scratch_(std::move(scratch)),
        forceToDisk_(forceToDisk),
        whole_(std::move(whole)) {}
  Status sync(const std::string& path) {
    return forceToDisk_ ? files_.syncToDisk(path) : Status::success();
  }
  std::string stagedPath(const std::string& name) const {
    return whole_.empty() ? scratch_->path() + name : whole_ + name;
  }
  void takeBack(std::size_t placed, const std::vector<std::optional<FileIdentity>>& identities);
  Status commitWhole();

  FileSystem& files_;
  std::string directory_;  // host path, ending in "/"
  std::unique_ptr<TemporaryDirectory> scratch_;
  std::vector<std::string> names_;
  bool forceToDisk_;
  // For a whole directory: the directory built, inside the private one
  // (which keeps others out of it until it is renamed in). Empty otherwise.
  std::string whole_;
};

}  // namespace host
