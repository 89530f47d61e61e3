#include "host/staged_files.h"

#include <algorithm>

namespace host {

std::unique_ptr<StagedFiles> StagedFiles::create(FileSystem& files, const std::string& directory,
                                                 Status& status, bool forceToDisk) {
  std::optional<std::string> resolved = files.hostPath(directory);
  if (!resolved) {
    status = Status::notFound(directory + ": no such drive");
    return nullptr;
  }
  std::string folder = *resolved;
  if (folder.empty() || folder.back() != '/') folder += '/';
  // On the same file system as the files' places, so that putting a file in
  // place is a rename and never a copy.
  std::unique_ptr<TemporaryDirectory> scratch =
      TemporaryDirectory::create(".kinfolio-new", status, folder);
  if (!scratch) return nullptr;
  return std::unique_ptr<StagedFiles>(
      new StagedFiles(files, folder, std::move(scratch), forceToDisk));
}

OpenResult StagedFiles::open(const std::string& name) {
  if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
  return files_.openForWriting(stagedPath(name), WriteMode::Truncate, LinkPolicy::RefuseSymlink);
}

Status StagedFiles::commit() {
  for (const std::string& name : names_) {
    Status synced = sync(stagedPath(name));
    if (!synced.ok) return synced;
  }
  std::vector<std::optional<FileIdentity>> identities;
  for (const std::string& name : names_) identities.push_back(files_.identity(stagedPath(name)));
  for (std::size_t i = 0; i < names_.size(); ++i) {
    Status placed = files_.moveIntoPlace(stagedPath(names_[i]), placeOf(names_[i]));
    if (!placed.ok) {
      takeBack(i, identities);
      return placed;
    }
  }
  Status synced = sync(directory_);
  if (!synced.ok) takeBack(names_.size(), identities);
  return synced;
}

// Removes the first `placed` files from their places, each only while it is
// still the file this object put there.
void StagedFiles::takeBack(std::size_t placed,
                           const std::vector<std::optional<FileIdentity>>& identities) {
  for (std::size_t i = 0; i < placed; ++i) {
    std::string place = placeOf(names_[i]);
    if (identities[i] && files_.identity(place) == identities[i]) {
      static_cast<void>(files_.removeFile(place));
    }
  }
}

}  // namespace host
