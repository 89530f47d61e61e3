#include "gedcom/record_tally.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gedcom/record_reader.h"

namespace gedcom {
namespace {

// Enough of a line for its level, an id of up to 40 bytes and its tag.
constexpr std::size_t kLineStart = 64;
// The links one record can have that the reading keeps.
const std::size_t kMostLinks = RecordLimits{}.lines;
constexpr std::size_t kPiece = std::size_t{1} << 20;

constexpr std::size_t kBlock = 64;

// Bit i set where bytes[i] is a line feed, for `size` bytes up to kBlock.
std::uint64_t lineFeeds(const char* bytes, std::size_t size) {
  std::uint64_t marks = 0;
#if defined(__SSE2__)
  if (size == kBlock) {
    const __m128i lineFeed = _mm_set1_epi8('\n');
    for (std::size_t i = 0; i < kBlock; i += 16) {
      __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
      auto found = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, lineFeed)));
      marks |= static_cast<std::uint64_t>(found) << i;
    }
    return marks;
  }
#endif
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] == '\n') marks |= std::uint64_t{1} << i;
  }
  return marks;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Whether the line goes on with the tag and then ends or has a blank.
bool tagAt(std::string_view line, std::size_t at, const char* tag, std::size_t size) {
  if (line.size() - at < size || std::memcmp(line.data() + at, tag, size) != 0) return false;
  return line.size() == at + size || isBlank(line[at + size]);
}

// FAMS, FAMC, HUSB, WIFE or CHIL at `at`: a link to a family or a person.
bool linkAt(std::string_view line, std::size_t at) {
  if (line.size() - at < 4) return false;
  switch (line[at]) {
    case 'F': return tagAt(line, at, "FAMS", 4) || tagAt(line, at, "FAMC", 4);
    case 'H': return tagAt(line, at, "HUSB", 4);
    case 'W': return tagAt(line, at, "WIFE", 4);
    case 'C': return tagAt(line, at, "CHIL", 4);
    default: return false;
  }
}

}  // namespace

void RecordTallier::countLine(std::string_view line) {
  // Nearly every line is "N TAG ..." with a level of one digit.
  if (line.size() >= 2 && line[0] > '0' && line[0] <= '9' && line[1] == ' ') {
    if (linkAt(line, 2)) countLink();
    return;
  }
  std::size_t at = 0;
  while (at < line.size() && isBlank(line[at])) ++at;
  std::size_t levelStart = at;
  while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
  if (at == levelStart || at == line.size() || !isBlank(line[at])) return;
  bool top = at - levelStart == 1 && line[levelStart] == '0';
  while (at < line.size() && isBlank(line[at])) ++at;
  if (!top) {
    if (linkAt(line, at)) countLink();
    return;
  }
  recordLinks_ = 0;
  if (at == line.size() || line[at] != '@') return;
  std::size_t close = line.find('@', at + 1);
  if (close == std::string_view::npos) return;
  at = close + 1;
  ++tally_.records;
  while (at < line.size() && isBlank(line[at])) ++at;
  if (tagAt(line, at, "INDI", 4)) ++tally_.people;
  if (tagAt(line, at, "FAM", 3)) ++tally_.families;
}

void RecordTallier::countLink() {
  if (recordLinks_ >= kMostLinks) return;
  ++recordLinks_;
  ++tally_.links;
}

void RecordTallier::add(std::string_view piece) {
  const char* bytes = piece.data();
  std::size_t at = 0;
  if (inLine_) {
    const void* end = std::memchr(bytes, '\n', piece.size());
    std::size_t length = end == nullptr ? piece.size() : static_cast<const char*>(end) - bytes;
    start_.append(piece.substr(0, std::min(length, kLineStart - std::min(kLineStart, start_.size()))));
    if (end == nullptr) return;
    countLine(start_);
    inLine_ = false;
    at = length + 1;
  }
  // The line feeds found 64 bytes at a time, as bits: no call per line.
  std::size_t lineStart = at;
  for (std::size_t block = at; block < piece.size(); block += kBlock) {
    std::uint64_t marks = lineFeeds(bytes + block, std::min(kBlock, piece.size() - block));
    while (marks != 0) {
      std::size_t end = block + static_cast<std::size_t>(__builtin_ctzll(marks));
      marks &= marks - 1;
      countLine(piece.substr(lineStart, end - lineStart));
      lineStart = end + 1;
    }
  }
  if (lineStart < piece.size()) {
    start_.assign(piece.substr(lineStart, kLineStart));
    inLine_ = true;
  }
}

RecordTally RecordTallier::finish() {
  if (inLine_) countLine(start_);
  inLine_ = false;
  start_.clear();
  return tally_;
}

RecordTally tallyRecords(std::string_view bytes) {
  RecordTallier tallier;
  tallier.add(bytes);
  return tallier.finish();
}

RecordTally tallyRecords(const FileLines::Opener& open) {
  host::OpenInputResult opened = open();
  if (!opened.status.ok || !opened.file) return {};
  RecordTallier tallier;
  std::string piece;
  for (;;) {
    if (!opened.file->read(piece, kPiece).ok) return {};
    if (piece.empty()) break;
    tallier.add(piece);
  }
  return tallier.finish();
}

}  // namespace gedcom
