#pragma once

#include <iosfwd>

#include "cli/list_command.h"
#include "paf/database.h"

namespace cli {

// Lists the ancestors of options.endsOfLines with no parent recorded, by
// generation, each with its code and the line that leads to it, then how
// many of each generation's possible ancestors are known; or one JSON
// document {"start", "ends": [...], "generations": [...]}.
//
// Returns 0 when listed (also when no ancestor is recorded, which it says);
// 1 when the RIN is not a person of the database; 2 for a database that
// cannot be read.
int runEndsOfLines(const ListCommandOptions& options, const paf::Database& db, std::ostream& out,
                   std::ostream& errors);

}  // namespace cli
