#pragma once

#include <memory>
#include <string_view>

#include "host/file_system.h"
#include "host/status.h"
#include "report/report_listener.h"

namespace forms {

// The output of one report of a form that writes bytes (JSON, CSV, the web
// page): opened at the first write, closed by end(). A report that is not
// kept is taken back: what it wrote to a regular file is cut off again, so
// the file holds whole reports only. After the first failure nothing more
// is written, and every later call returns that failure. Without an opener
// it writes nowhere (a form whose result is only looked at, as in tests).
class ReportFile {
 public:
  explicit ReportFile(report::OpenOutput open) : open_(std::move(open)) {}
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  host::Status write(std::string_view bytes);
  // Closes the file; with `keep` false, after cutting off what this report
  // wrote. The next write opens it again, for the next report.
  host::Status end(bool keep);

 private:
  void note(const host::Status& status) {
    if (!status.ok && failure_.ok) failure_ = status;
  }

  report::OpenOutput open_;
  std::unique_ptr<host::OutputFile> file_;
  host::Status failure_;
};

}  // namespace forms
