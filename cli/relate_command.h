#pragma once

#include <iosfwd>
#include <string>

#include "console/console.h"
#include "host/file_system.h"
#include "paf/privacy.h"

namespace cli {

// The arguments of `kinfolio relate`.
struct RelateCommandOptions {
  std::string database;  // the database directory
  std::string first;     // RIN of the person whose relative is sought
  std::string second;    // RIN of the relative
  // With a path, the picture of how they are related is written there as
  // an SVG file (kStandardStream: to standard output) in place of the lines.
  std::string svgFile;
  // The same for a small web page holding the picture.
  std::string htmlFile;
  // How they are related as JSON in place of the lines: to standard output,
  // or with `outputFile` to that new file (kStandardStream: standard output).
  bool json = false;
  std::string outputFile;
  // Asked before the picture's file is put in place
  // (host::interruptionSignal); none when not set.
  int (*interruption)() = nullptr;
  paf::Privacy privacy{};  // how the living are shown
};

// Prints how the second person is related to the first, in the words and
// codes of the first person's relationship report: every blood relationship
// nearest first, each with its common ancestors and the path through them,
// or, for people not related by blood, the marriage that links them. Lines go
// to `screen`, messages to `errors`. Returns kExitOk, kExitSomeFailed for a
// RIN that names nobody or a picture that could not be written, kExitUsage
// for a database that cannot be read or a picture's file that is there
// already (it is never overwritten) or is one the database consists of, and
// kExitInterrupted + n when signal n stopped the writing of the picture.
int runRelateCommand(const RelateCommandOptions& options, host::FileSystem& files,
                     console::Console& screen, std::ostream& errors);

}  // namespace cli
