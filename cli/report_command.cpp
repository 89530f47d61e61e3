#include "cli/report_command.h"

#include <cstdio>
#include <memory>
#include <ostream>

#include "cli/database_for_command.h"
#include "cli/program_message.h"
#include "console/printer_factory.h"
#include "flow/input_files.h"
#include "flow/rin_list.h"
#include "host/dos_path.h"
#include "host/interrupt.h"
#include "host/temporary_directory.h"
#include "kinfolio_version.h"
#include "paf/database.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/output_settings.h"
#include "report/report_driver.h"
#include "report/text_report.h"
#include "store/store.h"
#include "text/text.h"

namespace cli {

using flow::OpenedDatabase;
using flow::parseRin;
using flow::RinEntry;
using flow::RinListReader;
using flow::rinRefusal;

namespace {

using report::OutputDestination;

struct Plan {
  std::vector<RinEntry> rins;              // the command line's
  std::unique_ptr<RinListReader> rinFile;  // then the file's, read as they come
  std::optional<RinEntry> firstFromFile;   // read ahead to know there is one
  report::OutputSettings settings;
  paf::Database db;
  std::string printerFile;  // the printer's file, when it is one
  // Where the default spool file goes: the database directory, or the
  // current directory for a GEDCOM file imported just for this run (whose
  // directory goes when the run ends).
  std::string spoolDirectory;
  host::LinkPolicy printerLinks = host::LinkPolicy::Follow;
  // When the output file is replaced: the file the reports are written to,
  // in a private directory beside the target, and the target itself.
  std::unique_ptr<host::TemporaryDirectory> outputDirectory;
  std::string newOutput;
  std::string replacedOutput;
  // Where the HTML page goes, when the reports are one.
  std::string htmlFile;
};

constexpr const char* kStandardOutputPath = "/dev/stdout";

// The output file's name as the reports write it.
std::string outputPath(const ReportCommandOptions& options) {
  return options.outputFile == kStandardStream ? kStandardOutputPath : options.outputFile;
}

// Sets up the replacing of the output file: the reports go to a new file in
// a private directory beside it (on the same file system, so the rename at
// the end is one step), which goes with the plan, or with an interruption.
bool prepareReplacement(const ReportCommandOptions& options, host::FileSystem& files,
                        std::ostream& errors, Plan& plan) {
  std::optional<std::string> target = files.hostPath(options.outputFile);
  if (!target) {
    sayToUser(errors, "cannot write " + options.outputFile + ": no such drive");
    return false;
  }
  if (files.directoryExists(*target)) {
    sayToUser(errors, "--output " + options.outputFile + " is a directory");
    return false;
  }
  std::size_t slash = target->find_last_of('/');
  std::string parent = slash == std::string::npos ? "." : target->substr(0, slash + 1);
  if (!files.directoryExists(parent)) {
    sayToUser(errors, "cannot write " + options.outputFile + ": no such directory");
    return false;
  }
  host::Status status;
  plan.outputDirectory = host::TemporaryDirectory::create(".kinfolio-output", status, parent);
  if (!plan.outputDirectory) {
    // A file that is there may be added to in a directory that takes no new
    // entries; the web page is always written whole.
    bool appendWould = !options.html && files.fileExists(*target);
    sayToUser(errors, "cannot replace " + options.outputFile + ": " + status.message +
                          (appendWould ? " (--append writes to the file in place)" : ""));
    return false;
  }
  plan.newOutput = plan.outputDirectory->path() + "report";
  plan.replacedOutput = *target;
  return true;
}

// Renames the new output file over the old one. It takes the old file's
// mode and owner first (a private report stays private; a new file keeps
// the mode the umask gave it), and it is on the disk before the rename, so
// that a power cut leaves the old file or the new one, never an empty one.
host::Status replaceOutput(host::FileSystem& files, const Plan& plan) {
  if (files.fileExists(plan.replacedOutput)) {
    host::Status kept = files.copyOwnerAndMode(plan.replacedOutput, plan.newOutput);
    if (!kept.ok) return kept;
  }
  host::Status status = files.syncToDisk(plan.newOutput);
  if (status.ok) status = files.renameFile(plan.newOutput, plan.replacedOutput);
  std::size_t slash = plan.replacedOutput.find_last_of('/');
  if (status.ok && slash != std::string::npos) {
    status = files.syncToDisk(plan.replacedOutput.substr(0, slash + 1));
  }
  return status;
}

// Puts the new output file in place of the old one once the reports are
// done: not after an interruption or when no report wrote anything, so the
// old file then stays as it was.
int finishReplacement(host::FileSystem& files, std::ostream& errors, Plan& plan, int status) {
  if (!plan.outputDirectory) return status;
  bool interrupted = status >= kExitInterrupted;
  // A report always writes its heading, so an empty file means none got
  // through (every RIN refused, or the first report failed and was taken back).
  std::string start;
  bool written = files.readFileStart(plan.newOutput, start, 1).ok && !start.empty();
  if (!interrupted && written) {
    host::Status replaced = replaceOutput(files, plan);
    if (!replaced.ok) {
      sayToUser(errors, replaced.message);
      status = kExitSomeFailed;
    }
  }
  plan.outputDirectory.reset();
  return status;
}

// Where a printer destination writes when it is a file: the default spool
// file in the database directory (never through a link planted there), or
// the path the user named (which may be a link). Empty for a command.
void choosePrinterFile(const std::string& destination, const std::string& databaseDir, Plan& plan) {
  if (destination.empty()) {
    plan.printerFile = host::withTrailingSeparator(databaseDir) + console::kDefaultSpoolFile;
    plan.printerLinks = host::LinkPolicy::RefuseSymlink;
  } else if (destination[0] != '|') {
    plan.printerFile = destination;
  }
}

// A destination must not be one of the files the reports read: appending to
// the database, its configuration, the RIN list or the .ged file the
// database was imported from would damage them.
std::string destinationRefusal(host::FileSystem& files, const ReportCommandOptions& options,
                               const Plan& plan, bool importedFromGedcom) {
  flow::RunReads reads{plan.db.directory, importedFromGedcom ? options.database : "", {}, false};
  if (options.rinFile == kStandardStream) {
    reads.standardInput = true;
  } else {
    reads.rinLists.push_back(options.rinFile);
  }
  std::vector<std::string> inputs = flow::runInputFiles(files, reads);
  struct Destination {
    const char* option;
    std::string path;
  } destinations[] = {{"--output", options.outputFile.empty() ? "" : outputPath(options)},
                      {"--printer", plan.printerFile}};
  for (const Destination& destination : destinations) {
    std::string named = destination.path == kStandardOutputPath ? "-" : destination.path;
    std::string why = flow::inputRefusal(
        files, destination.path, std::string(destination.option) + " " + named, inputs, "report");
    if (!why.empty()) return why;
  }
  return "";
}

// Opens a destination file for appending and closes it again: one that
// cannot be written is found before any report runs.
host::Status checkWritable(host::FileSystem& files, const std::string& path,
                           host::LinkPolicy links) {
  host::OpenResult opened = files.openForWriting(path, host::WriteMode::Append, links);
  return opened.status.ok ? opened.file->close() : opened.status;
}

// Reads everything the reports need before anything is written, so that a
// usage error or an unreadable database leaves no trace.
bool prepare(const ReportCommandOptions& options, host::FileSystem& files, std::ostream& errors,
             Plan& plan) {
  for (const std::string& text : options.rins) plan.rins.push_back(parseRin(text));
  if (!options.rinFile.empty()) {
    host::OpenInputResult opened = options.rinFile == kStandardStream
                                       ? files.openStandardInput()
                                       : files.openForReading(options.rinFile);
    if (!opened.status.ok) {
      sayToUser(errors, opened.status.message);
      return false;
    }
    plan.rinFile = std::make_unique<RinListReader>(std::move(opened.file));
    RinEntry first;
    if (plan.rinFile->next(first)) plan.firstFromFile = std::move(first);
    if (!plan.rinFile->status().ok) {
      sayToUser(errors, plan.rinFile->status().message);
      return false;
    }
  }
  if (plan.rins.empty() && !plan.firstFromFile) {
    sayToUser(errors, "no RIN to report on (give RINs or --rin-file)");
    return false;
  }

  std::optional<OpenedDatabase> opened = openDatabaseOrSayWhy(files, options.database, errors);
  if (!opened) return false;
  plan.db = std::move(opened->database);
  paf::applyPrivacy(plan.db, options.privacy);
  plan.settings = std::move(opened->settings);
  plan.settings.lineCount = 0;
  plan.spoolDirectory = opened->importedInto ? "./" : plan.settings.databaseDir;
  if (options.printer) choosePrinterFile(*options.printer, plan.spoolDirectory, plan);
  std::string refused = destinationRefusal(files, options, plan, opened->importedInto != nullptr);
  if (!refused.empty()) {
    sayToUser(errors, refused);
    return false;
  }
  if (!options.outputFile.empty()) {
    // Only a regular file (or a new one) is replaced: a device or a FIFO
    // (/dev/null, a pipe to another program) is written to as it is, never
    // renamed over.
    bool replace = !options.appendOutput && options.outputFile != kStandardStream &&
                   !files.isSpecialFile(options.outputFile);
    if (replace) {
      if (!prepareReplacement(options, files, errors, plan)) return false;
    } else {
      // Found out now rather than after the first report's heading: an
      // output file that cannot be written is a usage error.
      host::Status writable = checkWritable(files, outputPath(options), host::LinkPolicy::Follow);
      if (!writable.ok) {
        sayToUser(errors, writable.message);
        return false;
      }
    }
    plan.settings.destination = OutputDestination::File;
    plan.settings.outputFileName = replace ? plan.newOutput : outputPath(options);
    if (options.html) {
      // The page is written whole at the end; the reports write no lines.
      plan.htmlFile = plan.settings.outputFileName;
      plan.settings.destination = OutputDestination::Screen;
    }
  } else if (options.printer) {
    if (!plan.printerFile.empty()) {
      host::Status writable = checkWritable(files, plan.printerFile, plan.printerLinks);
      if (!writable.ok) {
        sayToUser(errors, "the printer cannot be written: " + writable.message);
        return false;
      }
    }
    plan.settings.destination = OutputDestination::Printer;
  } else {
    plan.settings.destination = OutputDestination::Screen;
  }
  return true;
}

// The next RIN to report on: the command line's in order, then the file's.
bool nextEntry(Plan& plan, size_t& commandLineUsed, RinEntry& entry) {
  if (commandLineUsed < plan.rins.size()) {
    entry = plan.rins[commandLineUsed++];
    return true;
  }
  if (plan.firstFromFile) {
    entry = std::move(*plan.firstFromFile);
    plan.firstFromFile.reset();
    return true;
  }
  return plan.rinFile && plan.rinFile->next(entry);
}

}  // namespace

std::optional<host::CalendarDate> parseReportDate(const std::string& text) {
  int month = 0, day = 0, year = 0;
  char tail = 0;
  if (text.size() != 10 || text[2] != '-' || text[5] != '-' ||
      std::sscanf(text.c_str(), "%2d-%2d-%4d%c", &month, &day, &year, &tail) != 3) {
    return std::nullopt;
  }
  for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  static constexpr int kDaysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kDaysIn[month - 1]) return std::nullopt;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return std::nullopt;
  return host::CalendarDate{month, day, year};
}

