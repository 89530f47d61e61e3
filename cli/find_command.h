#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "host/file_system.h"
#include "paf/privacy.h"
#include "paf/word_search.h"

namespace cli {

// The options of `kinfolio find`, as given (UTF-8).
struct FindCommandOptions {
  std::string database;
  std::vector<std::string> words;
  std::string born;        // "", "YEAR" or "FROM-TO"
  std::string sex;         // "", "M" or "F" in either case
  paf::Privacy privacy{};  // how the living are shown
};

// The years of --born: "1850" or "1840-1860" (both included); nullopt for
// anything else, or a range that ends before it starts.
std::optional<paf::WordQuery> bornYears(const std::string& text);

// Lists every individual whose names hold every word (ignoring case and
// accents, each word whole or as the start of a name word), best matches
// first, one report line each on `out`.
//
// Returns 0 when someone was found; 1 when nobody was (told on `errors`); 2
// for no word, a bad --born or --sex, or a database that cannot be read.
int runFindCommand(const FindCommandOptions& options, host::FileSystem& files, std::ostream& out,
                   std::ostream& errors);

}  // namespace cli
