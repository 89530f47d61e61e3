/*
 * Sets up and runs the interactive program, for a command line that names no command.
 * addInteractiveProgram binds the options to one shared ProgramArguments and returns a callable,
 * which may run only once the parser has filled the arguments in. The callable passes them to
 * runInteractive, which prepares the drive map, the files and the screen in that order, then hands
 * them to flow::runProgram and returns its status. A refusal before that point returns kExitUsage.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/living_options.h"
#include "cli/program_message.h"
#include "cli/report_command.h"
#include "console/printer_factory.h"
#include "console/terminal_console.h"
#include "flow/program_driver.h"
#include "host/clock.h"
#include "host/interrupt.h"
#include "host/real_file_system.h"

namespace cli {
namespace {

constexpr const char* kNoTerminal =
    "the interactive program needs a terminal (standard input and output).\n"
    "Without one, use 'kinfolio report DB RIN...' for reports or 'kinfolio search DB ...'\n"
    "to find a RIN; 'kinfolio --help' lists the commands.";

// What the parser fills in for the interactive program.
struct ProgramArguments {
  std::string database;
  std::string printerDestination;
  report::ReportOptions reportOptions;
  LivingArguments living;
};

int runInteractive(const ProgramArguments& arguments, const GlobalOptions& global) {
  std::optional<host::DriveMap> drives = driveMapOf(global, std::cerr);
  if (!drives) return kExitUsage;
  host::RealFileSystem files(*drives);
  // A word that is not a command is parsed as DB, so a misspelt command arrives here as a database
  // path. Testing for it before the terminal reports the typing mistake even when output is
  // redirected.
  std::string mistyped = mistypedCommand(files, arguments.database, commandNames());
  if (!mistyped.empty()) {
    std::cerr << mistyped;
    return kExitUsage;
  }
  if (!console::standardStreamsAreTerminal()) {
    sayToUser(std::cerr, kNoTerminal);
    return kExitUsage;
  }
  std::string error;
  std::unique_ptr<console::TerminalConsole> screen =
      console::TerminalConsole::open({stdin, stdout, programMessage}, error);
  if (!screen) {
    sayToUser(std::cerr, error);
    sayToUser(std::cerr, kNoTerminal);
    return kExitUsage;
  }
  // The printer is made through a callback because its default place depends on a database
  // directory that may be chosen only in the menu. The callback refers to `files` and `arguments`,
  // so both must outlive runProgram.
  flow::ProgramEnvironment env{*screen,
                               files,
                               [&files, &arguments](const std::string& databaseDir) {
                                 return console::makePrinter(files, arguments.printerDestination,
                                                             databaseDir);
                               },
                               [] { return host::today(); },
                               host::interruptionSignal,
                               arguments.reportOptions,
                               privacyOf(arguments.living)};
  flow::ProgramEnd end = flow::runProgram(env, arguments.database);
  // The screen is closed before the message is written, so that the message does not land on a
  // terminal the console still holds.
  screen->close();
  if (end.status != 0) sayToUser(std::cerr, end.message);
  return end.status;
}

}  // namespace

CommandRun addInteractiveProgram(CLI::App& app) {
  // The options below keep references to these fields, so the struct must stay alive and in place
  // until parsing is over; the returned callable shares ownership of it.
  auto arguments = std::make_shared<ProgramArguments>();
  app.add_option("DB", arguments->database,
                 "Without a command: the interactive program, on the database directory\n"
                 "or GEDCOM file (.ged) DB when given (else its database menu asks where\n"
                 "the database is).");
  app.add_option("--printer", arguments->printerDestination,
                 "Where the interactive program's printer output goes: a file or device\n"
                 "path, or |COMMAND (default: PRINTER.PRN in the database directory).")
      ->type_name("DEST");
  app.add_flag("--half", arguments->reportOptions.half,
               "Without a command: every report of the interactive program also lists\n"
               "half relatives, as kinfolio report --half does.");
  app.add_flag("--spouses", arguments->reportOptions.spouses,
               "Without a command: every report also lists the spouses of the people\n"
               "listed, as kinfolio report --spouses does.");
  addLivingOptions(app, arguments->living);
  return [arguments](const GlobalOptions& global) { return runInteractive(*arguments, global); };
}

}  // namespace cli
