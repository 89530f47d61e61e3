#include "cli/report_command.h"

#include <cstdio>
#include <memory>
#include <ostream>

#include "cli/database_for_command.h"
#include "cli/program_message.h"
#include "cli/report_formats.h"
#include "console/null_console.h"
#include "console/printer_factory.h"
#include "flow/input_files.h"
#include "flow/rin_list.h"
#include "host/dos_path.h"
#include "host/interrupt.h"
#include "host/temporary_directory.h"
#include "paf/database.h"
#include "report/output_settings.h"
#include "report/report_driver.h"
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
  // When the output file is replaced or added to: the file the reports are
  // written to, in a private directory beside the target, and the target
  // itself. With --append the new file starts as a copy of the old one.
  std::unique_ptr<host::TemporaryDirectory> outputDirectory;
  std::string newOutput;
  std::string replacedOutput;
  bool appending = false;
  // The form of the report, and the file it writes ("" for standard output
  // or the screen).
  const ReportFormat* format = nullptr;
  std::string outputFile;
  int reportsDone = 0;      // reports that completed
  bool outputLost = false;  // the new output file could not be put in place
};

// Standard output as the output file of a form that writes bytes; what it
// was given cannot be taken back.
class StandardOutputFile : public host::OutputFile {
 public:
  explicit StandardOutputFile(std::ostream* out) : out_(out) {}
  host::Status write(std::string_view bytes) override {
    if (out_ != nullptr) out_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return status();
  }
  host::Status flush() override {
    if (out_ != nullptr) out_->flush();
    return status();
  }
  host::Status close() override { return flush(); }

 private:
  host::Status status() const {
    if (out_ != nullptr && *out_) return host::Status::success();
    return host::Status::ioError("cannot write to standard output");
  }
  std::ostream* out_;
};

// Where a form that writes bytes writes: each report opens the output file
// anew (for adding; a replaced file is a new one, in its private directory),
// or standard output.
report::OpenOutput formatOutput(const ReportCommandOptions& options, host::FileSystem& files,
                                const Plan& plan) {
  if (plan.outputFile.empty()) {
    std::ostream* out = options.standardOutput;
    return [out] {
      return host::OpenResult{host::Status::success(), std::make_unique<StandardOutputFile>(out)};
    };
  }
  std::string path = plan.outputFile;
  return [&files, path] {
    return files.openForWriting(path, host::WriteMode::Append, host::LinkPolicy::Follow);
  };
}

constexpr const char* kStandardOutputPath = "/dev/stdout";

// The output file's name as the reports write it.
std::string outputPath(const ReportCommandOptions& options) {
  return options.outputFile == kStandardStream ? kStandardOutputPath : options.outputFile;
}

// Opens a destination file for appending and closes it again: one that
// cannot be written is found before any report runs.
host::Status checkWritable(host::FileSystem& files, const std::string& path,
                           host::LinkPolicy links) {
  host::OpenResult opened = files.openForWriting(path, host::WriteMode::Append, links);
  return opened.status.ok ? opened.file->close() : opened.status;
}

// A copy of the file `from` at `to`, a piece at a time.
host::Status copyFile(host::FileSystem& files, const std::string& from, const std::string& to) {
  host::OpenInputResult in = files.openForReading(from);
  if (!in.status.ok) return in.status;
  host::OpenResult out =
      files.openForWriting(to, host::WriteMode::Truncate, host::LinkPolicy::RefuseSymlink);
  if (!out.status.ok) return out.status;
  std::string piece;
  host::Status status;
  do {
    status = in.file->read(piece, std::size_t{1} << 16);
    if (status.ok) status = out.file->write(piece);
  } while (status.ok && !piece.empty());
  host::Status closed = out.file->close();
  return status.ok ? closed : status;
}

enum class Staging { Beside, InPlace, Refused };

