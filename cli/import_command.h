#pragma once

#include <iosfwd>
#include <string>

#include "host/file_system.h"
#include "paf/database_writer.h"

namespace cli {

struct ImportCommandOptions {
  std::string gedcomFile;
  std::string directory;  // the new database's directory
  // Asked between the steps of the import (host::interruptionSignal); none
  // when not set.
  paf::Interruption interruption = nullptr;
};

// `kinfolio import FILE.ged DIR`: the summary on `out`, a failure on
// `errors`. Returns 0 when imported, 1 when the file cannot be imported
// (malformed, past a limit, not writable), 2 for a file that cannot be
// read or a directory that already holds a database, and 128 + n when
// signal n stopped it (nothing is left then).
int runImportCommand(const ImportCommandOptions& options, host::FileSystem& files,
                     std::ostream& out, std::ostream& errors);

}  // namespace cli
