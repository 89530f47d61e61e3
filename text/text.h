#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Small text helpers every layer uses. Text is single-byte (code page 437);
// nothing here knows of screens, files or genealogy.
namespace text {

inline constexpr int kScreenWidth = 80;
inline constexpr std::size_t kFixedFieldWidth = 60;

// The standard number form of every number the program writes: a minus sign
// or a blank, the decimal digits, one blank after them (" 6 ", "-4 ").
std::string standardNumberForm(std::int64_t value);

// `count` blanks; none for a count of 0 or less.
std::string blanks(int count);

// The text with (80 - length) div 2 blanks in front, so that it stands in
// the middle of an 80-column line. A text of one character, or of 80 or
// more, gets no blanks.
std::string centred(std::string_view text);

// A copy without trailing blanks.
std::string trimTrailingBlanks(std::string_view text);

// The text from its first byte that is not a blank ("" when all are).
std::string_view withoutLeadingBlanks(std::string_view text);

// The text padded with blanks to exactly 60 characters, or cut at 60.
std::string fixedField60(std::string_view text);

// Upper-cases the letters a to z only; every other byte stays as it is.
char upperCaseByte(char c);
void upperCaseInPlace(std::string& text);
std::string upperCaseAscii(std::string_view text);

// How many bytes at the start of the text are ASCII (below 0x80); the
// text's size when all are. Eight bytes are looked at in one step.
std::size_t asciiPrefixLength(std::string_view text);

// Text from a file, made safe to show in a message: printable ASCII stays,
// a backslash and every other byte become "\\xHH", so an escape sequence
// in a file cannot reach the terminal.
std::string escapedForMessage(std::string_view bytes);

// The lines of a text, without their ends (CR LF, LF or a lone CR). A last
// line without an end still counts; an end at the very end adds no empty
// line.
std::vector<std::string_view> splitLines(std::string_view bytes);

// The same lines one at a time, for a text too large to list first: while
// (reader.next(line)) ... Each byte is looked at once, however the file
// ends its lines: the CR and LF bytes of 64 bytes at a time are found in one
// step and kept as one bit each, so that a line's end is the lowest bit left.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : bytes_(bytes), marks_(marksAt(0)) {}
  bool next(std::string_view& line);

 private:
  static constexpr std::size_t kBlock = 64;

  // Bit i set where byte block + i is a CR or an LF.
  std::uint64_t marksAt(std::size_t block) const {
    const char* at = bytes_.data() + block;
    std::size_t size = std::min(kBlock, bytes_.size() - block);
    std::uint64_t marks = 0;
#if defined(__SSE2__)
    if (size == kBlock) {
      const __m128i lineFeed = _mm_set1_epi8('\n');
      const __m128i carriageReturn = _mm_set1_epi8('\r');
      for (std::size_t i = 0; i < kBlock; i += 16) {
        __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
        __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(sixteen, lineFeed),
                                    _mm_cmpeq_epi8(sixteen, carriageReturn));
        marks |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(ends)))
                 << i;
      }
      return marks;
    }
#endif
    for (std::size_t i = 0; i < size; ++i) {
      if (at[i] == '\n' || at[i] == '\r') marks |= std::uint64_t{1} << i;
    }
    return marks;
  }

  // Forgets the marks before the next line's start.
  void dropMarksBefore(std::size_t start) {
    if (start <= block_) return;
    std::size_t offset = start - block_;
    marks_ = offset >= kBlock ? 0 : marks_ & (~std::uint64_t{0} << offset);
  }

  std::string_view bytes_;
  std::size_t start_ = 0;  // where the next line begins
  std::size_t block_ = 0;  // the offset of the block marks_ describes
  std::uint64_t marks_;    // its CR and LF bytes from start_ on
};

inline bool LineReader::next(std::string_view& line) {
  std::size_t size = bytes_.size();
  if (start_ >= size) return false;
  while (marks_ == 0 && block_ + kBlock < size) {
    block_ += kBlock;
    marks_ = marksAt(block_);
    dropMarksBefore(start_);
  }
  std::size_t end =
      marks_ == 0 ? size : block_ + static_cast<std::size_t>(std::countr_zero(marks_));
  line = bytes_.substr(start_, end - start_);
  if (end == size) {
    start_ = size;
    return true;
  }
  bool crLf = bytes_[end] == '\r' && end + 1 < size && bytes_[end + 1] == '\n';
  start_ = end + (crLf ? 2 : 1);
  dropMarksBefore(start_);
  return true;
}

}  // namespace text
