#include "gedcom/record_reader.h"

#include <algorithm>
#include <iterator>

#include "gedcom/byte_words.h"

namespace gedcom {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Letters, digits and the underscore, by byte.
constexpr std::array<bool, 256> kTagCharacters = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[static_cast<std::size_t>(c)] =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  }
  return table;
}();

bool isTagCharacter(char c) { return kTagCharacters[static_cast<unsigned char>(c)]; }

bool isUserTag(std::string_view tag) { return !tag.empty() && tag.front() == '_'; }

// A tag of three to seven characters as one number, its first character
// highest; tag characters are never zero bytes, so no two tags share one.
constexpr std::size_t kLongestTag = 7;

constexpr std::uint64_t packedTag(std::string_view tag) {
  std::uint64_t packed = 0;
  for (char c : tag) packed = packed << 8 | static_cast<unsigned char>(c);
  return packed;
}

struct NamedTag {
  std::uint64_t packed = 0;
  Tag code = Tag::Other;
};

// The tags the import reads, one row each (the enum names the same ones).
constexpr NamedTag kTags[] = {
    {packedTag("HEAD"), Tag::Head}, {packedTag("TRLR"), Tag::Trlr}, {packedTag("CONC"), Tag::Conc},
    {packedTag("CONT"), Tag::Cont}, {packedTag("INDI"), Tag::Indi}, {packedTag("FAM"), Tag::Fam},
    {packedTag("RIN"), Tag::Rin},   {packedTag("NAME"), Tag::Name}, {packedTag("GIVN"), Tag::Givn},
    {packedTag("SURN"), Tag::Surn}, {packedTag("NSFX"), Tag::Nsfx}, {packedTag("NPFX"), Tag::Npfx},
    {packedTag("TITL"), Tag::Titl}, {packedTag("SEX"), Tag::Sex},   {packedTag("BIRT"), Tag::Birt},
    {packedTag("CHR"), Tag::Chr},   {packedTag("BAPM"), Tag::Bapm}, {packedTag("DEAT"), Tag::Deat},
    {packedTag("BURI"), Tag::Buri}, {packedTag("DATE"), Tag::Date}, {packedTag("PLAC"), Tag::Plac},
    {packedTag("REFN"), Tag::Refn}, {packedTag("FAMS"), Tag::Fams}, {packedTag("FAMC"), Tag::Famc},
    {packedTag("PEDI"), Tag::Pedi}, {packedTag("HUSB"), Tag::Husb}, {packedTag("WIFE"), Tag::Wife},
    {packedTag("CHIL"), Tag::Chil}, {packedTag("NOTE"), Tag::Note}, {packedTag("SOUR"), Tag::Sour},
    {packedTag("CHAN"), Tag::Chan}, {packedTag("RESI"), Tag::Resi}, {packedTag("GEDC"), Tag::Gedc},
    {packedTag("VERS"), Tag::Vers}, {packedTag("SNOTE"), Tag::Snote},
    {packedTag("PHRASE"), Tag::Phrase}, {packedTag("UID"), Tag::Uid},
    {packedTag("EXID"), Tag::Exid}, {packedTag("TRAN"), Tag::Tran}, {packedTag("_RIN"), Tag::UserRin},
};
static_assert(std::size(kTags) == static_cast<std::size_t>(Tag::Count) - 1,
              "each Tag but Other needs its row in kTags");

// Tags are found by one look in a table of slots, with no chain of
// comparisons whose outcome the processor cannot foresee: a tag's slot is
// the top bits of its packed letters times a multiplier. The multiplier is
// searched for here, when the program is built, among odd numbers from a
// fixed start, so that no two tags share a slot; a new row needs no
// multiplier found by hand.
constexpr unsigned kTagSlotBits = 7;
constexpr std::size_t kTagSlotCount = std::size_t{1} << kTagSlotBits;

constexpr std::size_t slotOf(std::uint64_t packed, std::uint64_t multiplier) {
  return static_cast<std::size_t>((packed * multiplier) >> (64 - kTagSlotBits));
}

