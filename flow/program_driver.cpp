#include "flow/program_driver.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "console/keyboard.h"
#include "flow/individual_search.h"
#include "flow/menu_window.h"
#include "flow/printer_setup.h"
#include "flow/screen_colours.h"
#include "flow/screen_message.h"
#include "host/dos_path.h"
#include "inputs/database_opening.h"
#include "inputs/input_files.h"
#include "inputs/rin_list.h"
#include "paf/database.h"
#include "report/index_of_names.h"
#include "report/report_driver.h"
#include "report/text_report.h"
#include "store/record_array.h"
#include "store/store.h"
#include "text/cp437.h"
#include "text/text.h"

namespace flow {
namespace {

using report::OutputDestination;

constexpr std::size_t kMenuItemWidth = 35;
constexpr int kPromptRow = 18;
using console::kMessageRow;

constexpr const char* kDatabaseTitle = " Where is the PAF database located? ";
constexpr const char* kOutputTitle = " What is the location of the output?";
constexpr const char* kIdentifyTitle = "Identify Starting Individual";

constexpr const char* kDefaultOutputFile = "PRINT.DAT";
constexpr const char* kDefaultRinList = "INPUT.RIN";

constexpr console::Colours kTitleColours{7, 0};

std::vector<std::string> menuItems(std::vector<std::string> items) {
  for (std::string& item : items) item.resize(kMenuItemWidth, ' ');
  return items;
}

void writeAt(console::Console& screen, int row, int column, const std::string& text) {
  screen.moveTo(row, column);
  screen.write(text);
}

void blankRow(console::Console& screen, int row) { writeAt(screen, row, 1, text::blanks(80)); }

// A path as typed at a prompt (the console's code page) as the host names
// files (UTF-8), and a host path as the screen shows it.
std::string hostPathOf(const std::string& typed) { return text::cp437ToUtf8(typed); }
std::string shownPath(const std::string& path) { return text::utf8ToCp437(path); }

enum class Step { DatabaseMenu, Checking, OutputMenu, IdentifyMenu, AfterReport, End };

// The driver's values for the whole run.
struct InteractiveRun {
  explicit InteractiveRun(ProgramEnvironment& environment)
      : env(environment), screen(environment.screen), helpLine(menuHelpLine()) {}

  ProgramEnvironment& env;
  console::Console& screen;
  MenuWindowSpec window;
  std::string helpLine;
  report::OutputSettings settings;
  paf::Database db;
  std::string typedDirectory;  // the directory about to be checked
  std::unique_ptr<console::Printer> printer;
  std::string printerDirectory;  // the database directory the printer was made for
  store::Store arrays;
  paf::IndividualRecord individual;
  paf::MarriageRecord marriage;
  report::IndexEntry indexEntry{};
  store::ArrayRequest indexArray;
  std::optional<ProgramEnd> failure;  // set when the program must end
  std::string rinList;                // the RIN list last read, or ""
  std::vector<std::string> notes;     // shown after the reports, then dropped
  bool printed = false;               // a report since the last notes sent its output
  // For a .ged file: the private directory it was imported into, kept while
  // its database is in use, and the file itself, which the program reads.
  std::shared_ptr<host::TemporaryDirectory> importedInto;
  std::string gedcomFile;

  // Where the user's own files go and come from by default (PRINT.DAT,
  // INPUT.RIN, PRINTER.PRN): the database directory, or for a .ged file the
  // current directory, since the private one goes when the program ends.
  std::string userDirectory() const { return importedInto ? "./" : settings.databaseDir; }

  // The title screen with the menu on it from row `top`, the menu's left
  // edge half the title's width left of column `centre`: the menu's choice,
  // or nullopt when the window ended the program.
  std::optional<std::int16_t> menu(const char* title, std::vector<std::string> items, int top,
                                   int centre) {
    showTitleScreen(screen);
    window.top = static_cast<std::int16_t>(top);
    window.left =
        static_cast<std::int16_t>(centre - static_cast<int>(std::string_view(title).size()) / 2);
    window.choice = 1;
    host::Status shown =
        showMenuWindow(screen, window, menuItems(std::move(items)), title, helpLine);
    if (!shown.ok) {
      failure = ProgramEnd{1, shown.message};
      return std::nullopt;
    }
    return window.choice;
  }

  // A message from row 23 on in the alert colours, held until a key is
  // pressed.
  void alertUntilKey(const std::string& message) {
    flow::alertUntilKey(screen, kMessageRow, message);
  }

