#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/standard_streams.h"
#include "console/console.h"
#include "host/clock.h"
#include "host/file_system.h"
#include "paf/privacy.h"
#include "report/report_run.h"
#include "report/text_report.h"

namespace cli {

// The options of `kinfolio report`.
struct ReportCommandOptions {
  std::string database;                // the database directory
  std::vector<std::string> rins;       // as given on the command line
  std::string rinFile;                 // "" for none
  std::string outputFile;              // "" for none: destination File
  std::optional<std::string> printer;  // set: destination Printer ("" = default spool)
  host::CalendarDate date;             // the heading's date
  report::TextFileForm fileForm;       // how the output file's text is written
  // Add to what the output file holds, instead of replacing it when the run
  // ends (the new text is written beside it and renamed over it).
  bool appendOutput = false;
  // What the reports list; in-laws bring the spouses with them.
  report::ReportOptions lists;
  paf::Privacy privacy{};  // how the living are shown
  // Set: instead of the text report, one JSON document per starting
  // individual goes here, one line each.
  std::ostream* json = nullptr;
  // Instead of the text report, one HTML page holding every report goes to
  // the output file (written once the reports are done).
  bool html = false;
};

// kStandardStream (cli/standard_streams.h) for --rin-file is standard
// input; for --output standard output: the file's bytes there, and no screen
// lines.

// Runs one report per RIN (the command line's first, then the file's) with the
// settings the interactive program would have: defaults, then KINDRA.CFG of
// the database directory. Screen lines go to `screen`; messages to `errors`.
int runReportCommand(const ReportCommandOptions& options, host::FileSystem& files,
                     console::Console& screen, std::ostream& errors);

// Parses "MM-DD-YYYY"; nullopt for anything else.
std::optional<host::CalendarDate> parseReportDate(const std::string& text);

}  // namespace cli