template <std::size_t kCount>
constexpr bool eachHasItsOwnSlot(const NamedTag (&tags)[kCount], std::uint64_t multiplier) {
  std::array<bool, kTagSlotCount> taken{};
  for (const NamedTag& named : tags) {
    std::size_t slot = slotOf(named.packed, multiplier);
    if (taken[slot]) return false;
    taken[slot] = true;
  }
  return true;
}

// 0 when none of the candidates tried works (the build then stops below).
constexpr std::uint64_t findTagMultiplier() {
  std::uint64_t multiplier = 0x9E3779B97F4A7C15u;  // odd, its bits well mixed
  for (int tries = 0; tries < 100000; ++tries, multiplier += 0x6A09E667F3BCC908u) {
    if (eachHasItsOwnSlot(kTags, multiplier | 1u)) return multiplier | 1u;
  }
  return 0;
}

constexpr std::uint64_t kTagMultiplier = findTagMultiplier();
static_assert(kTagMultiplier != 0, "no multiplier gives each tag its own slot: widen kTagSlotBits");

constexpr std::size_t tagSlot(std::uint64_t packed) { return slotOf(packed, kTagMultiplier); }

constexpr std::array<NamedTag, kTagSlotCount> kTagSlots = [] {
  std::array<NamedTag, kTagSlotCount> slots{};
  for (const NamedTag& named : kTags) slots[tagSlot(named.packed)] = named;
  return slots;
}();

// The code of a tag of `size` characters packed as packedTag packs them.
inline Tag codeOf(std::size_t size, std::uint64_t packed) {
  if (size < 3 || size > kLongestTag) return Tag::Other;
  const NamedTag& named = kTagSlots[tagSlot(packed)];
  return named.packed == packed ? named.code : Tag::Other;
}

struct ParsedLine {
  int level = 0;
  std::string_view xref;
  std::string_view tag;
  std::uint64_t packed = 0;  // the tag's characters as packedTag packs them (the last eight)
  std::string_view value;
};

std::string lineError(int number, const std::string& why) {
  return "line " + std::to_string(number) + ": " + why;
}

// The tag at `at` when it is one the import reads, followed by a blank or
// the line's end: found by the word of eight bytes it begins, with no loop
// over its letters; `at` then moves past it. False for any other tag, and
// where fewer than eight bytes are left (the letters are then looked at one
// by one).
bool knownTagAt(std::string_view line, std::size_t& at, ParsedLine& parsed) {
  if (!kWordsInTextOrder || line.size() - at < 8) return false;
  std::uint64_t word = loadWord(line.data() + at);
  unsigned length = firstMarked(bytesEqualTo(word, ' ') | bytesEqualTo(word, '\t'));
  if (length < 3 || length > kLongestTag) return false;
  // The first `length` bytes with the first highest, as packedTag packs them.
  std::uint64_t packed = __builtin_bswap64(word) >> (8 * (8 - length));
  if (codeOf(length, packed) == Tag::Other) return false;
  parsed.packed = packed;
  parsed.tag = line.substr(at, length);
  at += length;
  return true;
}

// One line into its parts; nullptr, or why it is not of GEDCOM form.
const char* parseLine(std::string_view line, ParsedLine& parsed) {
  std::size_t at = 0;
  std::size_t digits = 0;
  int level = 0;
  while (at < line.size() && isDigit(line[at])) {
    if (++digits > 2) return "a level above 99";
    level = level * 10 + (line[at++] - '0');
  }
  if (digits == 0) return "a line must begin with its level number";
  parsed.level = level;
  if (at >= line.size() || (line[at] != ' ' && line[at] != '\t')) {
    return "a blank must follow the level number";
  }
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  if (at < line.size() && line[at] == '@') {
    std::size_t end = line.find('@', at + 1);
    if (end == std::string_view::npos || end == at + 1) {
      return "a cross-reference id must be written @ID@";
    }
    parsed.xref = line.substr(at + 1, end - at - 1);
    at = end + 1;
    if (at >= line.size() || line[at] != ' ') return "a blank must follow the cross-reference id";
    while (at < line.size() && line[at] == ' ') ++at;
  }
  std::size_t tagStart = at;
  if (!knownTagAt(line, at, parsed)) {
    std::uint64_t packed = 0;
    while (at < line.size() && isTagCharacter(line[at])) {
      packed = packed << 8 | static_cast<unsigned char>(line[at]);
      ++at;
    }
    parsed.packed = packed;
    parsed.tag = line.substr(tagStart, at - tagStart);
    if (parsed.tag.empty() || (at < line.size() && line[at] != ' ' && line[at] != '\t')) {
      return "no tag where the tag should be";
    }
  }
  parsed.value = at < line.size() ? line.substr(at + 1) : std::string_view();
  return nullptr;
}

