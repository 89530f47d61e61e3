/*
 * Runs the reports for a list of RINs and turns what happens into an exit status. A preparation
 * step first gathers the RINs, opens the database and settles the destination in one plan; only
 * then is a printer made and each RIN checked and reported in turn. Failures during setup count as
 * usage errors, while a refused RIN only marks the run as partly failed and a report that breaks
 * off ends it.
 */
#include "flow/report_command.h"

#include <cstdio>
#include <memory>
#include <ostream>

#include "console/printer_factory.h"
#include "flow/database_opening.h"
#include "report/output_settings.h"
#include "flow/rin_list.h"
#include "host/dos_path.h"
#include "paf/database.h"
#include "report/report_driver.h"
#include "store/store.h"

namespace flow {
namespace {

using report::OutputDestination;

struct Plan {
  std::vector<RinEntry> rins;
  report::OutputSettings settings;
  paf::Database db;
};

// Reads everything the reports need before anything is written, so that a
// usage error or an unreadable database leaves no trace.
bool prepare(const ReportCommandOptions& options, host::FileSystem& files,
             std::ostream& errors, Plan& plan) {
  // Command-line RINs come first, then those of the file; duplicates stay and are reported again.
  // Malformed entries are kept too, to be refused one by one in runReportCommand.
  for (const std::string& text : options.rins) plan.rins.push_back(parseRin(text));
  if (!options.rinFile.empty()) {
    std::string bytes;
    host::Status read = files.readFile(options.rinFile, bytes);
    if (!read.ok) {
      errors << "kinfolio: " << read.message << "\n";
      return false;
    }
    for (RinEntry& entry : parseRinList(bytes)) plan.rins.push_back(std::move(entry));
  }
  if (plan.rins.empty()) {
    errors << "kinfolio: no RIN to report on (give RINs or --rin-file)\n";
    return false;
  }

  OpenedDatabase opened = openDatabaseDirectory(files, options.database);
  if (opened.failure != OpenFailure::None) {
    errors << "kinfolio: " << openFailureMessage(files, opened, options.database) << "\n";
    return false;
  }
  plan.db = std::move(opened.database);
  plan.settings = std::move(opened.settings);
  plan.settings.lineCount = 0;
  if (!options.outputFile.empty()) {
    // Found out now rather than after the first report's heading: an output
    // file that cannot be written is a usage error.
    host::OpenResult output =
        files.openForWriting(options.outputFile, host::WriteMode::Append, host::LinkPolicy::Follow);
    // Holds the open error or else the result of closing, so one test covers both. The probe opens
    // in append mode so that an existing file keeps its contents.
    host::Status closed = output.status.ok ? output.file->close() : output.status;
    if (!closed.ok) {
      errors << "kinfolio: " << closed.message << "\n";
      return false;
    }
    plan.settings.destination = OutputDestination::File;
    plan.settings.outputFileName = options.outputFile;
  } else if (options.printer) {
    plan.settings.destination = OutputDestination::Printer;
  } else {
    plan.settings.destination = OutputDestination::Screen;
  }
  return true;
}

}  // namespace

// Accepts exactly ten characters: "07-04-1976" gives month 7, day 4, year 1976. The result is
// empty for anything malformed.
std::optional<host::CalendarDate> parseReportDate(const std::string& text) {
  int month = 0, day = 0, year = 0;
  char tail = 0;
  if (text.size() != 10 || text[2] != '-' || text[5] != '-' ||
      std::sscanf(text.c_str(), "%2d-%2d-%4d%c", &month, &day, &year, &tail) != 3) {
    return std::nullopt;
  }
  // Needed because %2d also takes blanks and signs: " 1-+5-1877" passes the scan above and is
  // turned down here.
  for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  return host::CalendarDate{month, day, year};
}

int runReportCommand(const ReportCommandOptions& options, host::FileSystem& files,
                     console::Console& screen, std::ostream& errors) {
  Plan plan;
  if (!prepare(options, files, errors, plan)) return kExitUsage;

  // Stays null unless the destination is the printer. It keeps ownership, as env below receives
  // only the bare pointer.
  std::unique_ptr<console::Printer> printer;
  if (plan.settings.destination == OutputDestination::Printer) {
    console::PrinterResult made =
        console::makePrinter(files, *options.printer, plan.settings.databaseDir);
    if (!made.status.ok) {
      errors << "kinfolio: " << made.status.message << "\n";
      return kExitUsage;
    }
    printer = std::move(made.printer);
  }
  store::Store arrays;
  report::ReportEnvironment env{screen,       printer.get(), files, arrays,
                                options.date, options.utf8OutputFile};
  paf::IndividualRecord individual;
  paf::MarriageRecord marriage;
  report::IndexEntry indexEntry{};
  store::ArrayRequest indexArray;

  int status = kExitOk;
  for (const RinEntry& entry : plan.rins) {
    std::string why = rinRefusal(entry, plan.db);
    if (!why.empty()) {
      // Flushed first so that the message follows the lines of earlier reports.
      screen.flush();
      errors << "kinfolio: " << why << "\n";
      status = kExitSomeFailed;
      continue;
    }
    // Narrowing to 32 bits relies on the refusal check above, since a parsed number may have
    // twelve digits.
    report::ReportOutcome outcome = report::ReportRelatives(
        env, plan.db, static_cast<std::int32_t>(entry.number), individual, marriage,
        plan.settings, indexEntry, indexArray);
    screen.flush();
    // Ends the whole run: later RINs are not tried, unlike after a refused RIN.
    if (outcome.end == report::ReportEnd::Failed ||
        outcome.end == report::ReportEnd::EndProgram) {
      errors << "kinfolio: the report of RIN " << entry.number
             << " stopped: " << outcome.message << "\n";
      return kExitSomeFailed;
    }
  }
  if (printer) errors << "kinfolio: printer output went to " << printer->destinationName() << "\n";
  return status;
}

}  // namespace flow
