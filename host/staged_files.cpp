#include "host/staged_files.h"

#include <algorithm>

namespace host {
namespace {

// The host path of a directory; nullopt and the status for a drive that is
// not mapped.
std::optional<std::string> hostDirectory(FileSystem& files, const std::string& directory,
                                         Status& status) {
  std::optional<std::string> resolved = files.hostPath(directory);
  if (!resolved) status = Status::notFound(directory + ": no such drive");
  return resolved;
}

}  // namespace

std::unique_ptr<StagedFiles> StagedFiles::create(FileSystem& files, const std::string& directory,
                                                 Status& status, bool forceToDisk) {
  std::optional<std::string> resolved = hostDirectory(files, directory, status);
  if (!resolved) return nullptr;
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

std::unique_ptr<StagedFiles> StagedFiles::createWhole(FileSystem& files,
                                                      const std::string& directory,
                                                      Status& status, bool forceToDisk) {
  std::optional<std::string> resolved = hostDirectory(files, directory, status);
  if (!resolved) return nullptr;
  std::string place = *resolved;
  while (place.size() > 1 && place.back() == '/') place.pop_back();
  std::size_t slash = place.find_last_of('/');
  std::string parent = slash == std::string::npos ? "./" : place.substr(0, slash + 1);
  std::unique_ptr<TemporaryDirectory> scratch =
      TemporaryDirectory::create(".kinfolio-new", status, parent);
  if (!scratch) return nullptr;
  // Made as any new directory is (the umask's mode), unlike the private
  // one around it.
  std::string whole = scratch->path() + "database/";
  status = files.createDirectory(whole);
  if (!status.ok) return nullptr;
  return std::unique_ptr<StagedFiles>(
      new StagedFiles(files, place + "/", std::move(scratch), forceToDisk, whole));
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
  if (!whole_.empty()) return commitWhole();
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

// The directory built, on the disk with its entries, renamed to its place
// (never over anything that appeared there), and the parent's entry on the
// disk; when that last step fails, the directory is taken back.
Status StagedFiles::commitWhole() {
  Status synced = sync(whole_);
  if (!synced.ok) return synced;
  std::string place = directory_.substr(0, directory_.size() - 1);
  std::optional<FileIdentity> built = files_.identity(whole_);
  Status placed = files_.moveIntoPlace(whole_, place);
  if (!placed.ok) return placed;
  std::size_t slash = place.find_last_of('/');
  synced = sync(slash == std::string::npos ? "./" : place.substr(0, slash + 1));
  if (!synced.ok && built && files_.identity(place) == built) {
    static_cast<void>(files_.renameFile(place, whole_));
  }
  return synced;
}

}  // namespace host
