#include "paf/name_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "paf/name_index.h"
#include "text/text.h"

namespace paf {

namespace {

// The text area and the right link after it: all the bytes a text may span.
constexpr std::size_t kTextArea = kNameRecordSize - kNameTextOffset;

// The 21 bytes of name record `number`, or nullptr when NAME2.DAT does not
// hold them: number 0, a negative number (a stored word of 32768 or more)
// and a number beyond the end of the file all read as no name.
const char* nameRecord(const Database& db, std::int32_t number) {
  if (number < 1 || number > namesInFile(db)) return nullptr;
  return db.names.data() + static_cast<std::size_t>(number) * kNameRecordSize;
}

// The stored text as it is, trailing blanks kept: from offset 2 up to the
// first zero byte of the 17-byte text area, or the whole area.
std::string_view storedText(const char* record) {
  return {record + kNameTextOffset, storedTextLength(record + kNameTextOffset)};
}

// A name as the forms use it: a 19-byte area that starts with its text, and
// the length of the text with trailing blanks removed.
struct NameSpan {
  const char* area;
  std::size_t length;
};

// Nineteen zero bytes: the area of every number that names no record.
constexpr char kNoText[kTextArea] = {};

// Reads names through the snapshot's name index with one test per name:
// number 0 has length 0 in the index, and a negative number turns into a
// large unsigned one that fails the test like a number beyond the file.
class NameReader {
 public:
  explicit NameReader(const Database& db)
      : names_(db.names.data()),
        upperCased_(db.nameIndex.upperCased.data()),
        lengths_(db.nameIndex.lengths.data()),
        count_(db.nameIndex.lengths.size()) {}

  NameSpan operator()(std::int32_t number) const { return read(names_, number); }
  // The same text with a to z upper-cased.
  NameSpan upper(std::int32_t number) const { return read(upperCased_, number); }

 private:
  NameSpan read(const char* file, std::int32_t number) const {
    auto n = static_cast<std::size_t>(static_cast<std::uint32_t>(number));
    if (n >= count_) return {kNoText, 0};
    return {file + n * kNameRecordSize + kNameTextOffset, lengths_[n]};
  }

  const char* names_;
  const char* upperCased_;
  const std::uint8_t* lengths_;
  std::size_t count_;
};

// Compares the typed key (already upper-cased) with a stored text upper-cased
// on the fly: bytes as unsigned values, a proper prefix first.
int compareWithStored(std::string_view wanted, std::string_view stored) {
  std::size_t common = std::min(wanted.size(), stored.size());
  for (std::size_t i = 0; i < common; ++i) {
    auto a = static_cast<unsigned char>(wanted[i]);
    auto b = static_cast<unsigned char>(text::upperCaseByte(stored[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  if (wanted.size() == stored.size()) return 0;
  return wanted.size() < stored.size() ? -1 : 1;
}

// Name forms are written with whole 19-byte areas: a copy of fixed size is
// cheaper than one of the text's own length, and the bytes after the text
// are overwritten by what follows or cut off at the end. Each step returns
// where the form now ends. Empty names cost no branch.

char* put(char* at, NameSpan name) {
  std::memcpy(at, name.area, kTextArea);
  return at + name.length;
}

// A blank and the name, or nothing for an empty name (given names are tested
// by their text).
char* putWithBlank(char* at, NameSpan name) {
  *at = ' ';
  put(at + 1, name);
  return at + name.length + (name.length != 0);
}

// The title is tested by its number, so a title whose text is empty still
// adds its blank; the final trim takes it away again.
char* putTitle(char* at, std::int32_t number, NameSpan title) {
  *at = ' ';
  put(at + 1, title);
  return at + title.length + (number != 0);
}

// The longest form: five texts of 19 bytes at most, the blanks and comma
// between them, or the sixteen underscores in place of the first given name;
// and room for the last area copied whole.
constexpr std::size_t kFormRoom = 16 + 5 * kTextArea + 5 + kTextArea;

// Appends the form, less its trailing blanks.
void closeForm(std::string& out, const char* start, const char* end) {
  while (end > start && end[-1] == ' ') --end;
  out.append(start, static_cast<std::size_t>(end - start));
}

}  // namespace

std::string_view nameView(const Database& db, std::int32_t number) {
  NameSpan name = NameReader(db)(number);
  return name.length == 0 ? std::string_view{} : std::string_view(name.area, name.length);
}

std::string nameText(const Database& db, std::int32_t number) {
  return std::string(nameView(db, number));
}

// A damaged tree ends the search as not found: a link that names no record,
// or more steps than the file has records (which only a cycle can take).
std::int32_t lookupName(const Database& db, std::string_view typed) {
  std::string wanted = text::upperCaseAscii(typed);
  std::int32_t records = namesInFile(db);
  std::int32_t node = 1;
  for (std::int32_t steps = 0; node != 0 && steps < records; ++steps) {
    const char* record = nameRecord(db, node);
    if (record == nullptr) break;
    int order = compareWithStored(wanted, storedText(record));
    if (order == 0) return node;
    NameLinks links = readNameLinks(db, node);
    node = order < 0 ? links[0] : links[1];
  }
  return 0;
}

// Sixteen underscores stand for a missing first given name.
constexpr char kNoGivenName[kTextArea] = "________________";
constexpr NameSpan kNoGivenNameSpan{kNoGivenName, 16};

PersonNames personNames(const IndividualRecord& person) {
  return {person.surname, person.given1, person.given2, person.given3, person.title};
}

PersonNames personNames(const Database& db, std::int32_t rin) {
  std::array<std::int32_t, 5> n = readNameNumbers(db, rin);
  return {n[0], n[1], n[2], n[3], n[4]};
}

void appendDisplayName(const Database& db, const IndividualRecord& person, std::string& out) {
  appendDisplayName(db, personNames(person), out);
}

void appendIndexName(const Database& db, const IndividualRecord& person, std::string& out) {
  appendIndexName(db, personNames(person), out);
}

void appendDisplayName(const Database& db, const PersonNames& person, std::string& out) {
  if (shownAsPlaceholder(db, person)) [[unlikely]] {
    out += nameView(db, db.placeholderName);
    return;
  }
  NameReader name(db);
  NameSpan given1 = name(person.given1);
  char start[kFormRoom];
  char* at = start;
  at = put(at, given1.length == 0 ? kNoGivenNameSpan : given1);
  at = putWithBlank(at, name(person.given2));
  at = putWithBlank(at, name(person.given3));
  *at++ = ' ';
  at = put(at, name.upper(person.surname));
  at = putTitle(at, person.title, name(person.title));
  closeForm(out, start, at);
}

void appendIndexName(const Database& db, const PersonNames& person, std::string& out) {
  if (shownAsPlaceholder(db, person)) [[unlikely]] {
    out += nameView(db, db.placeholderName);
    return;
  }
  NameReader name(db);
  char start[kFormRoom];
  char* at = start;
  at = put(at, name.upper(person.surname));
  *at++ = ',';
  at = putWithBlank(at, name(person.given1));
  at = putWithBlank(at, name(person.given2));
  at = putWithBlank(at, name(person.given3));
  at = putTitle(at, person.title, name(person.title));
  closeForm(out, start, at);
}

std::string displayName(const Database& db, const IndividualRecord& person) {
  std::string form;
  appendDisplayName(db, person, form);
  return form;
}

std::string indexName(const Database& db, const IndividualRecord& person) {
  std::string form;
  appendIndexName(db, person, form);
  return form;
}

}  // namespace paf
