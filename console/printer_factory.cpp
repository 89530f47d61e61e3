/*
 * Turns a destination string into a FilePrinter or PipePrinter; a refused one gives a failed
 * status and a null printer.
 */
#include "console/printer_factory.h"

#include "console/file_printer.h"
#include "console/pipe_printer.h"
#include "host/dos_path.h"

namespace console {

PrinterResult makePrinter(host::FileSystem& files, const std::string& destination,
                          const std::string& databaseDir) {
  if (destination.empty()) {
    // No directory stays empty, giving a path relative to the current directory; a separator alone
    // would point at the root.
    std::string directory = databaseDir.empty() ? "" : host::withTrailingSeparator(databaseDir);
    return {host::Status::success(),
            std::make_unique<FilePrinter>(files, directory + kDefaultSpoolFile,
                                          host::LinkPolicy::RefuseSymlink)};
  }
  if (destination[0] == '|') {
    std::string command = destination.substr(1);
    // Spaces alone count as no command.
    if (command.find_first_not_of(' ') == std::string::npos) {
      return {host::Status::invalid("no printer command after \"|\""), nullptr};
    }
    return {host::Status::success(), std::make_unique<PipePrinter>(command)};
  }
  return {host::Status::success(), std::make_unique<FilePrinter>(files, destination)};
}

}  // namespace console
