#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "host/dos_path.h"
#include "host/file_system.h"

namespace CLI {
class App;
}

namespace cli {

// What every command shares: the options given before or after the
// subcommand's name.
struct GlobalOptions {
  std::vector<std::string> driveArguments;  // "X=DIR", as given
};

// The drive map of --drive (C: is the home directory unless mapped);
// nullopt, after a message on `errors`, when an argument is not X=DIR.
std::optional<host::DriveMap> driveMapOf(const GlobalOptions& global, std::ostream& errors);

// When `word` (the first word after the options) names nothing on disk and
// has no path in it, it was most likely meant as one of the commands: the
// message saying so, else "".
std::string mistypedCommand(host::FileSystem& files, const std::string& word,
                            const std::string& commandNames);

// A subcommand's work once the command line is parsed; returns the exit status.
using CommandRun = std::function<int(const GlobalOptions&)>;

// Adds the subcommand `name` with its one-line summary and the text shown
// after its options; the global options may also follow its name.
CLI::App* addSubcommand(CLI::App& app, const std::string& name, const std::string& summary,
                        const std::string& footer);

// The required DB argument of a command that reads a database directory.
void addDatabaseArgument(CLI::App& command, std::string& database);

// A command's work on the real file system; `interruption` is what it asks
// whether the user has interrupted it.
using FileCommandWork = std::function<int(host::FileSystem& files, int (*interruption)())>;

// Runs `work` on the real file system of the global options' drive map with
// interruptions caught; a run that failed once interrupted ends the process
// by the signal (a run that finished anyway keeps its status).
int runFileCommand(const GlobalOptions& global, const FileCommandWork& work);

// Runs `work` with interruptions caught (host/interrupt.h): Ctrl-C, SIGTERM or
// SIGHUP meanwhile stops it at its next check, and the process then ends by
// the signal once the temporary directories it made (a .ged file's private
// database) are removed. Otherwise returns what `work` returns.
int runInterruptible(const std::function<int()>& work);

// Each command adds its subcommand (with its options) to the parser and
// returns what runs it when it is the one chosen. One function per command,
// in the command's own file.
CommandRun addReportCommand(CLI::App& app);
CommandRun addSearchCommand(CLI::App& app);
CommandRun addFindCommand(CLI::App& app);
CommandRun addRelateCommand(CLI::App& app);
CommandRun addCheckCommand(CLI::App& app);
CommandRun addListCommand(CLI::App& app);
CommandRun addImportCommand(CLI::App& app);
CommandRun addExportCommand(CLI::App& app);

// The interactive program, run when no subcommand is given: adds its DB
// argument and --printer to the main parser.
CommandRun addInteractiveProgram(CLI::App& app);

}  // namespace cli