namespace {

// The form of the report the options ask for.
report::ReportListener& chosenForm(const ReportCommandOptions& options, report::JsonReport& json,
                                   report::HtmlReport& html, report::TextReport& text) {
  if (options.json != nullptr) return json;
  if (options.html) return html;
  return text;
}

int runReports(const ReportCommandOptions& options, host::FileSystem& files,
               console::Console& screen, std::ostream& errors, Plan& plan,
               report::HtmlReport& html) {
  std::unique_ptr<console::Printer> printer;
  if (plan.settings.destination == OutputDestination::Printer) {
    console::PrinterResult made =
        console::makePrinter(files, *options.printer, plan.spoolDirectory);
    if (!made.status.ok) {
      sayToUser(errors, made.status.message);
      return kExitUsage;
    }
    printer = std::move(made.printer);
  }
  store::Store arrays;
  report::JsonReport json(plan.db, options.lists.words);
  report::ReportOptions lists = options.lists;
  lists.spouses = lists.spouses || lists.inLaws;
  paf::IndividualRecord individual;
  paf::MarriageRecord marriage;
  report::IndexEntry indexEntry{};
  store::ArrayRequest indexArray;

  int status = kExitOk;
  size_t commandLineUsed = 0;
  RinEntry entry;
  while (nextEntry(plan, commandLineUsed, entry)) {
    if (host::interruptionSignal() != 0) return kExitInterrupted + host::interruptionSignal();
    std::string why = rinRefusal(entry, plan.db);
    if (!why.empty()) {
      screen.flush();
      sayToUser(errors, why);
      status = kExitSomeFailed;
      continue;
    }
    // The JSON and HTML forms take the place of the report's lines.
    report::TextReport text(plan.db, screen, printer.get(), files, plan.settings, options.fileForm,
                            lists.words);
    report::ReportListener& listener = chosenForm(options, json, html, text);
    report::ReportEnvironment env{listener, arrays, options.date, host::interruptionSignal, lists};
    report::ReportOutcome outcome =
        report::ReportRelatives(env, plan.db, static_cast<std::int32_t>(entry.number), individual,
                                marriage, plan.settings, indexEntry, indexArray);
    if (outcome.end == report::ReportEnd::Completed) {
      html.finishReport();
    } else {
      html.discardReport();
    }
    if (outcome.end == report::ReportEnd::Interrupted) return kExitInterrupted + outcome.signal;
    screen.flush();
    // A reader of standard output that went away ends the program quietly.
    if (host::interruptionSignal() != 0) return kExitInterrupted + host::interruptionSignal();
    if (!screen.outputStatus().ok) {
      sayToUser(errors, screen.outputStatus().message);
      return kExitSomeFailed;
    }
    if (outcome.end == report::ReportEnd::Failed || outcome.end == report::ReportEnd::EndProgram) {
      sayToUser(errors, "the report of RIN " + std::to_string(entry.number) +
                            " stopped: " + outcome.message);
      return kExitSomeFailed;
    }
    if (options.json != nullptr) {
      *options.json << json.document().dump(-1, ' ', false,
                                            nlohmann::ordered_json::error_handler_t::replace)
                    << '\n'
                    << std::flush;
      json.clear();
      if (host::interruptionSignal() != 0) return kExitInterrupted + host::interruptionSignal();
      if (!*options.json) {
        sayToUser(errors, "standard output could not be written");
        return kExitSomeFailed;
      }
    }
  }
  if (plan.rinFile && !plan.rinFile->status().ok) {
    sayToUser(errors, plan.rinFile->status().message);
    status = kExitSomeFailed;
  }
  if (printer) sayToUser(errors, "printer output went to " + printer->destinationName());
  return status;
}

// Writes the page of the reports that completed; none, no page.
int writeHtmlPage(const ReportCommandOptions& options, host::FileSystem& files,
                  std::ostream& errors, const Plan& plan, const report::HtmlReport& html,
                  int status) {
  if (html.reportCount() == 0 || status >= kExitInterrupted) return status;
  host::OpenResult opened =
      files.openForWriting(plan.htmlFile, host::WriteMode::Append, host::LinkPolicy::Follow);
  host::Status written = opened.status;
  if (written.ok) {
    html.writePage("kinfolio " KINFOLIO_VERSION, options.date, [&](std::string_view piece) {
      if (written.ok) written = opened.file->write(piece);
    });
    // A page cut short is taken back whole: the old file stays.
    if (!written.ok) {
      host::Status undone = opened.file->discardWrites();
      if (!undone.ok) sayToUser(errors, undone.message);
    }
    host::Status closed = opened.file->close();
    if (written.ok) written = closed;
  }
  if (written.ok) return status;
  sayToUser(errors, written.message);
  return kExitSomeFailed;
}

}  // namespace

int runReportCommand(const ReportCommandOptions& options, host::FileSystem& files,
                     console::Console& screen, std::ostream& errors) {
  Plan plan;
  if (!prepare(options, files, errors, plan)) return kExitUsage;
  report::HtmlReport html(plan.db);
  int status = runReports(options, files, screen, errors, plan, html);
  if (options.html) status = writeHtmlPage(options, files, errors, plan, html, status);
  return finishReplacement(files, errors, plan, status);
}

}  // namespace cli
