#include "host/real_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "host/descriptor_write.h"
#include "host/interrupt.h"

namespace host {
namespace {

std::string reason(int error) { return std::strerror(error); }

// "cannot `what` `path`: " and the reason of `error`, as its kind of failure.
Status systemFailure(int error, const char* what, const std::string& path) {
  return Status::fromErrno(error,
                           std::string("cannot ") + what + " " + path + ": " + reason(error));
}

Status unmappedDrive(const std::string& path) { return Status::notFound(path + ": no such drive"); }

// Two program paths as host paths, or the failure of the first whose drive
// is not mapped.
Status resolvePair(const std::string& first, const std::string& second, const DriveMap& drives,
                   std::string& firstHost, std::string& secondHost) {
  auto one = resolveHostPath(first, drives);
  if (!one) return unmappedDrive(first);
  auto two = resolveHostPath(second, drives);
  if (!two) return unmappedDrive(second);
  firstHost = std::move(*one);
  secondHost = std::move(*two);
  return Status::success();
}

// Runs a system call that takes one path and returns 0 or sets errno
// (unlink, rmdir) on the host path of `path`; a failure is worded
// "cannot `what` `path`".
Status callOnPath(const std::string& path, const DriveMap& drives, int (*call)(const char*),
                  const char* what) {
  auto resolved = resolveHostPath(path, drives);
  if (!resolved) return unmappedDrive(path);
  if (call(resolved->c_str()) != 0) return systemFailure(errno, what, *resolved);
  return Status::success();
}

Status renameFailure(int error, const std::string& source, const std::string& target) {
  return Status::fromErrno(error,
                           "cannot rename " + source + " to " + target + ": " + reason(error));
}

// Writes go through a buffer of this size: the report appends a short line
// per person, and a system call for each would dominate its running time.
constexpr size_t kBufferSize = 64 * 1024;

class PosixOutputFile : public OutputFile {
 public:
  PosixOutputFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {
    buffer_.reserve(kBufferSize);
    struct stat info {};
    if (fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
      regular_ = true;
      lengthAtOpen_ = info.st_size;
    }
  }
  // A file left to its destructor has nobody to report to; writers that
  // care about the result close it themselves.
  ~PosixOutputFile() override { static_cast<void>(close()); }

  Status write(std::string_view bytes) override {
    if (fd_ < 0) return Status::invalid("cannot write " + path_ + ": file is closed");
    if (!firstError_.ok) return firstError_;
    if (buffer_.size() + bytes.size() > kBufferSize) flushBuffer();
    if (bytes.size() >= kBufferSize) {
      writeAll(bytes);
    } else {
      buffer_.append(bytes);
    }
    return firstError_;
  }

  Status flush() override {
    if (fd_ >= 0) flushBuffer();
    return firstError_;
  }

  Status close() override {
    if (fd_ < 0) return firstError_;
    flushBuffer();
    if (::close(fd_) != 0 && firstError_.ok) {
      firstError_ = systemFailure(errno, "write", path_);
    }
    fd_ = -1;
    return firstError_;
  }

  Status discardWrites() override {
    buffer_.clear();
    if (fd_ < 0 || !regular_) return Status::success();
    if (ftruncate(fd_, lengthAtOpen_) != 0) {
      return Status::fromErrno(errno, "cannot cut " + path_ + " back: " + reason(errno));
    }
    return Status::success();
  }

 private:
  void flushBuffer() {
    writeAll(buffer_);
    buffer_.clear();
  }

  void writeAll(std::string_view bytes) {
    if (!firstError_.ok) return;
    int error = writeToDescriptor(fd_, bytes);
    if (error != 0) {
      firstError_ = systemFailure(error, "write", path_);
    }
  }

  int fd_;
  std::string path_;
  std::string buffer_;
  Status firstError_;
  bool regular_ = false;
  off_t lengthAtOpen_ = 0;
};

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "of another kind";
}

// Opens a file for reading only when it is a regular file. The open does
// not block, so a FIFO with no writer is found at once instead of waiting
// forever; then the file's kind is checked.
Status openRegularFile(const std::string& resolved, int& fd, struct stat& info) {
  fd = ::open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return systemFailure(errno, "read", resolved);
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    int error = errno;
    bool statFailed = !S_ISREG(info.st_mode) && info.st_mode == 0;
    ::close(fd);
    fd = -1;
    if (statFailed) {
      return systemFailure(error, "read", resolved);
    }
    return Status::invalid("cannot read " + resolved + ": it is " + kindOf(info.st_mode) +
                           ", not a regular file");
  }
  // Reads of a regular file never wait anyway; the flag goes for clarity.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return Status::success();
}

}  // namespace