// The level a line begins with, for a line that is not of GEDCOM form: -1
// when it has none (a stray piece of text), at most 100.
int leadingLevel(std::string_view line) {
  int level = -1;
  for (std::size_t at = 0; at < line.size() && isDigit(line[at]); ++at) {
    level = std::min((level < 0 ? 0 : level) * 10 + (line[at] - '0'), 100);
  }
  return level;
}

}  // namespace

host::Status endsWithoutTrailer(int line) {
  return host::Status::corrupt(
      lineError(line, "the file ends without its 0 TRLR line: it may be cut short"));
}

Tag tagCode(std::string_view tag) {
  return tag.size() > kLongestTag ? Tag::Other : codeOf(tag.size(), packedTag(tag));
}

bool RecordReader::fail(const std::string& message) {
  status_ = host::Status::corrupt(message);
  ended_ = true;
  return false;
}

int RecordReader::firstCutLine() const {
  if (lines_.cutLines() == 0) return cut_.firstLine;
  if (cut_.count == 0) return lines_.firstCutLine();
  return std::min(cut_.firstLine, lines_.firstCutLine());
}

// Whether `bytes` more of the record's texts, or one more line, stay within
// the limits; a line that does not is counted.
bool RecordReader::fits(Record& record, std::size_t bytes) {
  if (record.size() < limits_.lines && recordBytes_ + bytes <= limits_.textBytes) {
    recordBytes_ += bytes;
    return true;
  }
  cut_.add(number_);
  return false;
}

void RecordReader::startRecord(Record& record) {
  record.clear();
  texts_.clear();
  recordBytes_ = 0;
  joinedValues_.clear();
  record_ = &record;
  keptLines_ = 0;
  // The slots still hold lines of the record before; none of them is open.
  open_.fill(kNoLine);
  if (pending_) {
    open_[0] = 0;
    recordBytes_ = pendingLine_.xref.size() + pendingLine_.value.size();
    record.push_back(pendingLine_);
    pending_ = false;
  }
}

bool RecordReader::isJoined(std::string_view value) const {
  return std::any_of(joinedValues_.begin(), joinedValues_.end(),
                     [&](const std::string& joined) { return joined.data() == value.data(); });
}

// The record's texts that are views of the file's lines, copied before the
// file is read on over them; the values CONC and CONT made are copies
// already.
void RecordReader::keepTexts() {
  if (record_ == nullptr) return;
  Record& record = *record_;
  for (std::size_t i = keptLines_; i < record.size(); ++i) {
    Line& line = record[i];
    line.xref = texts_.copy(line.xref);
    if (!isJoined(line.value)) line.value = texts_.copy(line.value);
  }
  keptLines_ = record.size();
}

void RecordReader::continueLine(Record& record, std::uint32_t owner, Tag code,
                                std::string_view value) {
  Line& line = record[owner];
  if (line.value.data() == nullptr || joinedValues_.empty() ||
      line.value.data() != joinedValues_.back().data()) {
    joinedValues_.emplace_back(line.value);
  }
  std::string& joined = joinedValues_.back();
  if (code == Tag::Cont) joined += '\n';
  joined.append(value);
  line.value = joined;
}

void RecordReader::leaveOut(LineCount& count, int level) {
  count.add(number_);
  skipAbove_ = level;
  // Nothing at this level is open any more: a CONC or CONT that follows at
  // the next level down continues nothing.
  open_[static_cast<std::size_t>(level)] = kNoLine;
}

