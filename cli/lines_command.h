#pragma once

#include <iosfwd>
#include <string>

#include "host/file_system.h"
#include "paf/privacy.h"

namespace cli {

// The options of `kinfolio lines`, as given.
struct LinesCommandOptions {
  std::string database;
  std::string rin;
  bool sharing = false;  // who shares the Y chromosome and the mitochondrial DNA
  bool json = false;
  paf::Privacy privacy{};  // how the living are shown
};

// Prints the father's line and the mother's line of the person, each person
// as the report prints one, with the report's code for him or her; with
// `sharing`, after them the men who descend from the earliest man of the
// father's line through men, and the people who descend from the earliest
// woman of the mother's line through women. With `json`, one JSON document.
//
// Returns 0 when printed; 1 when the RIN is not a person of the database;
// 2 for a database that cannot be read.
int runLinesCommand(const LinesCommandOptions& options, host::FileSystem& files, std::ostream& out,
                    std::ostream& errors);

}  // namespace cli