  std::string promptLine(int column, const char* prompt) {
    screen.setColours(normalColours);
    writeAt(screen, kPromptRow, column, prompt);
    std::string answer = screen.readLine();
    // A long answer wraps onto the rows below; the line end moved the
    // cursor one row past the last of them.
    for (int row = kPromptRow; row < std::max(screen.cursorRow(), kPromptRow + 1); ++row) {
      blankRow(screen, row);
    }
    return answer;
  }

  Step databaseMenu();
  Step checkDirectory();
  Step outputMenu();
  Step chooseOutputFile();
  std::vector<std::string> inputFiles() const;
  std::string outputFileRefusal(const std::string& name, bool isDefault);
  bool readyPrinter();
  Step identifyMenu();
  Step knowRin();
  Step doNotKnowRin();
  Step fileInput();
  std::string rinListRefusal(const std::string& path);
  bool runReport(std::int32_t rin);
  Step afterReport();
};

Step InteractiveRun::databaseMenu() {
  for (;;) {
    std::optional<std::int16_t> choice = menu(
        kDatabaseTitle,
        {"1.  A:", "2.  B:", "3.  C:\\PAF\\DATA", "4.  Other", "0.  Return to System"}, 11, 38);
    if (!choice) return Step::End;
    switch (*choice) {
      case 1:
        typedDirectory = "A:";
        return Step::Checking;
      case 2:
        typedDirectory = "B:";
        return Step::Checking;
      case 3:
        typedDirectory = "C:\\PAF\\DATA\\";
        return Step::Checking;
      case 4:
        screen.setColours({window.highlightFg, window.highlightBg});
        writeAt(screen, kPromptRow, 25, "Location of PAF database: ");
        typedDirectory = hostPathOf(screen.readLine());
        screen.setColours(normalColours);
        writeAt(screen, kPromptRow, 25, text::blanks(56));
        return Step::Checking;
      case 5:
        return Step::End;
      default:  // Esc: the menu stays
        break;
    }
  }
}

Step InteractiveRun::checkDirectory() {
  // As typed: a directory gets the separator it uses where it is opened
  // (an empty entry is a lone backslash, the current drive's root), and a
  // .ged file must keep its name.
  std::string directory = typedDirectory.empty() ? "\\" : typedDirectory;
  inputs::OpenedDatabase opened = inputs::openDatabaseDirectory(env.files, directory, settings);
  std::string problem;
  switch (opened.failure) {
    case inputs::OpenFailure::None:
      break;
    case inputs::OpenFailure::NoDirectory:
      problem = "The directory you have selected does not exist.";
      break;
    case inputs::OpenFailure::NoNameFile:
      problem = "The directory you have selected does not contain a PAF database.";
      break;
    case inputs::OpenFailure::Unreadable:
    case inputs::OpenFailure::BadConfiguration:
    case inputs::OpenFailure::BadGedcom:
      problem = "The database cannot be read: " +
                shownPath(inputs::openFailureMessage(env.files, opened, directory));
      break;
  }
  if (!problem.empty()) {
    screen.clearScreen();
    screen.writeLine(problem);
    screen.writeLine("");
    screen.writeLine("Hit any key to try again.");
    console::waitKey(screen);
    return Step::DatabaseMenu;
  }
  db = std::move(opened.database);
  paf::applyPrivacy(db, env.privacy);
  settings = std::move(opened.settings);
  importedInto = std::move(opened.importedInto);
  gedcomFile = importedInto ? directory : "";
  return Step::OutputMenu;
}

Step InteractiveRun::outputMenu() {
  std::optional<std::int16_t> choice = menu(
      kOutputTitle,
      {"1.  Screen", "2.  Printer", "3.  File", "4.  Change directory", "0.  Return to System"}, 11,
      38);
  if (!choice) return Step::End;
  switch (*choice) {
    case 1:
      settings.destination = OutputDestination::Screen;
      return Step::IdentifyMenu;
    case 2: {
      settings.destination = OutputDestination::Printer;
      host::Status setup = runPrinterSetup(screen, env.files, window, helpLine, settings,
                                           importedInto ? "" : settings.databaseDir);
      if (!setup.ok) {
        failure = ProgramEnd{1, setup.message};
        return Step::End;
      }
      return readyPrinter() ? Step::IdentifyMenu : Step::OutputMenu;
    }
    case 3:
      return chooseOutputFile();
    case 5:
      return Step::End;
    default:  // "4.  Change directory", and Esc
      return Step::DatabaseMenu;
  }
}

// The output file: as typed, or PRINT.DAT in the database directory; an
// existing file is overwritten only when the user says so, and never one
// that the program reads.
Step InteractiveRun::chooseOutputFile() {
  std::string answer = hostPathOf(promptLine(15, "Location and name of file: "));
  std::string name = answer.empty() ? userDirectory() + kDefaultOutputFile : answer;
  bool exists = env.files.fileExists(name);
  std::string refusal = outputFileRefusal(name, answer.empty());
  if (!refusal.empty()) {
    alertUntilKey(refusal + ".  Hit any key to continue.");
    return Step::OutputMenu;
  }
  if (exists) {
    writeAt(screen, kPromptRow, 15, shownPath(name) + " already exists.  Overwrite it? (Y/N) ");
    std::uint16_t key = console::waitKey(screen);
    screen.setColours(normalColours);
    blankRow(screen, kPromptRow);
    if (key != 'Y' && key != 'y') {
      if (settings.outputFileName.empty()) {
        // Without an earlier output file there is nothing to write to.
        alertUntilKey("No output file chosen.  Hit any key to continue.");
        return Step::OutputMenu;
      }
      settings.destination = OutputDestination::File;
      return Step::IdentifyMenu;
    }
    // Emptied in place rather than deleted: a name that is gone may be
    // found again as another file that differs from it only in case.
    host::OpenResult emptied =
        env.files.openForWriting(name, host::WriteMode::Truncate, host::LinkPolicy::Follow);
    host::Status status = emptied.status.ok ? emptied.file->close() : emptied.status;
    if (!status.ok) {
      alertUntilKey(status.message + ".  Hit any key to continue.");
      return Step::OutputMenu;
    }
  }
  settings.outputFileName = name;
  settings.destination = OutputDestination::File;
  return Step::IdentifyMenu;
}

// What the reports read: the database, its configuration and the RIN lists
// (the default one and the one read last).
std::vector<std::string> InteractiveRun::inputFiles() const {
  inputs::RunReads reads;
  reads.databaseDirectory = settings.databaseDir;
  reads.gedcomFile = gedcomFile;
  reads.rinLists = {userDirectory() + kDefaultRinList, rinList};
  return inputs::runInputFiles(env.files, reads);
}

// Why `name` cannot be the output file, or "": it is a directory, its
// directory or drive is not there, it is one of the files the program reads
// (or would read once written), or, for the default name, a symbolic link
// planted in the database directory (which would send the report
// elsewhere). The check opens the default file for appending, so it also
// finds one that cannot be written; it never changes what the file holds.
std::string InteractiveRun::outputFileRefusal(const std::string& name, bool isDefault) {
  if (env.files.directoryExists(name)) return name + " is a directory, not a file";
  std::optional<std::string> place = env.files.hostPath(name);
  if (!place) return name + ": no such drive";
  std::size_t slash = place->find_last_of('/');
  if (slash != std::string::npos && !env.files.directoryExists(place->substr(0, slash + 1))) {
    return name + ": no such directory";
  }
  std::string why = inputs::inputRefusal(env.files, name, name, inputFiles());
  if (!why.empty()) return why;
  if (!isDefault) return "";
  host::OpenResult opened =
      env.files.openForWriting(name, host::WriteMode::Append, host::LinkPolicy::RefuseSymlink);
  host::Status status = opened.status.ok ? opened.file->close() : opened.status;
  return status.ok ? "" : status.message;
}

// The printer of the database directory, made once and kept; never one
// that writes into a file the program reads.
bool InteractiveRun::readyPrinter() {
  if (printer && printerDirectory == userDirectory()) return true;
  console::PrinterResult made = env.printerFor(userDirectory());
  if (!made.status.ok) {
    alertUntilKey("No printer: " + made.status.message + ".  Hit any key.");
    return false;
  }
  std::string destination = made.printer->destinationName();
  std::string why = inputs::inputRefusal(env.files, destination, destination, inputFiles());
  if (!why.empty()) {
    alertUntilKey("No printer: " + why + ".  Hit any key.");
    return false;
  }
  printer = std::move(made.printer);
  printerDirectory = userDirectory();
  return true;
}

Step InteractiveRun::identifyMenu() {
  settings.lineCount = 0;
  std::optional<std::int16_t> choice =
      menu(kIdentifyTitle,
           {"1.  Know RIN", "2.  Do not know RIN", "3.  File input", "4.  Change output",
            "0.  Return to System"},
           10, 34);
  if (!choice) return Step::End;
  switch (*choice) {
    case 1:
      return knowRin();
    case 2:
      return doNotKnowRin();
    case 3:
      return fileInput();
    case 5:
      return Step::End;
    default:  // "4.  Change output", and Esc
      return Step::OutputMenu;
  }
}

Step InteractiveRun::knowRin() {
  screen.setColours(normalColours);
  writeAt(screen, 17, 33, "Which RIN");
  std::int32_t rin = screen.readNumber();
  if (rin < 1 || rin > settings.individualCount) {
    screen.setColours(alertColours);
    writeAt(screen, kPromptRow, 15,
            "RINs must be between 1 and" + text::standardNumberForm(settings.individualCount) +
                ".  Hit <Enter>");
    console::waitKey(screen);
    screen.setColours(normalColours);
    return Step::IdentifyMenu;
  }
  drawSearchForm(screen);
  paf::readIndividual(db, rin, individual);
  showIndividual(screen, db, individual, normalColours);
  screen.setColours(alertColours);
  writeAt(screen, kMessageRow, 1,
          "RIN =" + text::standardNumberForm(rin) + " Is this the individual? (Y/N)");
  screen.setColours(normalColours);
  for (;;) {
    std::uint16_t key = console::waitKey(screen);
    if (key == 'N' || key == 'n') return Step::IdentifyMenu;
    if (key == 'Y' || key == 'y') return runReport(rin) ? Step::AfterReport : Step::End;
  }
}

Step InteractiveRun::doNotKnowRin() {
  std::int32_t rin = searchIndividual(screen, db, normalColours, alertColours);
  if (rin > 0) return runReport(rin) ? Step::AfterReport : Step::End;
  if (rin < 0) return Step::IdentifyMenu;
  // The search's last question stands on this row.
  screen.setColours(normalColours);
  blankRow(screen, kMessageRow);
  screen.setColours(alertColours);
  writeAt(screen, kMessageRow, 1, "No match found.  Hit <Enter>");
  console::waitKey(screen);
  screen.setColours(normalColours);
  writeAt(screen, kMessageRow, 1, text::blanks(29));
  return Step::IdentifyMenu;
}

// One report per RIN of a list file in the database directory, read as the
// reports go (a list of any length costs the memory of one piece); entries
// that are not RINs of this database are skipped and counted.
Step InteractiveRun::fileInput() {
  std::string answer = hostPathOf(promptLine(15, "Location and name of input file: "));
  std::string name = answer.empty() ? kDefaultRinList : answer;
  std::string path = userDirectory() + name;
  std::string refusal = rinListRefusal(path);
  if (!refusal.empty()) {
    alertUntilKey(refusal + ".  Hit any key to continue.");
    return Step::IdentifyMenu;
  }
  host::OpenInputResult opened = env.files.fileExists(path)
                                     ? env.files.openForReading(path)
                                     : host::OpenInputResult{host::Status::notFound(path), nullptr};
  if (!opened.status.ok) {
    std::string why = opened.status.kind == host::StatusKind::NotFound
                          ? shownPath(name) + " doesn't exists"
                          : shownPath(opened.status.message);
    writeAt(screen, kPromptRow, 15, why + ".  Hit any key to continue.");
    console::waitKey(screen);
    screen.setColours(normalColours);
    blankRow(screen, kPromptRow);
    return Step::IdentifyMenu;
  }
  rinList = path;
  inputs::RinListReader reader(std::move(opened.file));
  inputs::RinEntry entry;
  std::int64_t skipped = 0;
  while (reader.next(entry)) {
    if (!entry.isNumber || entry.number < 1 || entry.number > settings.individualCount) {
      ++skipped;
      continue;
    }
    if (!runReport(static_cast<std::int32_t>(entry.number))) return Step::End;
    if (env.interruption != nullptr && env.interruption() != 0) break;
  }
  if (!reader.status().ok) notes.push_back("Stopped reading: " + reader.status().message);
  if (skipped == 1) {
    notes.push_back("Skipped 1 entry of " + name + ": not a RIN from 1 to" +
                    text::standardNumberForm(settings.individualCount));
  } else if (skipped > 1) {
    notes.push_back("Skipped" + text::standardNumberForm(skipped) + "entries of " + name +
                    ": not RINs from 1 to" + text::standardNumberForm(settings.individualCount));
  }
  return Step::AfterReport;
}

// Why the list at `path` cannot be read for reports, or "": the reports
// would write into it (the output file, or the printer's file).
std::string InteractiveRun::rinListRefusal(const std::string& path) {
  std::vector<std::string> written;
  if (settings.destination == OutputDestination::File) written.push_back(settings.outputFileName);
  if (settings.destination == OutputDestination::Printer && printer) {
    written.push_back(printer->destinationName());
  }
  for (const std::string& destination : written) {
    if (!inputs::inputWrittenBy(env.files, destination, {path}).empty()) {
      return path + " is the same file as " + destination + ", where the reports are written";
    }
  }
  return "";
}

// False when the report ended the program (the index could not be built).
bool InteractiveRun::runReport(std::int32_t rin) {
  if (settings.destination == OutputDestination::Printer && !printer) {
    settings.destination = OutputDestination::Screen;
  }
  report::TextReport text(db, screen, printer.get(), env.files, settings, {},
                          env.reportOptions.words);
  report::ReportEnvironment reportEnv{text, arrays, env.today(), env.interruption,
                                      env.reportOptions};
  report::ReportOutcome outcome = report::ReportRelatives(reportEnv, db, rin, individual, marriage,
                                                          settings, indexEntry, indexArray);
  if (outcome.end == report::ReportEnd::EndProgram) {
    failure = ProgramEnd{1, outcome.message};
    return false;
  }
  // A report stopped by a key sent what it had; one that failed may have
  // sent nothing.
  printed = printed || outcome.end == report::ReportEnd::Completed ||
            outcome.end == report::ReportEnd::Aborted;
  return true;
}

// The notes of the reports just run on the rows above row 24 (where the
// printer's output went, what a RIN list held that was skipped), then
// "Hit <Enter>". The report's last lines scroll up out of the notes' way.
Step InteractiveRun::afterReport() {
  if (settings.destination == OutputDestination::Printer && printer && printed) {
    notes.push_back("Printer output went to " + printer->destinationName() + ".");
  }
  printed = false;
  int firstRow = std::max(24 - static_cast<int>(notes.size()), 1);
  int lastReportRow = screen.cursorColumn() > 1 ? screen.cursorRow() : screen.cursorRow() - 1;
  for (int row = lastReportRow; row >= firstRow; --row) {
    screen.moveTo(24, 1);
    screen.writeLine("");
  }
  screen.setColours(alertColours);
  int row = firstRow;
  for (const std::string& note : notes) {
    std::string shown = shownPath(note).substr(0, 80);
    shown.resize(80, ' ');
    writeAt(screen, row++, 1, shown);
  }
  notes.clear();
  writeAt(screen, 24, 35, "Hit <Enter>");
  console::waitKey(screen);
  screen.setColours(normalColours);
  screen.clearScreen();
  return Step::IdentifyMenu;
}

// The command line's directory, leading blanks dropped: a host path as the
// user spelled it, so that messages show a path the user can type.
std::string commandLineDirectory(const std::string& commandLine) {
  std::size_t first = commandLine.find_first_not_of(' ');
  return first == std::string::npos ? "" : commandLine.substr(first);
}

}  // namespace

std::string menuHelpLine() { return " <Character> \x18 \x19 or \x11\xC4\xD9"; }

void showTitleScreen(console::Console& screen) {
  screen.setColours(kTitleColours);
  std::string shade(80, '\xB2');
  for (int row = 1; row <= 24; ++row) writeAt(screen, row, 1, shade);
  writeAt(screen, 25, 1, text::blanks(80));
  screen.setForeground(14);
  const std::string name = " * Kinfolio * ";
  writeAt(screen, 6, (80 - static_cast<int>(name.size())) / 2, name);
  writeAt(screen, 7, 31, " *     for     * ");
  writeAt(screen, 8, 25, " Personal Ancestral File (tm) ");
  writeAt(screen, 9, 31, " * Version 1.3 * ");
  writeAt(screen, 20, 12, "Personal Ancestral File and PAF are registered trademarks");
  writeAt(screen, 21, 21, "of the Corporation of the President of");
  writeAt(screen, 22, 16, "The Church of Jesus Christ of Latter-Day Saints");
  screen.setColours(kTitleColours);
}

ProgramEnd runProgram(ProgramEnvironment& env, const std::string& commandLine) {
  InteractiveRun driver(env);
  driver.typedDirectory = commandLineDirectory(commandLine);
  Step step = driver.typedDirectory.empty() ? Step::DatabaseMenu : Step::Checking;
  while (step != Step::End) {
    switch (step) {
      case Step::DatabaseMenu:
        step = driver.databaseMenu();
        break;
      case Step::Checking:
        step = driver.checkDirectory();
        break;
      case Step::OutputMenu:
        step = driver.outputMenu();
        break;
      case Step::IdentifyMenu:
        step = driver.identifyMenu();
        break;
      case Step::AfterReport:
        step = driver.afterReport();
        break;
      case Step::End:
        break;
    }
  }
  if (driver.failure) return *driver.failure;
  env.screen.clearScreen();
  return {};
}

}  // namespace flow
