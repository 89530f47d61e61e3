/*
 * Parses RINs, given singly or as a list, and words the refusal of one that cannot be used.
 * parseRinList cuts the text at separators and hands each piece to parseRin, whose entry
 * rinRefusal then holds against the database.
 */
#include "flow/rin_list.h"

namespace flow {
namespace {

bool isSeparator(char c) {
  return c == ' ' || c == ',' || c == '\r' || c == '\n' || c == '\t';
}

}  // namespace

RinEntry parseRin(std::string_view text) {
  RinEntry entry;
  entry.text = std::string(text);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Rejects a lone sign as well as more than 12 digits. The limit keeps `value` below 10^12, so
  // the sum cannot overflow 64 bits.
  if (i == text.size() || text.size() - i > 12) return entry;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return entry;
    value = value * 10 + (text[i] - '0');
  }
  entry.isNumber = true;
  entry.number = negative ? -value : value;
  return entry;
}

std::vector<RinEntry> parseRinList(std::string_view bytes) {
  std::vector<RinEntry> entries;
  size_t pos = 0;
  while (pos < bytes.size()) {
    while (pos < bytes.size() && isSeparator(bytes[pos])) ++pos;
    size_t end = pos;
    while (end < bytes.size() && !isSeparator(bytes[end])) ++end;
    if (end > pos) entries.push_back(parseRin(bytes.substr(pos, end - pos)));
    pos = end;
  }
  return entries;
}

std::string rinRefusal(const RinEntry& entry, const paf::Database& db) {
  if (!entry.isNumber) return "'" + entry.text + "' is not a RIN";
  // Zero and negative numbers parse as numbers, so judging their range is left to checkRin.
  switch (paf::checkRin(db, entry.number)) {
    case paf::RinCheck::Usable:
      return "";
    case paf::RinCheck::OutOfRange:
      return "RIN " + entry.text + " is not in the database (RINs must be between 1 and " +
             std::to_string(paf::usableIndividualCount(db)) + ")";
    case paf::RinCheck::Deleted:
      return "RIN " + entry.text + " is a deleted record";
  }
  return "";
}

}  // namespace flow
