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
class Option;
}  // namespace CLI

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

// The required DB argument of a command that reads a database directory.
void addDatabaseArgument(CLI::App& command, std::string& database);

// An option `name` of `command` whose value is a FILE, stored in `file`.
CLI::Option* addFileOption(CLI::App& command, const std::string& name, std::string& file,
                           const std::string& help);

// Runs `work` on the real file system with the drive map of the global
// options; the usage status, after a message, when a --drive is not X=DIR.
int runOnRealFiles(const GlobalOptions& global,
                   const std::function<int(host::FileSystem& files)>& work);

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

// The interactive program, run when no subcommand is given: adds its DB
// argument and --printer to the main parser.
CommandRun addInteractiveProgram(CLI::App& app);

}  // namespace cli
