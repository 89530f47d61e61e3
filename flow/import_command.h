#pragma once

#include <iosfwd>
#include <string>

#include "host/file_system.h"

namespace flow {

struct ImportCommandOptions {
  std::string gedcomFile;
  std::string directory;  // the new database's directory
};

// `kinfolio import FILE.ged DIR`: the summary on `out`, a failure on
// `errors`. Returns 0 when imported, 1 when the file cannot be imported
// (malformed, past a limit, not writable) and 2 for a file that cannot be
// read or a directory that already holds a database.
int runImportCommand(const ImportCommandOptions& options, host::FileSystem& files,
                     std::ostream& out, std::ostream& errors);

}  // namespace flow
