#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>

#include "host/file_system.h"
#include "paf/privacy.h"
#include "paf/search_criteria.h"

namespace cli {

// The options of `kinfolio search`: the database and one text per field of
// the search form, as given (UTF-8); an unset field is no criterion.
struct SearchCommandOptions {
  std::string database;
  std::array<std::optional<std::string>, paf::kSearchFieldCount> fields;
  paf::Privacy privacy{};  // how the living are shown
};

// The option that stands for a field, without its dashes: "surname",
// "given1", "sex", "birth-date", "birth-place1" ... "burial-place4".
std::string searchOptionName(paf::SearchField field);

// Lists every individual that meets every given field, in RIN order, one
// report line each on `out`, exactly as the search form would find them:
// names and places must be in the name table (the exact text, any case),
// dates are compared as their packed form, Sex is M, F or one character
// that is not a letter. Deleted and damaged records are never listed.
//
// Returns 0 when someone was listed; 1 when nobody matches or a text is not
// in the name table (told on `errors`, naming the option); 2 for no
// criterion, a bad Sex or a database that cannot be read.
int runSearchCommand(const SearchCommandOptions& options, host::FileSystem& files,
                     std::ostream& out, std::ostream& errors);

}  // namespace cli
