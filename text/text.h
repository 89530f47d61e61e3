#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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
// ends its lines.
struct LineReader {
  explicit LineReader(std::string_view bytes) : rest(bytes) {}
  bool next(std::string_view& line);

  std::string_view rest;
};

// The offset of the first CR or LF in the bytes, or their size. Lines are
// short: eight bytes at a time in place beats a library search per line.
inline std::size_t lineEndOffset(std::string_view bytes) {
  constexpr std::uint64_t kEachByte = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  // The word trick marks every zero byte and may mark bytes after the first
  // one, never before it: the lowest mark is exact, and is the first byte in
  // memory order on a little-endian machine only; elsewhere the bytes are
  // looked at one by one.
  auto zeroMarks = [](std::uint64_t eight) { return (eight - kEachByte) & ~eight & kHighBits; };
  std::size_t at = 0;
  for (; std::endian::native == std::endian::little && at + 8 <= bytes.size(); at += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, bytes.data() + at, 8);
    std::uint64_t marks =
        zeroMarks(eight ^ (kEachByte * '\n')) | zeroMarks(eight ^ (kEachByte * '\r'));
    if (marks != 0) return at + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
  }
  while (at < bytes.size() && bytes[at] != '\n' && bytes[at] != '\r') ++at;
  return at;
}

inline bool LineReader::next(std::string_view& line) {
  if (rest.empty()) return false;
  std::size_t end = lineEndOffset(rest);
  line = rest.substr(0, end);
  if (end == rest.size()) {
    rest = {};
    return true;
  }
  bool crLf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
  rest.remove_prefix(end + (crLf ? 2 : 1));
  return true;
}

}  // namespace text
