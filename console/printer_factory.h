#pragma once

#include <memory>
#include <string>

#include "console/printer.h"
#include "host/file_system.h"
#include "host/status.h"

namespace console {

inline constexpr const char* kDefaultSpoolFile = "PRINTER.PRN";

struct PrinterResult {
  host::Status status;
  std::unique_ptr<Printer> printer;  // set when status.ok
};

// The printer the user named on the command line:
// - empty: the file "PRINTER.PRN" in the database directory, never through
//   a symbolic link planted there;
// - "|COMMAND": the shell command, which receives the bytes on its input;
// - anything else: a file or device path, appended to.
// A "|" with no command after it is refused.
PrinterResult makePrinter(host::FileSystem& files, const std::string& destination,
                          const std::string& databaseDir);

}  // namespace console
