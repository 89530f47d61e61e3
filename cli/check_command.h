#pragma once

#include <iosfwd>
#include <string>

#include "host/file_system.h"
#include "paf/plausibility.h"
#include "paf/privacy.h"

namespace cli {

// The options of `kinfolio check`.
struct CheckCommandOptions {
  std::string database;
  bool json = false;
  paf::Privacy privacy{};  // how much of the living the problems show
  // Where facts start to look wrong; limits.thisYear 0 leaves out "born
  // over maxAge years ago, no death".
  paf::PlausibilityLimits limits;
};

// Lists what is wrong with the database, grouped by kind with a count for
// each, one line per damaged record, and a closing summary; then, when
// there are any, the facts that look wrong though the files are sound
// (paf/plausibility.h), the same way, found in what the privacy shows.
// With `json` one JSON document instead; the living as `privacy` says
// (paf::checkDatabase). Reads only.
//
// Returns 0 when the files are sound (doubtful facts or not), 1 when
// something is damaged, 2 when the database cannot be read (told on
// `errors`).
int runCheckCommand(const CheckCommandOptions& options, host::FileSystem& files, std::ostream& out,
                    std::ostream& errors);

}  // namespace cli