bool RecordReader::next(Record& record) {
  if (!status_.ok) {
    record.clear();
    return false;
  }
  startRecord(record);
  std::string_view raw;
  while (!ended_ && lines_.next(raw)) {
    number_ = nextLineNumber(number_);
    std::size_t start = 0;
    while (start < raw.size() && (raw[start] == ' ' || raw[start] == '\t')) ++start;
    if (start == raw.size()) continue;
    ParsedLine line;
    if (const char* why = parseLine(raw.substr(start), line)) {
      if (previousLevel_ < 0)
        return fail(lineError(number_, std::string("not a GEDCOM file: ") + why));
      int level = leadingLevel(raw.substr(start));
      if (level < 0) {
        counts_.malformedLines.add(number_);
      } else {
        leaveOut(counts_.malformedLines, std::min(level, previousLevel_ + 1));
        previousLevel_ = level;
      }
      continue;
    }
    Tag code = codeOf(line.tag.size(), line.packed);
    if (previousLevel_ < 0) {
      if (line.level != 0)
        return fail(lineError(
            number_, "not a GEDCOM file: it begins at level " + std::to_string(line.level)));
      counts_.noHeader = code != Tag::Head;
    }
    int before = previousLevel_;
    previousLevel_ = line.level;
    if (skipAbove_ >= 0 && line.level > skipAbove_) continue;
    skipAbove_ = -1;
    if (line.level > before + 1) {
      leaveOut(counts_.levelJumps, before + 1);
      continue;
    }
    if (line.level == 0 && code == Tag::Trlr) {
      trailer_ = true;
      ended_ = true;
      break;
    }

    auto level = static_cast<std::size_t>(line.level);
    std::uint32_t parent = level == 0 ? kNoLine : open_[level - 1];
    if (code == Tag::Conc || code == Tag::Cont) {
      open_[level] = kNoLine;
      if (parent == kNoLine) {
        leaveOut(counts_.malformedLines, line.level);
        continue;
      }
      if (fits(record, line.value.size() + 1)) continueLine(record, parent, code, line.value);
      skipAbove_ = line.level;
      continue;
    }
    // A user tag is left out unless the import reads it (the RIN of a
    // GEDCOM 7 file, which has no RIN tag of its own).
    if ((isUserTag(line.tag) && code == Tag::Other) || (level > 0 && parent == kNoLine)) {
      open_[level] = kNoLine;
      skipAbove_ = line.level;
      continue;
    }
    Line kept{line.xref, line.value, number_, parent, static_cast<std::uint8_t>(level), code};
    if (level == 0 && !record.empty()) {
      pendingLine_ = kept;
      pending_ = true;
      return true;
    }
    if (level > 0 && !fits(record, line.xref.size() + line.value.size())) {
      open_[level] = kNoLine;
      skipAbove_ = line.level;
      continue;
    }
    open_[level] = static_cast<std::uint32_t>(record.size());
    record.push_back(kept);
  }
  if (!lines_.status().ok) {
    status_ = lines_.status();
    ended_ = true;
    return false;
  }
  if (!trailer_ && (part_ == FilePart::Whole || part_ == FilePart::Rest)) {
    if (previousLevel_ < 0)
      return fail(std::string("the file is empty: a GEDCOM file begins with 0 HEAD"));
    status_ = endsWithoutTrailer(number_);
    ended_ = true;
    return false;
  }
  ended_ = true;
  return !record.empty();
}

std::uint32_t firstChildTagged(const Record& record, std::uint32_t parent, Tag tag) {
  std::uint8_t level = record[parent].level;
  for (auto i = static_cast<std::size_t>(parent) + 1; i < record.size() && record[i].level > level;
       ++i) {
    if (record[i].parent == parent && record[i].code == tag) return static_cast<std::uint32_t>(i);
  }
  return kNoLine;
}

const std::string_view* childValue(const Record& record, std::uint32_t parent, Tag tag) {
  std::uint32_t child = firstChildTagged(record, parent, tag);
  return child == kNoLine ? nullptr : &record[child].value;
}

}  // namespace gedcom
