#include "paf/packed_date.h"

#include <array>

#include "paf/name_table.h"
#include "text/text.h"

namespace paf {

namespace {

struct Word {
  std::string_view text;
  int code;
};

// Tested in this order; the first found anywhere in the text wins, even as
// part of a longer word ("DECEMBER" is 12, "JUNE" 6).
constexpr std::array<Word, 14> kMonths{{{"JAN", 1},
                                        {"FEB", 2},
                                        {"MAR", 3},
                                        {"APR", 4},
                                        {"MAY", 5},
                                        {"JUN", 6},
                                        {"JUL", 7},
                                        {"AUG", 8},
                                        {"SEP", 9},
                                        {"OCT", 10},
                                        {"NOV", 11},
                                        {"DEC", 12},
                                        {"SEENOTE", 13},
                                        {"SEE NOTE", 13}}};
constexpr std::array<Word, 3> kQualifiers{{{"BEF", 0}, {"ABT", 1}, {"AFT", 3}}};
constexpr int kNoMonth = 0;
constexpr int kNoQualifier = 2;

int firstWordFound(std::string_view text, const Word* begin, const Word* end, int none) {
  for (const Word* word = begin; word != end; ++word) {
    if (text.find(word->text) != std::string_view::npos) return word->code;
  }
  return none;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number formed by the digits at `at`; held at a value too large for any
// date field, so a long run of digits cannot overflow.
int digitRunAt(std::string_view text, std::size_t at) {
  int value = 0;
  for (; at < text.size() && isDigit(text[at]); ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > 99999) value = 99999;
  }
  return value;
}

std::size_t firstDigitFrom(std::string_view text, std::size_t from) {
  for (std::size_t at = from; at < text.size(); ++at) {
    if (isDigit(text[at])) return at;
  }
  return std::string_view::npos;
}

// A number too large for its field leaves the field all zero bits.
std::uint32_t fieldValue(int value, int bits) {
  return value >= 0 && value < (1 << bits) ? static_cast<std::uint32_t>(value) : 0;
}

}  // namespace

std::string yearText(const PackedDate& date) {
  int year = dateYear(date);
  return year == 0 ? std::string() : std::to_string(year);
}

// "12 JAN 1850": the first digit run, ended by a blank, is the day; the next
// digit run after that blank is the year (a "/" ends it, so 1750/51 is 1750).
// Month and qualifier words count wherever they stand.
//
// Texts with no blank after their first digit run ("1850", "ABT 1850",
// "JAN 1850") read that lone number as the year with day 0, so a typed year
// finds the records whose date holds only that year; their month and
// qualifier words still count ("ABT 1850" is year 1850, about). A text with no
// digit at all has year 0 and day 0.
PackedDate encodeDate(std::string_view text) {
  std::string u = text::upperCaseAscii(text);
  int day = 0;
  int year = 0;
  std::size_t d = firstDigitFrom(u, 0);
  if (d != std::string::npos) {
    std::size_t f = u.find(' ', d);
    if (f == std::string::npos) {
      year = digitRunAt(u, d);
    } else {
      day = digitRunAt(u, d);
      std::size_t o = firstDigitFrom(u, f + 1);
      if (o != std::string::npos) year = digitRunAt(u, o);
    }
  }
  int month = firstWordFound(u, kMonths.begin(), kMonths.end(), kNoMonth);
  int modifier = firstWordFound(u, kQualifiers.begin(), kQualifiers.end(), kNoQualifier);

  return packDate(DateParts{day, month, year, modifier});
}

DateParts decodeDate(const PackedDate& date) {
  std::uint32_t bits = static_cast<std::uint32_t>(date.bytes[0]) << 16 |
                       static_cast<std::uint32_t>(date.bytes[1]) << 8 | date.bytes[2];
  DateParts parts;
  parts.year = static_cast<int>(bits >> 12);
  parts.month = static_cast<int>(bits >> 7 & 0x1F);
  parts.day = static_cast<int>(bits >> 2 & 0x1F);
  parts.modifier = static_cast<int>(bits & 0x3);
  return parts;
}

PackedDate packDate(const DateParts& parts) {
  std::uint32_t bits = fieldValue(parts.year, 12) << 12 | fieldValue(parts.month, 5) << 7 |
                       fieldValue(parts.day, 5) << 2 | fieldValue(parts.modifier, 2);
  PackedDate date;
  date.bytes[0] = static_cast<std::uint8_t>(bits >> 16);
  date.bytes[1] = static_cast<std::uint8_t>(bits >> 8);
  date.bytes[2] = static_cast<std::uint8_t>(bits);
  date.bytes[3] = 0;
  return date;
}

// Shifting in one character at a time right-aligns the text. Only the first
// 16 characters of a longer text are read.
std::uint16_t bitsToWord(std::string_view bits) {
  if (bits.size() > 16) bits = bits.substr(0, 16);
  std::uint16_t value = 0;
  for (char c : bits) {
    value = static_cast<std::uint16_t>(value << 1 | (c == '1' ? 1 : 0));
  }
  return value;
}

int daysInMonth(int month, int year) {
  constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  if (month == 2 && year % 4 != 0) return 28;
  return kDays[static_cast<std::size_t>(month - 1)];
}

}  // namespace paf