// Sets up the writing of the output file beside it: the reports go to a new
// file in a private directory beside it (on the same file system, so the
// rename at the end is one step), which goes with the plan, or with an
// interruption. With --append the new file starts as a copy of the old
// one, so that even a run killed outright leaves the old file as it was,
// never with a report cut short at its end; where no file can be made
// beside it, --append writes to the file in place, and only a run that
// ends by itself takes back a report cut short. The target is refused as
// the shell's `>` would refuse it: a file the user may not write (the
// rename would replace it all the same), and a symbolic link that leads
// nowhere (a new file would go where the link's maker chose).
Staging prepareStaging(const ReportCommandOptions& options, host::FileSystem& files,
                       std::ostream& errors, Plan& plan) {
  if (files.isDanglingLink(options.outputFile)) {
    sayToUser(errors, "--output " + options.outputFile +
                          " is a symbolic link that leads nowhere; it is not written through");
    return Staging::Refused;
  }
  std::optional<std::string> target = files.hostPath(options.outputFile);
  if (!target) {
    sayToUser(errors, "cannot write " + options.outputFile + ": no such drive");
    return Staging::Refused;
  }
  if (files.directoryExists(*target)) {
    sayToUser(errors, "--output " + options.outputFile + " is a directory");
    return Staging::Refused;
  }
  bool exists = files.fileExists(*target);
  if (exists) {
    host::Status writable = checkWritable(files, *target, host::LinkPolicy::Follow);
    if (!writable.ok) {
      sayToUser(errors, writable.message);
      return Staging::Refused;
    }
  }
  std::size_t slash = target->find_last_of('/');
  std::string parent = slash == std::string::npos ? "." : target->substr(0, slash + 1);
  if (!files.directoryExists(parent)) {
    sayToUser(errors, "cannot write " + options.outputFile + ": no such directory");
    return Staging::Refused;
  }
  host::Status status;
  plan.outputDirectory = host::TemporaryDirectory::create(".kinfolio-output", status, parent);
  if (!plan.outputDirectory) {
    // A file that is there may be added to in a directory that takes no new
    // entries, by a form that adds (the web page is always written whole).
    if (options.appendOutput) return Staging::InPlace;
    bool appendWould = plan.format->destinations.append && files.fileExists(*target);
    sayToUser(errors, "cannot replace " + options.outputFile + ": " + status.message +
                          (appendWould ? " (--append writes to the file in place)" : ""));
    return Staging::Refused;
  }
  plan.newOutput = plan.outputDirectory->path() + "report";
  plan.replacedOutput = *target;
  plan.appending = options.appendOutput;
  if (plan.appending && exists) {
    host::Status copied = copyFile(files, *target, plan.newOutput);
    if (!copied.ok) {
      if (host::interruptionSignal() == 0) {
        sayToUser(errors, "cannot add to " + options.outputFile + ": " + copied.message);
      }
      plan.outputDirectory.reset();
      return Staging::Refused;
    }
  }
  return Staging::Beside;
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
// done: not when no report wrote anything, so the old file then stays as
// it was; and a replacing file not after an interruption. With --append the
// reports that completed are added also when an interruption came after
// them (the one it stopped was taken back).
int finishReplacement(host::FileSystem& files, std::ostream& errors, Plan& plan, int status) {
  if (!plan.outputDirectory) return status;
  bool interrupted = status >= kExitInterrupted;
  // A report always writes its heading, so an empty file means none got
  // through (every RIN refused, or the first report failed and was taken back).
  std::string start;
  bool written = plan.appending
                     ? plan.reportsDone > 0
                     : files.readFileStart(plan.newOutput, start, 1).ok && !start.empty();
  if ((!interrupted || plan.appending) && written) {
    host::Status replaced = replaceOutput(files, plan);
    if (!replaced.ok) {
      sayToUser(errors, replaced.message);
      status = kExitSomeFailed;
      plan.outputLost = true;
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
      // A list that does not end (standard input) stops at an interruption,
      // which ends the run without a message.
      if (host::interruptionSignal() == 0) sayToUser(errors, plan.rinFile->status().message);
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
  plan.format = &reportFormatNamed(options.format);
  // A form that writes bytes takes --output - for standard output, where it
  // goes without --output too.
  bool bytes = !plan.format->destinations.screen;
  if (!options.outputFile.empty() && !(bytes && options.outputFile == kStandardStream)) {
    // Only a regular file (or a new one) is replaced: a device or a FIFO
    // (/dev/null, a pipe to another program) is written to as it is, never
    // renamed over.
    bool replace =
        options.outputFile != kStandardStream && !files.isSpecialFile(options.outputFile);
    if (replace) {
      Staging staging = prepareStaging(options, files, errors, plan);
      if (staging == Staging::Refused) return false;
      replace = staging == Staging::Beside;
    }
    if (!replace) {
      // Found out now rather than after the first report's heading: an
      // output file that cannot be written is a usage error.
      host::Status writable = checkWritable(files, outputPath(options), host::LinkPolicy::Follow);
      if (!writable.ok) {
        sayToUser(errors, writable.message);
        return false;
      }
    }
    plan.outputFile = replace ? plan.newOutput : outputPath(options);
    plan.settings.destination = OutputDestination::File;
    plan.settings.outputFileName = plan.outputFile;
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
  // Such a form writes its own output, and no lines anywhere.
  if (bytes) plan.settings.destination = OutputDestination::Screen;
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

int runReports(const ReportCommandOptions& options, host::FileSystem& files,
               console::Console& screen, std::ostream& errors, Plan& plan) {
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
  report::ReportOptions lists = options.lists;
  lists.spouses = lists.spouses || lists.inLaws;
  console::NullConsole unseen;
  FormatParts parts{plan.db,       plan.settings,
                    lists,         options.fileForm,
                    files,         options.screenLines ? screen : unseen,
                    printer.get(), formatOutput(options, files, plan),
                    options.date,  options.chartGenerations};
  std::unique_ptr<report::ReportListener> listener = plan.format->listener(parts);
  paf::IndividualRecord individual;
  paf::MarriageRecord marriage;
  report::IndexEntry indexEntry{};
  store::ArrayRequest indexArray;

  int status = kExitOk;
  bool stopped = false;  // by a report that failed
  size_t commandLineUsed = 0;
  RinEntry entry;
  while (!stopped && nextEntry(plan, commandLineUsed, entry)) {
    if (host::interruptionSignal() != 0) return kExitInterrupted + host::interruptionSignal();
    std::string why = rinRefusal(entry, plan.db);
    if (!why.empty()) {
      screen.flush();
      sayToUser(errors, why);
      status = kExitSomeFailed;
      continue;
    }
    report::ReportEnvironment env{*listener, arrays, options.date, host::interruptionSignal, lists};
    report::ReportOutcome outcome =
        report::ReportRelatives(env, plan.db, static_cast<std::int32_t>(entry.number), individual,
                                marriage, plan.settings, indexEntry, indexArray);
    if (outcome.end == report::ReportEnd::Interrupted) return kExitInterrupted + outcome.signal;
    screen.flush();
    // A reader of standard output that went away ends the program quietly.
    if (host::interruptionSignal() != 0) return kExitInterrupted + host::interruptionSignal();
    if (!screen.outputStatus().ok) {
      sayToUser(errors, screen.outputStatus().message);
      status = kExitSomeFailed;
      stopped = true;
    } else if (outcome.end == report::ReportEnd::Failed ||
               outcome.end == report::ReportEnd::EndProgram) {
      sayToUser(errors, "the report of RIN " + std::to_string(entry.number) +
                            " stopped: " + outcome.message);
      status = kExitSomeFailed;
      stopped = true;
    } else if (outcome.end == report::ReportEnd::Completed) {
      ++plan.reportsDone;
    }
  }
  // The reports that completed are kept, also when a later one failed.
  bool failedBefore = listener->failed();
  listener->finishRun();
  if (host::interruptionSignal() != 0) return kExitInterrupted + host::interruptionSignal();
  if (listener->failed() && !failedBefore) {
    sayToUser(errors, listener->status().message);
    return kExitSomeFailed;
  }
  if (stopped) return status;
  if (plan.rinFile && !plan.rinFile->status().ok) {
    sayToUser(errors, plan.rinFile->status().message);
    status = kExitSomeFailed;
  }
  if (printer) sayToUser(errors, "printer output went to " + printer->destinationName());
  return status;
}

}  // namespace

int runReportCommand(const ReportCommandOptions& options, host::FileSystem& files,
                     console::Console& screen, std::ostream& errors) {
  Plan plan;
  if (!prepare(options, files, errors, plan)) return kExitUsage;
  int status = runReports(options, files, screen, errors, plan);
  status = finishReplacement(files, errors, plan, status);
  // Standard output shows what did not go to a file; a file is named once
  // it holds a report.
  bool toFile = !plan.outputFile.empty() && options.outputFile != kStandardStream;
  if (options.sayWhere && toFile && plan.reportsDone > 0 && !plan.outputLost &&
      status < kExitInterrupted) {
    sayToUser(errors, "output went to " + options.outputFile);
  }
  return status;
}

}  // namespace cli
