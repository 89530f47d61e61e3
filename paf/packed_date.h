#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace paf {

// The 4-byte date of an event: 12-bit year, 5-bit month, 5-bit day and a
// 2-bit modifier (0 before, 1 about, 2 plain, 3 after), most significant bit
// of byte 1 first; byte 4 is 0 in every value the encoder makes.
struct PackedDate {
  std::array<std::uint8_t, 4> bytes{};
  friend bool operator==(const PackedDate&, const PackedDate&) = default;
};

// The year field: 0 for no year, otherwise 1 to 4095.
int dateYear(const PackedDate& date);
// The year as decimal digits with no blanks, or "" when the year field is 0.
std::string yearText(const PackedDate& date);

// A date typed on the search form ("12 JAN 1850", "ABT 3 MAR 1901") in the
// packed form the database stores.
PackedDate encodeDate(std::string_view text);

// Up to 16 characters of "0" and "1", right-aligned in 16 positions; any
// other character counts as "0".
std::uint16_t bitsToWord(std::string_view bits);

}  // namespace paf
