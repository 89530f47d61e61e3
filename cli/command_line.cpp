#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/exit_status.h"
#include "cli/program_message.h"
#include "host/interrupt.h"
#include "host/real_file_system.h"

namespace cli {

std::optional<host::DriveMap> driveMapOf(const GlobalOptions& global, std::ostream& errors) {
  host::DriveMap drives = host::defaultDriveMap();
  // The arguments are applied in order to one map that starts from the defaults; the first bad one
  // discards the whole map.
  for (const std::string& text : global.driveArguments) {
    if (!host::parseDriveMapping(text, drives)) {
      sayToUser(errors, "--drive wants X=DIR, not '" + text + "'");
      return std::nullopt;
    }
  }
  return drives;
}

int runInterruptible(const std::function<int()>& work) {
  host::catchInterruptions();
  int status = work();
  // Tested only once `work` has returned, so its local objects are already destroyed when the
  // signal ends the process.
  if (host::interruptionSignal() != 0) host::endByInterruption();
  return status;
}

void addDatabaseArgument(CLI::App& command, std::string& database) {
  command
      .add_option("DB", database,
                  "The database directory (a host path or a DOS path such as C:\\PAF\\DATA\\),\n"
                  "or a GEDCOM file (.ged), read as a database for the run.")
      ->required();
}

CLI::Option* addFileOption(CLI::App& command, const std::string& name, std::string& file,
                           const std::string& help) {
  return command.add_option(name, file, help)->type_name("FILE");
}

int runOnRealFiles(const GlobalOptions& global,
                   const std::function<int(host::FileSystem& files)>& work) {
  std::optional<host::DriveMap> drives = driveMapOf(global, std::cerr);
  if (!drives) return kExitUsage;
  // `files` lives only for this call, so `work` must not keep a reference to it.
  host::RealFileSystem files(*drives);
  return work(files);
}

int runFileCommand(const GlobalOptions& global, const FileCommandWork& work) {
  return runOnRealFiles(global, [&](host::FileSystem& files) {
    host::catchInterruptions();
    int status = work(files, host::interruptionSignal);
    // Unlike in runInterruptible, a status of kExitOk wins over the signal.
    if (host::interruptionSignal() != 0 && status != kExitOk) host::endByInterruption();
    return status;
  });
}

std::string mistypedCommand(host::FileSystem& files, const std::string& word,
                            const std::string& commandNames) {
  // "C:\PAF" or "tree.ged" stops here as a path, while "reprot" goes on to the disk check.
  if (word.empty() || word[0] == '-' || word.find_first_of("/\\:.") != std::string::npos) {
    return "";
  }
  if (files.directoryExists(word) || files.fileExists(word)) return "";
  return programMessage("'" + word + "' is not a command (" + commandNames +
                        ") nor a database directory\nRun 'kinfolio --help' for more information.");
}

}  // namespace cli
