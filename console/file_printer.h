#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/printer.h"
#include "host/file_system.h"

namespace console {

// A printer that is a file or a device path: the bytes are appended to it
// as they are sent. The file is opened on the first send and kept open;
// flush() closes it, so everything sent so far is on disk (or at the device),
// and the next send opens it again for appending.
class FilePrinter : public Printer {
 public:
  // With RefuseSymlink a symbolic link at the path is refused, never
  // followed (the default spool file of a shared database directory).
  FilePrinter(host::FileSystem& files, std::string path,
              host::LinkPolicy links = host::LinkPolicy::Follow);
  ~FilePrinter() override;

  host::Status send(std::string_view bytes) override;
  host::Status flush() override;
  std::string destinationName() const override { return path_; }

 private:
  host::Status failure(const host::Status& cause) const;

  host::FileSystem& files_;
  std::string path_;
  host::LinkPolicy links_;
  std::unique_ptr<host::OutputFile> file_;
};

}  // namespace console
