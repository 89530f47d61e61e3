#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/file_system.h"
#include "host/status.h"

#include "paf/database.h"

namespace inputs {

// One entry of a RIN list: the number, or the text that was not one.
struct RinEntry {
  bool isNumber = false;
  std::int64_t number = 0;
  std::string text;  // as written (cut short when very long), for messages
};

// A RIN list file's bytes: whole numbers separated by line ends, blanks or
// commas. Empty entries (blank lines, doubled separators, a last line of
// blanks without a line end) are skipped: they name no individual.
std::vector<RinEntry> parseRinList(std::string_view bytes);

// One RIN given as text (a command-line argument): digits with an optional
// sign, nothing else.
RinEntry parseRin(std::string_view text);

// Reads a RIN list file entry by entry, a piece of the file at a time, so a
// list of any length costs the memory of one piece and one entry. An entry
// longer than any number keeps only its first characters for messages.
class RinListReader {
 public:
  explicit RinListReader(std::unique_ptr<host::InputFile> file);
  // The next entry; false at the end of the file or when it cannot be read
  // further (see status()).
  bool next(RinEntry& entry);
  const host::Status& status() const { return status_; }

 private:
  bool refill();

  std::unique_ptr<host::InputFile> file_;
  std::string piece_;
  std::size_t position_ = 0;
  bool atEnd_ = false;
  host::Status status_;
};

// Why an entry cannot be a starting individual of `db` ("'x' is not a RIN",
// "RIN 900 is not in the database (RINs must be between 1 and 120)", "RIN 7
// is a deleted record"), or "" when it can.
std::string rinRefusal(const RinEntry& entry, const paf::Database& db);

}  // namespace inputs
