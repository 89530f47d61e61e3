#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace paf {

// The 4-byte date of an event: 12-bit year, 5-bit month, 5-bit day and a
// 2-bit modifier (0 before, 1 about, 2 plain, 3 after), most significant bit
// of byte 1 first; byte 4 is 0 in every value the encoder makes.
inline constexpr int kBeforeDate = 0;
inline constexpr int kAboutDate = 1;
inline constexpr int kPlainDate = 2;
inline constexpr int kAfterDate = 3;

struct PackedDate {
  std::array<std::uint8_t, 4> bytes{};
  friend bool operator==(const PackedDate&, const PackedDate&) = default;
};

// The year field: 0 for no year, otherwise 1 to 4095.
inline int dateYear(const PackedDate& date) { return date.bytes[0] * 16 + date.bytes[1] / 16; }
// The year as decimal digits with no blanks, or "" when the year field is 0.
std::string yearText(const PackedDate& date);

// A date typed on the search form ("12 JAN 1850", "ABT 3 MAR 1901") in the
// packed form the database stores.
PackedDate encodeDate(std::string_view text);

// The four fields of a packed date as numbers: day 0 to 31, month 0 to 13
// (13 is "see note"), year 0 to 4095, modifier 0 to 3; 0 stands for a field
// that is not given (modifier 2 for no qualifier).
struct DateParts {
  int day = 0;
  int month = 0;
  int year = 0;
  int modifier = kPlainDate;
  friend bool operator==(const DateParts&, const DateParts&) = default;
};

// The fields of a stored date; byte 4 is not read.
DateParts decodeDate(const PackedDate& date);

// The days of a month (1 to 12; 31 for any other number); February has 29
// in every fourth year and when there is no year, since the calendar of an
// old date is not known and no real date of the Julian calendar may be
// refused.
int daysInMonth(int month, int year);

// The packed form of the fields, as encodeDate builds it: a number too large
// for its field (or negative) leaves the field all zero bits.
PackedDate packDate(const DateParts& parts);

// Up to 16 characters of "0" and "1", right-aligned in 16 positions; any
// other character counts as "0".
std::uint16_t bitsToWord(std::string_view bits);

}  // namespace paf
