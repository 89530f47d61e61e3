#include "console/file_printer.h"

#include <utility>

namespace console {

FilePrinter::FilePrinter(host::FileSystem& files, std::string path, host::LinkPolicy links)
    : files_(files), path_(std::move(path)), links_(links) {}

// The owner flushes and reads the result before letting the printer go;
// a close here has nobody left to tell.
FilePrinter::~FilePrinter() {
  if (file_) static_cast<void>(file_->close());
}

host::Status FilePrinter::send(std::string_view bytes) {
  if (!file_) {
    host::OpenResult opened = files_.openForWriting(path_, host::WriteMode::Append, links_);
    if (!opened.status.ok) return failure(opened.status);
    file_ = std::move(opened.file);
  }
  host::Status written = file_->write(bytes);
  return written.ok ? written : failure(written);
}

host::Status FilePrinter::flush() {
  if (!file_) return host::Status::success();
  host::Status closed = file_->close();
  file_.reset();
  return closed.ok ? closed : failure(closed);
}

// The file layer's messages read "cannot create PATH: REASON"; the printer's
// own message names the printer instead and keeps only the reason.
host::Status FilePrinter::failure(const host::Status& cause) const {
  size_t colon = cause.message.rfind(": ");
  std::string reason = colon == std::string::npos ? cause.message : cause.message.substr(colon + 2);
  return host::Status::ioError("cannot write to printer " + path_ + ": " + reason);
}

}  // namespace console
