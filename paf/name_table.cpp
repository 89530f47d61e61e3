#include "paf/name_table.h"

#include <algorithm>
#include <cstring>

#include "flow/keyboard.h"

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
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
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

// Builds a name form on the stack, so each form costs one allocation of its
// exact size (none when it fits the string's own small buffer). Five texts
// of at most 18 bytes, their blanks and the underscores fit with room left.
class NameForm {
 public:
  void add(std::string_view text) {
    if (text.empty()) return;  // an empty view may carry no pointer at all
    std::memcpy(buffer_ + size_, text.data(), text.size());
    size_ += text.size();
  }
  void add(char c) { buffer_[size_++] = c; }
  void addUpper(std::string_view text) {
    for (char c : text) add(upperCaseByte(c));
  }
  void addWithBlank(std::string_view text) {
    if (text.empty()) return;
    add(' ');
    add(text);
  }
  // The title is tested by its number, so a title whose text is empty still
  // adds its blank; the final trim takes it away again.
  void addTitle(const Database& db, const IndividualRecord& person) {
    if (person.title == 0) return;
    add(' ');
    add(trimmedName(db, person.title));
  }
  // The form with its trailing blanks removed.
  std::string finished() const {
    return std::string(withoutTrailingBlanks(std::string_view(buffer_, size_)));
  }

 private:
  char buffer_[128];
  std::size_t size_ = 0;
};

constexpr std::string_view kNotFoundMessage =
    "Name not found in NAME2.DAT.  Hit <Enter>";
constexpr int kMessageRow = 23;

void tellNotFound(console::Console& screen) {
  screen.moveTo(kMessageRow, 1);
  screen.write(kNotFoundMessage);
  flow::waitKey(screen);  // any key continues, not only Enter
  screen.moveTo(kMessageRow, 1);
  screen.write(std::string(60, ' '));
}

}  // namespace

std::string upperCaseAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upperCaseByte(c);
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
  NameForm s;
  // Sixteen underscores and a blank stand for a missing first given name.
  s.add(given1.empty() ? std::string_view("________________") : given1);
  s.addWithBlank(trimmedName(db, person.given2));
  s.addWithBlank(trimmedName(db, person.given3));
  s.add(' ');
  s.addUpper(trimmedName(db, person.surname));
  s.addTitle(db, person);
  return s.finished();
}

std::string indexName(const Database& db, const IndividualRecord& person) {
  NameForm s;
  s.addUpper(trimmedName(db, person.surname));
  s.add(',');
  s.addWithBlank(trimmedName(db, person.given1));
  s.addWithBlank(trimmedName(db, person.given2));
  s.addWithBlank(trimmedName(db, person.given3));
  s.addTitle(db, person);
  return s.finished();
}

}  // namespace paf
