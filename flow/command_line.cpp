/*
 * Helpers around the command line: they turn the --drive arguments into a drive map, run a
 * command's work so that an interruption takes effect after it, and word the message for a
 * mistyped command.
 */
#include "flow/command_line.h"

#include <ostream>

#include "host/interrupt.h"

namespace flow {

std::optional<host::DriveMap> driveMapOf(const GlobalOptions& global, std::ostream& errors) {
  host::DriveMap drives = host::defaultDriveMap();
  for (const std::string& text : global.driveArguments) {
    if (!host::parseDriveMapping(text, drives)) {
      errors << "kinfolio: --drive wants X=DIR, not '" << text << "'\n";
      return std::nullopt;
    }
  }
  return drives;
}

int runInterruptible(const std::function<int()>& work) {
  host::catchInterruptions();
  int status = work();
  // Checked only once work() has returned, so its local objects are already destroyed.
  if (host::interruptionSignal() != 0) host::endByInterruption();
  return status;
}

std::string mistypedCommand(host::FileSystem& files, const std::string& word,
                            const std::string& commandNames) {
  // An empty result means "not a mistyped command". "reprot" goes on to the disk check; "-x" or
  // "C:\PAF" does not.
  if (word.empty() || word[0] == '-' || word.find_first_of("/\\:.") != std::string::npos) {
    return "";
  }
  if (files.directoryExists(word) || files.fileExists(word)) return "";
  return "kinfolio: '" + word + "' is not a command (" + commandNames +
         ") nor a database directory\nRun 'kinfolio --help' for more information.\n";
}

}  // namespace flow
