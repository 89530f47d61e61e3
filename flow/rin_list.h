#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "paf/database.h"

namespace flow {

// One entry of a RIN list: the number, or the text that was not one.
struct RinEntry {
  bool isNumber = false;
  std::int64_t number = 0;
  std::string text;  // as written, for messages
};

// A RIN list file's bytes: whole numbers separated by line ends, blanks or
// commas. Empty entries (blank lines, doubled separators, a last line of
// blanks without a line end) are skipped: they name no individual.
std::vector<RinEntry> parseRinList(std::string_view bytes);

// One RIN given as text (a command-line argument): digits with an optional
// sign, nothing else.
RinEntry parseRin(std::string_view text);

// Why an entry cannot be a starting individual of `db` ("'x' is not a RIN",
// "RIN 900 is not in the database (RINs must be between 1 and 120)", "RIN 7
// is a deleted record"), or "" when it can.
std::string rinRefusal(const RinEntry& entry, const paf::Database& db);

}  // namespace flow
