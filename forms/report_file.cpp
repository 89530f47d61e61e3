/*
 * Opens an output at the first write and holds on to the first failure.
 */
#include "forms/report_file.h"

namespace forms {

host::Status ReportFile::write(std::string_view bytes) {
  if (!failure_.ok || !open_) return failure_;
  if (!file_) {
    host::OpenResult opened = open_();
    note(opened.status);
    if (!opened.status.ok) return failure_;
    file_ = std::move(opened.file);
  }
  note(file_->write(bytes));
  return failure_;
}

host::Status ReportFile::end(bool keep) {
  if (!file_) return failure_;
  // Flushing comes first, so that a failure it brings out still leads to discarding before the
  // close.
  if (keep) note(file_->flush());
  if (!keep || !failure_.ok) note(file_->discardWrites());
  note(file_->close());
  file_.reset();
  return failure_;
}

}  // namespace forms
