#pragma once

#include <iosfwd>
#include <string>

#include "host/file_system.h"

namespace cli {

// The options of `kinfolio check`.
struct CheckCommandOptions {
  std::string database;
  bool json = false;
};

// Lists what is wrong with the database, grouped by kind with a count for
// each, one line per damaged record, and a closing summary; with `json` one
// JSON document instead. Reads only.
//
// Returns 0 when nothing is wrong, 1 when something is, 2 when the database
// cannot be read (told on `errors`).
int runCheckCommand(const CheckCommandOptions& options, host::FileSystem& files, std::ostream& out,
                    std::ostream& errors);

}  // namespace cli
