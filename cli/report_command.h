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
  // With the web page: each report shows its starting individual's
  // hourglass chart over this many generations; 0 for none.
  int chartGenerations = 0;
  paf::Privacy privacy{};  // how the living are shown
  // The form of the report: the name of a row of the table of forms
  // (cli/report_formats.h).
  std::string format = "text";
  // Standard output, where a form that writes bytes (JSON, CSV, the web
  // page) goes without --output or with --output -.
  std::ostream* standardOutput = nullptr;
  // Whether the text's lines are also shown on `screen`. Without, they are
  // never formed: nobody would read them.
  bool screenLines = true;
  // Say on `errors` where the output went, once it is there (on a terminal,
  // which shows nothing else of a report written to a file).
  bool sayWhere = false;
};

// kStandardStream (cli/standard_streams.h) for --rin-file is standard
// input; for --output standard output: the text file's bytes there, and no
// screen lines; a form that writes bytes goes to standardOutput.

// Runs one report per RIN (the command line's first, then the file's) with the
// settings the interactive program would have: defaults, then KINDRA.CFG of
// the database directory. Screen lines go to `screen`; messages to `errors`.
int runReportCommand(const ReportCommandOptions& options, host::FileSystem& files,
                     console::Console& screen, std::ostream& errors);

// Parses "MM-DD-YYYY"; nullopt for anything else.
std::optional<host::CalendarDate> parseReportDate(const std::string& text);

}  // namespace cli
