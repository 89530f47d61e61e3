#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/file_system.h"
#include "paf/database.h"

namespace cli {

enum class ListOrder { Rin, Name, Birth };

// The options of `kinfolio list`.
struct ListCommandOptions {
  std::string database;
  std::string sort = "rin";  // "rin", "name" or "birth"
  bool noParents = false;    // only people with no parents recorded
  bool living = false;       // only people who count as living
  bool json = false;
  int thisYear = 0;  // the year the living are counted in
  // With a RIN: the ends of lines among that person's ancestors instead of
  // everyone (runEndsOfLines).
  std::string endsOfLines;
};

// Everyone to list, in order: every individual that is not deleted, with
// the filters asked for. By name: in the order of the index of names (the
// index form's bytes), by birth: by the birth date (the christening date
// standing in), people with neither year last; ties in RIN order.
std::vector<std::int32_t> listedPeople(const paf::Database& db, const ListCommandOptions& options,
                                       ListOrder order);

// Lists everyone, one report line each (as `find` prints them), or one JSON
// document {"people": [PERSON, ...]}.
//
// Returns 0 when someone was listed; 1 when nobody was (told on `errors`);
// 2 for a bad --sort and a database that cannot be read.
int runListCommand(const ListCommandOptions& options, host::FileSystem& files, std::ostream& out,
                   std::ostream& errors);

}  // namespace cli
