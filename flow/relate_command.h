#pragma once

#include <iosfwd>
#include <string>

#include "console/console.h"
#include "host/file_system.h"
#include "paf/privacy.h"

namespace flow {

// The arguments of `kinfolio relate`.
struct RelateCommandOptions {
  std::string database;  // the database directory
  std::string first;     // RIN of the person whose relative is sought
  std::string second;    // RIN of the relative
  paf::Privacy privacy{};  // how the living are shown
};

// Prints how the second person is related to the first, in the words and
// codes of the first person's relationship report: every blood relationship
// nearest first, each with its common ancestors and the path through them,
// or, for people not related by blood, the marriage that links them. Lines go
// to `screen`, messages to `errors`. Returns kExitOk, kExitSomeFailed for a
// RIN that names nobody, or kExitUsage for a database that cannot be read.
int runRelateCommand(const RelateCommandOptions& options, host::FileSystem& files,
                     console::Console& screen, std::ostream& errors);

}  // namespace flow
