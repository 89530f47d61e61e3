#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/status.h"

namespace host {

// A file opened for writing. Bytes are buffered; close() flushes them and
// reports the first failure of any write or of the close itself.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual Status write(std::string_view bytes) = 0;
  // Writes out what is buffered: the first failure of any write so far.
  virtual Status flush() { return Status::success(); }
  virtual Status close() = 0;
  // Undoes the writes made through this file: drops what is still buffered
  // and cuts a regular file back to the length it had when it was opened.
  // What cannot be cut (a device, a pipe) is left as it is.
  virtual Status discardWrites() { return Status::success(); }
};

// A file opened for reading in pieces.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // The next piece of at most `limit` bytes, replacing `piece`; an empty
  // piece at the end of the file.
  virtual Status read(std::string& piece, std::size_t limit) = 0;
};

struct OpenInputResult {
  Status status;
  std::unique_ptr<InputFile> file;  // set when status.ok
};

// Which file a path names, after following links: two paths with the same
// identity name one file (a hard link, a symbolic link, another spelling).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

enum class WriteMode { Truncate, Append };

// Whether opening for writing may follow a symbolic link at the path. The
// report's scratch files live in a directory that may be shared, so they are
// opened with RefuseSymlink: a planted link is an error, never followed.
enum class LinkPolicy { Follow, RefuseSymlink };

struct OpenResult {
  Status status;
  std::unique_ptr<OutputFile> file;  // set when status.ok
};

// Every file the program touches goes through this interface, so tests can
// swap in one that fails (a read-only directory, a full disk) even when they
// run as root. Paths are the program's own: DOS paths ("C:\PAF\DATA\NAME2.DAT")
// or host paths; an implementation resolves them (see dos_path.h).
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Quiet queries: false on any error, never a message.
  virtual bool directoryExists(const std::string& path) = 0;
  virtual bool fileExists(const std::string& path) = 0;
  // True for a path that is there but neither a regular file nor a
  // directory: a device, a FIFO, a socket (links followed).
  virtual bool isSpecialFile(const std::string&) { return false; }
  // True for a symbolic link that leads nowhere (to nothing, or round in a
  // loop): a new file written there would go to where the link points,
  // which the one who planted it chose.
  virtual bool isDanglingLink(const std::string&) { return false; }

  // Reads the whole file into bytes (replacing its contents). Only regular
  // files are read: a FIFO, a device or a directory is an error, found
  // without waiting (a FIFO is opened without blocking).
  virtual Status readFile(const std::string& path, std::string& bytes) = 0;
  // The same for at most the first `limit` bytes: for files whose format
  // cannot address more, so an enormous file costs no more than that.
  virtual Status readFileStart(const std::string& path, std::string& bytes, std::size_t limit) {
    Status status = readFile(path, bytes);
    if (status.ok && bytes.size() > limit) bytes.resize(limit);
    return status;
  }
  // Opens a regular file for reading in pieces (a list of any length read
  // in constant memory). This default reads it whole first.
  virtual OpenInputResult openForReading(const std::string& path);
  // Standard input, read in pieces as it comes (a pipe or a terminal may
  // be read here, as the user gave it explicitly).
  virtual OpenInputResult openStandardInput() {
    return {Status::invalid("standard input cannot be read here"), nullptr};
  }
  // The host path a program path names, symbolic links followed as far as
  // they lead (the last component need not exist); nullopt for a drive that
  // is not mapped.
  virtual std::optional<std::string> hostPath(const std::string& path) { return path; }
  // The identity of the file at the path, or nullopt when there is none.
  virtual std::optional<FileIdentity> identity(const std::string&) { return std::nullopt; }

  virtual OpenResult openForWriting(const std::string& path, WriteMode mode, LinkPolicy links) = 0;
  virtual Status removeFile(const std::string& path) = 0;
  // Replaces any file already at `to`.
  virtual Status renameFile(const std::string& from, const std::string& to) = 0;
  // Creates the directory and any missing parents; an existing directory is
  // no error.
  virtual Status createDirectory(const std::string& path) {
    return Status::invalid("cannot create directory " + path);
  }
  // Removes a directory that is empty; one that holds anything stays.
  virtual Status removeDirectory(const std::string& path) {
    return Status::invalid("cannot remove directory " + path);
  }
  // Gives the file at `from` the name `to`, but only where nothing at all
  // is at `to` (not even a symbolic link that leads nowhere): a file that
  // appeared there meanwhile is never replaced.
  virtual Status moveIntoPlace(const std::string& from, const std::string& to) {
    if (fileExists(to) || directoryExists(to)) {
      return Status::invalid("cannot create " + to + ": something is there already");
    }
    return renameFile(from, to);
  }
  // Forces what was written to the file, or the entries of the directory,
  // onto the disk, so that it outlasts a power cut.
  virtual Status syncToDisk(const std::string&) { return Status::success(); }
  // Gives `path` the permission bits of `model` and, where the process may
  // set them, its owner and group: a file that takes another's place keeps
  // who may read it.
  virtual Status copyOwnerAndMode(const std::string&, const std::string&) {
    return Status::success();
  }
};

}  // namespace host
