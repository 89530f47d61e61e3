#pragma once

#include <memory>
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
  virtual Status close() = 0;
  // Undoes the writes made through this file: drops what is still buffered
  // and cuts a regular file back to the length it had when it was opened.
  // What cannot be cut (a device, a pipe) is left as it is.
  virtual Status discardWrites() { return Status::success(); }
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

  // Reads the whole file into bytes (replacing its contents).
  virtual Status readFile(const std::string& path, std::string& bytes) = 0;

  virtual OpenResult openForWriting(const std::string& path, WriteMode mode,
                                    LinkPolicy links) = 0;
  virtual Status removeFile(const std::string& path) = 0;
  // Replaces any file already at `to`.
  virtual Status renameFile(const std::string& from, const std::string& to) = 0;
  // Creates the directory and any missing parents; an existing directory is
  // no error.
  virtual Status createDirectory(const std::string& path) {
    return Status::invalid("cannot create directory " + path);
  }
};

}  // namespace host
