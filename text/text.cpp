#include "text/text.h"

#include <algorithm>
#include <cstring>

namespace text {
namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Upper-cases the letters a to z among 8 bytes at once. With the high bit of
// every byte set, subtracting 'a' (or '{') from each byte cannot borrow from
// the next one; a byte is a lower-case letter when it stays at or above 'a',
// falls below '{' and had its high bit clear.
std::uint64_t upperCaseEight(std::uint64_t bytes) {
  std::uint64_t raised = bytes | kHighBits;
  std::uint64_t atLeastA = raised - kEachByte * 'a';
  std::uint64_t atLeastBrace = raised - kEachByte * '{';
  std::uint64_t lower = atLeastA & ~atLeastBrace & ~bytes & kHighBits;
  return bytes ^ (lower >> 2);  // 0x80 >> 2 is the case bit 0x20
}

}  // namespace

std::string standardNumberForm(std::int64_t value) {
  std::string form = value < 0 ? "-" : " ";
  // Through unsigned, so the most negative value has digits too.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  form += std::to_string(magnitude);
  form += ' ';
  return form;
}

std::string blanks(int count) {
  return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : std::string();
}

std::string centred(std::string_view line) {
  std::string out;
  if (line.size() > 1 && line.size() < static_cast<std::size_t>(kScreenWidth)) {
    out.assign((kScreenWidth - line.size()) / 2, ' ');
  }
  out += line;
  return out;
}

std::string trimTrailingBlanks(std::string_view line) {
  std::size_t end = line.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : line.substr(0, end + 1));
}

std::string_view withoutLeadingBlanks(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::string fixedField60(std::string_view line) {
  std::string field(line.substr(0, kFixedFieldWidth));
  field.resize(kFixedFieldWidth, ' ');
  return field;
}

char upperCaseByte(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

void upperCaseInPlace(std::string& line) {
  std::size_t at = 0;
  for (; at + 8 <= line.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, line.data() + at, sizeof word);
    word = upperCaseEight(word);
    std::memcpy(line.data() + at, &word, sizeof word);
  }
  for (; at < line.size(); ++at) line[at] = upperCaseByte(line[at]);
}

std::string upperCaseAscii(std::string_view line) {
  std::string out(line);
  upperCaseInPlace(out);
  return out;
}

std::vector<std::string_view> splitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  LineReader reader(bytes);
  std::string_view line;
  while (reader.next(line)) lines.push_back(line);
  return lines;
}

std::size_t asciiPrefixLength(std::string_view text) {
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, text.data() + at, 8);
    if ((eight & kHighBits) != 0) break;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}

std::string escapedForMessage(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown;
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= ' ' && byte <= '~' && byte != '\\') {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    }
  }
  return shown;
}

}  // namespace text
