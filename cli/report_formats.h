#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "console/console.h"
#include "console/printer.h"
#include "host/clock.h"
#include "host/file_system.h"
#include "paf/database.h"
#include "report/output_settings.h"
#include "report/report_listener.h"
#include "report/report_run.h"
#include "report/text_report.h"

namespace cli {

// Where a form of the report may go besides --output FILE. A form without
// `screen` writes bytes, to standard output unless --output names a file.
struct FormatDestinations {
  bool screen = false;    // its lines go to the screen (through the pager on a terminal)
  bool printer = false;   // --printer
  bool append = false;    // --append
  bool encoding = false;  // --encoding and --crlf
};

// What a form's listener is made of, for one run. `output` is where a form
// that writes bytes writes them; the text form writes its lines to the
// screen and to the destination of `settings` (its file or the printer).
struct FormatParts {
  const paf::Database& db;
  report::OutputSettings& settings;
  const report::ReportOptions& lists;
  report::TextFileForm fileForm;
  host::FileSystem& files;
  console::Console& screen;
  console::Printer* printer;
  report::OpenOutput output;
  host::CalendarDate date;
  int chartGenerations = 0;  // the web page's charts (--charts), 0 for none
};

// One form of the report, one row of the table: its name, the option that
// chooses it and its line in --help (none for the text, the form without
// an option), where it may go, and the listener that writes it. Every form
// runs the same way: one listener told of each report of the run in turn,
// then finishRun().
struct ReportFormat {
  const char* name;
  const char* option;
  const char* help;
  FormatDestinations destinations;
  std::unique_ptr<report::ReportListener> (*listener)(const FormatParts& parts);
};

// Every form, the text first.
std::span<const ReportFormat> reportFormats();

// The row of `name`; the text's for a name the table does not hold.
const ReportFormat& reportFormatNamed(std::string_view name);

}  // namespace cli