RealFileSystem::RealFileSystem(DriveMap drives) : drives_(std::move(drives)) {}

bool RealFileSystem::directoryExists(const std::string& path) {
  if (path.empty()) return false;
  auto resolved = resolveHostPath(path, drives_);
  if (!resolved) return false;
  struct stat info;
  return stat(resolved->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool RealFileSystem::fileExists(const std::string& path) {
  if (path.empty()) return false;
  auto resolved = resolveHostPath(path, drives_);
  if (!resolved) return false;
  struct stat info;
  return stat(resolved->c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool RealFileSystem::isSpecialFile(const std::string& path) {
  auto resolved = resolveHostPath(path, drives_);
  struct stat info;
  return resolved && stat(resolved->c_str(), &info) == 0 && !S_ISDIR(info.st_mode) &&
         !S_ISREG(info.st_mode);
}

bool RealFileSystem::isDanglingLink(const std::string& path) {
  auto resolved = resolveHostPath(path, drives_);
  struct stat info;
  return resolved && lstat(resolved->c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
         stat(resolved->c_str(), &info) != 0;
}

Status RealFileSystem::readFile(const std::string& path, std::string& bytes) {
  return readFileStart(path, bytes, std::numeric_limits<std::size_t>::max());
}

Status RealFileSystem::readFileStart(const std::string& path, std::string& bytes,
                                     std::size_t limit) {
  bytes.clear();
  auto resolved = resolveHostPath(path, drives_);
  if (!resolved) return unmappedDrive(path);
  int fd = -1;
  struct stat info {};
  Status opened = openRegularFile(*resolved, fd, info);
  if (!opened.ok) return opened;
  // Read straight into the string: the size is known, and a file that
  // grows or shrinks meanwhile is handled by reading on to the end (or to
  // the limit).
  size_t size = info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  bytes.resize(std::min(size, limit) + (size < limit ? 1 : 0));
  size_t have = 0;
  while (have < limit) {
    if (have == bytes.size()) bytes.resize(std::min(limit, bytes.size() * 2 + 1));
    ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      bytes.clear();
      return systemFailure(error, "read", *resolved);
    }
    have += static_cast<size_t>(got);
  }
  bytes.resize(have);
  ::close(fd);
  return Status::success();
}

namespace {

class PosixInputFile : public InputFile {
 public:
  PosixInputFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixInputFile() override { ::close(fd_); }
  Status read(std::string& piece, std::size_t limit) override {
    // An input that never ends or never waits (an endless pipe, a huge
    // file) stops at the next piece once the user interrupts.
    if (interruptionSignal() != 0) {
      piece.clear();
      return systemFailure(EINTR, "read", path_);
    }
    piece.resize(limit);
    for (;;) {
      ssize_t got = ::read(fd_, piece.data(), limit);
      // A read that waits (standard input) gives up when the user interrupts.
      if (got < 0 && errno == EINTR && interruptionSignal() == 0) continue;
      if (got < 0) {
        piece.clear();
        return systemFailure(errno, "read", path_);
      }
      piece.resize(static_cast<size_t>(got));
      return Status::success();
    }
  }

 private:
  int fd_;
  std::string path_;
};

}  // namespace

OpenInputResult RealFileSystem::openForReading(const std::string& path) {
  auto resolved = resolveHostPath(path, drives_);
  if (!resolved) return {unmappedDrive(path), nullptr};
  int fd = -1;
  struct stat info {};
  Status opened = openRegularFile(*resolved, fd, info);
  if (!opened.ok) return {opened, nullptr};
  return {opened, std::make_unique<PosixInputFile>(fd, *resolved)};
}

OpenInputResult RealFileSystem::openStandardInput() {
  int fd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
  if (fd < 0)
    return {Status::fromErrno(errno, "cannot read standard input: " + reason(errno)), nullptr};
  return {Status::success(), std::make_unique<PosixInputFile>(fd, "standard input")};
}

std::optional<std::string> RealFileSystem::hostPath(const std::string& path) {
  auto resolved = resolveHostPath(path, drives_);
  if (!resolved) return std::nullopt;
  std::error_code error;
  std::filesystem::path followed = std::filesystem::weakly_canonical(*resolved, error);
  return error ? *resolved : followed.string();
}

std::optional<FileIdentity> RealFileSystem::identity(const std::string& path) {
  auto resolved = resolveHostPath(path, drives_);
  struct stat info {};
  if (!resolved || stat(resolved->c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

OpenResult RealFileSystem::openForWriting(const std::string& path, WriteMode mode,
                                          LinkPolicy links) {
  auto resolved = resolveHostPath(path, drives_);
  if (!resolved) return {unmappedDrive(path), nullptr};
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
  flags |= (mode == WriteMode::Truncate) ? O_TRUNC : O_APPEND;
  if (links == LinkPolicy::RefuseSymlink) flags |= O_NOFOLLOW;
  int fd = ::open(resolved->c_str(), flags, 0666);
  if (fd < 0) {
    int error = errno;
    if (error == ELOOP && links == LinkPolicy::RefuseSymlink) {
      return {Status::invalid("refusing to write " + *resolved + ": it is a symbolic link"),
              nullptr};
    }
    return {systemFailure(error, "create", *resolved), nullptr};
  }
  return {Status::success(), std::make_unique<PosixOutputFile>(fd, *resolved)};
}

Status RealFileSystem::removeFile(const std::string& path) {
  return callOnPath(path, drives_, ::unlink, "delete");
}

Status RealFileSystem::renameFile(const std::string& from, const std::string& to) {
  std::string source, target;
  Status resolved = resolvePair(from, to, drives_, source, target);
  if (!resolved.ok) return resolved;
  if (::rename(source.c_str(), target.c_str()) != 0) return renameFailure(errno, source, target);
  return Status::success();
}

Status RealFileSystem::createDirectory(const std::string& path) {
  auto resolved = resolveHostPath(path, drives_);
  if (!resolved) return unmappedDrive(path);
  std::error_code error;
  std::filesystem::create_directories(*resolved, error);
  if (error) {
    return Status::ioError("cannot create directory " + *resolved + ": " + error.message());
  }
  return Status::success();
}

Status RealFileSystem::removeDirectory(const std::string& path) {
  return callOnPath(path, drives_, ::rmdir, "remove");
}

namespace {

// rename() that fails with EEXIST where anything is at the target. Where
// the file system has no such rename, a second link and the removal of the
// first name do the same: link() never replaces either.
int renameWithoutReplacing(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return -1;
  if (::link(from, to) != 0) return -1;
  ::unlink(from);
  return 0;
}

}  // namespace

Status RealFileSystem::moveIntoPlace(const std::string& from, const std::string& to) {
  std::string source, target;
  Status resolved = resolvePair(from, to, drives_, source, target);
  if (!resolved.ok) return resolved;
  if (renameWithoutReplacing(source.c_str(), target.c_str()) != 0) {
    if (errno == EEXIST) {
      return Status::invalid("cannot create " + target + ": something is there already");
    }
    return renameFailure(errno, source, target);
  }
  return Status::success();
}

Status RealFileSystem::syncToDisk(const std::string& path) {
  auto resolved = resolveHostPath(path, drives_);
  if (!resolved) return unmappedDrive(path);
  int fd = ::open(resolved->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return systemFailure(errno, "sync", *resolved);
  // EINVAL: a file that has nothing to force out (a pipe, some devices).
  int synced = ::fsync(fd);
  int error = errno;
  ::close(fd);
  if (synced != 0 && error != EINVAL) {
    return systemFailure(error, "sync", *resolved);
  }
  return Status::success();
}

Status RealFileSystem::copyOwnerAndMode(const std::string& model, const std::string& path) {
  std::string from, to;
  Status resolved = resolvePair(model, path, drives_, from, to);
  if (!resolved.ok) return resolved;
  struct stat info {};
  if (::stat(from.c_str(), &info) != 0) {
    return systemFailure(errno, "read the mode of", from);
  }
  // Only the superuser may give a file away; anyone may give it a group of
  // his own. Either is done where allowed and skipped otherwise.
  if (::chown(to.c_str(), info.st_uid, info.st_gid) != 0) {
    static_cast<void>(::chown(to.c_str(), static_cast<uid_t>(-1), info.st_gid));
  }
  // After the owner: a change of owner clears the set-user-ID bits.
  if (::chmod(to.c_str(), info.st_mode & 07777) != 0) {
    return systemFailure(errno, "set the mode of", to);
  }
  return Status::success();
}

}  // namespace host
