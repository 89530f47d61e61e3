#pragma once

#include <iosfwd>
#include <string>

#include "host/file_system.h"
#include "paf/privacy.h"

namespace cli {

// The options of `kinfolio check`.
struct CheckCommandOptions {
  std::string database;
  bool json = false;
  paf::Privacy privacy{};  // how much of the living the problems show
};

// Lists what is wrong with the database, grouped by kind with a count for
// each, one line per damaged record, and a closing summary; with `json` one
// JSON document instead; the living as `privacy` says (paf::checkDatabase).
// Reads only.
//
// Returns 0 when nothing is wrong, 1 when something is, 2 when the database
// cannot be read (told on `errors`).
int runCheckCommand(const CheckCommandOptions& options, host::FileSystem& files, std::ostream& out,
                    std::ostream& errors);

}  // namespace cli
