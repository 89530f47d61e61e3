#include "paf/name_table.h"

#include <algorithm>

namespace paf {

namespace {

constexpr int kTextOffset = 2;
constexpr int kRightLinkOffset = 19;

char upperCaseByte(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The 21 bytes of name record `number`, or nullptr when NAME2.DAT does not
// hold them: number 0, a negative number (a stored word of 32768 or more)
// and a number beyond the end of the file all read as no name.
const char* nameRecord(const Database& db, std::int32_t number) {
  if (number < 1 || number > namesInFile(db)) return nullptr;
  return db.names.data() + static_cast<std::size_t>(number) * kNameRecordSize;
}

// The stored text as it is, trailing blanks kept: from offset 2 up to the
// first zero byte in the rest of the record. A text filling its 17 bytes runs
// on into the right link's bytes; with no zero byte at all it is empty.
std::string_view storedText(const char* record) {
  std::string_view rest(record + kTextOffset, kNameRecordSize - kTextOffset);
  std::size_t end = rest.find('\0');
  if (end == std::string_view::npos) return {};
  return rest.substr(0, end);
}

std::string_view withoutTrailingBlanks(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{}
                                       : text.substr(0, end + 1);
}

std::string_view trimmedName(const Database& db, std::int32_t number) {
  const char* record = nameRecord(db, number);
  return record ? withoutTrailingBlanks(storedText(record)) : std::string_view{};
}

// Compares the typed key (already upper-cased) with a stored text upper-cased
// on the fly: bytes as unsigned values, a proper prefix first.
int compareWithStored(std::string_view wanted, std::string_view stored) {
  std::size_t common = std::min(wanted.size(), stored.size());
  for (std::size_t i = 0; i < common; ++i) {
    auto a = static_cast<unsigned char>(wanted[i]);
    auto b = static_cast<unsigned char>(upperCaseByte(stored[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  if (wanted.size() == stored.size()) return 0;
  return wanted.size() < stored.size() ? -1 : 1;
}

void appendUpper(std::string& out, std::string_view text) {
  for (char c : text) out.push_back(upperCaseByte(c));
}

void appendWithBlank(std::string& out, std::string_view text) {
  if (text.empty()) return;
  out.push_back(' ');
  out.append(text);
}

void appendTitle(std::string& out, const Database& db,
                 const IndividualRecord& person) {
  // The title is tested by its number, so a title whose text is empty still
  // adds its blank; the final trim takes it away again.
  if (person.title != 0) {
    out.push_back(' ');
    out.append(trimmedName(db, person.title));
  }
}

void removeTrailingBlanks(std::string& text) {
  text.resize(withoutTrailingBlanks(text).size());
}

constexpr std::string_view kNotFoundMessage =
    "Name not found in NAME2.DAT.  Hit <Enter>";
constexpr int kMessageRow = 23;

void tellNotFound(console::Console& screen) {
  screen.moveTo(kMessageRow, 1);
  screen.write(kNotFoundMessage);
  // Any key continues, not only Enter.
  while (screen.readKeyText(true).empty()) {
  }
  screen.moveTo(kMessageRow, 1);
  screen.write(std::string(60, ' '));
}

}  // namespace

std::string upperCaseAscii(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendUpper(out, text);
  return out;
}

std::string nameText(const Database& db, std::int32_t number) {
  return std::string(trimmedName(db, number));
}

// A damaged tree ends the search as not found: a link that names no record,
// or more steps than the file has records (which only a cycle can take).
std::int32_t findName(const Database& db, console::Console& screen,
                      std::string_view typed) {
  std::string wanted = upperCaseAscii(typed);
  std::int32_t records = namesInFile(db);
  std::int32_t node = 1;
  for (std::int32_t steps = 0; node != 0 && steps < records; ++steps) {
    const char* record = nameRecord(db, node);
    if (record == nullptr) break;
    int order = compareWithStored(wanted, storedText(record));
    if (order == 0) return node;
    auto link = reinterpret_cast<const unsigned char*>(
        record + (order < 0 ? 0 : kRightLinkOffset));
    node = decodeWord(link);
  }
  tellNotFound(screen);
  return 0;
}

std::string displayName(const Database& db, const IndividualRecord& person) {
  std::string_view given1 = trimmedName(db, person.given1);
  std::string_view given2 = trimmedName(db, person.given2);
  std::string_view given3 = trimmedName(db, person.given3);
  std::string_view surname = trimmedName(db, person.surname);

  std::string s;
  s.reserve(80);
  // Sixteen underscores and a blank stand for a missing first given name.
  s.append(given1.empty() ? std::string_view("________________") : given1);
  appendWithBlank(s, given2);
  appendWithBlank(s, given3);
  s.push_back(' ');
  appendUpper(s, surname);
  appendTitle(s, db, person);
  removeTrailingBlanks(s);
  return s;
}

std::string indexName(const Database& db, const IndividualRecord& person) {
  std::string s;
  s.reserve(80);
  appendUpper(s, trimmedName(db, person.surname));
  s.push_back(',');
  appendWithBlank(s, trimmedName(db, person.given1));
  appendWithBlank(s, trimmedName(db, person.given2));
  appendWithBlank(s, trimmedName(db, person.given3));
  appendTitle(s, db, person);
  removeTrailingBlanks(s);
  return s;
}

}  // namespace paf
