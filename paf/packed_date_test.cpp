/*
 * Checks the packing of typed date texts and of separate fields, the unpacking, the year text and
 * the reading of binary digits. Expected dates come either from literal bytes or from a helper
 * that shifts the fields itself, so a mistake in packDate cannot hide in the expected value.
 * Encoding results are compared as hex text, which makes a failure show the bytes. One test goes
 * the other way and runs each bit pattern a date can hold through decodeDate and packDate.
 */
#include "paf/packed_date.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace paf {
namespace {

// The fourth byte is fixed at 0 as packDate writes it, because == on PackedDate compares all four
// bytes.
PackedDate bytes(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  return PackedDate{{b1, b2, b3, 0}};
}

// Year, month, day and modifier packed by hand: 12 + 5 + 5 + 2 bits.
PackedDate fields(int year, int month, int day, int modifier) {
  // Nothing is masked here, so each argument must fit its field; a month of 32 would spill into
  // the year. For 1850, 1, 12, 2 the parts are 0x73A000, 0x80, 0x30 and 2, together 0x73A0B2.
  std::uint32_t bits = static_cast<std::uint32_t>(year << 12 | month << 7 | day << 2 | modifier);
  return bytes(static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 8),
               static_cast<std::uint8_t>(bits));
}

std::string hex(const PackedDate& date) {
  // Four pairs of digits, three blanks and the closing zero take 12 of the 16 characters.
  char text[16];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X", date.bytes[0], date.bytes[1],
                date.bytes[2], date.bytes[3]);
  return text;
}

struct DateCase {
  std::string text;
  PackedDate packed;
};

void expectEncodings(const std::vector<DateCase>& cases) {
  for (const DateCase& c : cases) {
    EXPECT_EQ(hex(encodeDate(c.text)), hex(c.packed)) << '"' << c.text << '"';
  }
}

TEST(EncodeDate, DayMonthYearAndQualifier) {
  // A rejected number clears only its own field: for "40 JAN 1850" the last byte is 0x82, the low
  // month bit 0x80 plus modifier 2. "ABOUT" leaves the modifier at 2 because it does not contain
  // "ABT".
  expectEncodings({
      {"12 JAN 1850", bytes(0x73, 0xA0, 0xB2)},
      {"12 jan 1850", bytes(0x73, 0xA0, 0xB2)},
      {"ABT 3 MAR 1901", bytes(0x76, 0xD1, 0x8D)},
      {"31 DEC 4095 AFT", bytes(0xFF, 0xF6, 0x7F)},
      {"40 JAN 1850", bytes(0x73, 0xA0, 0x82)},      // day too large: 0
      {"BEF 12 JAN 5000", bytes(0x00, 0x00, 0xB0)},  // year too large: 0
      {"12 JAN 99999999999999", fields(0, 1, 12, 2)},
      {"1 SEE NOTE", bytes(0x00, 0x06, 0x86)},
      {"1 SEENOTE 1900", fields(1900, 13, 1, 2)},
      {"12 DEC JAN 1850", fields(1850, 1, 12, 2)},  // JAN is tested first
      {"12 JAN 1750/51", fields(1750, 1, 12, 2)},
      {"12 JAN", fields(0, 1, 12, 2)},
      {"5 DECEMBER 1900", fields(1900, 12, 5, 2)},
      {"5 JUNE 1900", fields(1900, 6, 5, 2)},
      {"AFT 5 1900 BEF", fields(1900, 0, 5, 0)},  // BEF is tested first
      {"ON 7 MAY 1800 ABOUT", fields(1800, 5, 7, 2)},
      {"7 MAY 1800 12", fields(1800, 5, 7, 2)},  // later digits ignored
      {"07 MAY 0001", fields(1, 5, 7, 2)},
  });
}

TEST(EncodeDate, LoneNumberIsTheYear) {
  // "AFT 1750/51" has no blank after its first digit, so 1750 is the year and not the day. 5000
  // does not fit in 12 bits and gives year 0.
  expectEncodings({
      {"1850", fields(1850, 0, 0, 2)},
      {"ABT 1850", fields(1850, 0, 0, 1)},
      {"JAN 1850", fields(1850, 1, 0, 2)},
      {"AFT 1750/51", fields(1750, 0, 0, 3)},
      {"5000", fields(0, 0, 0, 2)},
      {"SEE NOTE", fields(0, 13, 0, 2)},
      {"ABT", fields(0, 0, 0, 1)},
      {"UNKNOWN", fields(0, 0, 0, 2)},
  });
}

// Works out the fields by division, apart from decodeDate. The month straddles two bytes: 0xD1
// gives 1 * 2 and the top bit of 0x8D adds 1, which makes 3.
TEST(EncodeDate, FieldsMatchTheDecodedLayout) {
  PackedDate date = encodeDate("ABT 3 MAR 1901");
  int year = date.bytes[0] * 16 + date.bytes[1] / 16;
  int month = (date.bytes[1] % 16) * 2 + date.bytes[2] / 128;
  int day = (date.bytes[2] / 4) % 32;
  int modifier = date.bytes[2] % 4;
  EXPECT_EQ(year, 1901);
  EXPECT_EQ(month, 3);
  EXPECT_EQ(day, 3);
  EXPECT_EQ(modifier, 1);
}

TEST(DecodeDate, ReadsTheFieldsEncodeDateWrites) {
  EXPECT_EQ(decodeDate(encodeDate("12 JAN 1850")), (DateParts{12, 1, 1850, kPlainDate}));
  EXPECT_EQ(decodeDate(encodeDate("BEF 3 MAR 1901")), (DateParts{3, 3, 1901, kBeforeDate}));
  EXPECT_EQ(decodeDate(encodeDate("31 DEC 4095 AFT")), (DateParts{31, 12, 4095, kAfterDate}));
  EXPECT_EQ(decodeDate(encodeDate("1 SEE NOTE")), (DateParts{1, 13, 0, kPlainDate}));
  // All zero bits mean "before", not the plain modifier that a default DateParts has, so the two
  // default values do not correspond.
  EXPECT_EQ(decodeDate(PackedDate{}), (DateParts{0, 0, 0, kBeforeDate}));
  // Byte 4 is not part of the date.
  EXPECT_EQ(decodeDate(PackedDate{{0x73, 0xA0, 0xB2, 0xFF}}), (DateParts{12, 1, 1850, kPlainDate}));
}

TEST(DecodeDate, PackDateIsItsInverseOverEveryPattern) {
  // Every year, month 0 to 13, day and modifier: all 24 bits but the months
  // 14 to 31, which no date holds.
  int mismatches = 0;
  for (std::uint32_t bits = 0; bits < (1u << 24); ++bits) {
    // Bits 7 to 11 are the month; leaving out 14 to 31 keeps 7,340,032 patterns.
    if ((bits >> 7 & 0x1F) > 13) continue;
    PackedDate date = bytes(static_cast<std::uint8_t>(bits >> 16),
                            static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits));
    DateParts parts = decodeDate(date);
    if (packDate(parts) != date || decodeDate(packDate(parts)) != parts) {
      // Only the first five mismatches are printed, so a broken layout does not flood the log; the
      // total is checked after the loop.
      if (++mismatches <= 5) ADD_FAILURE() << hex(date);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(PackDate, FieldsOutOfRangeBecomeZero) {
  EXPECT_EQ(hex(packDate({40, 1, 1850, kPlainDate})), hex(bytes(0x73, 0xA0, 0x82)));
  EXPECT_EQ(hex(packDate({12, 1, 5000, kBeforeDate})), hex(bytes(0x00, 0x00, 0xB0)));
  // A modifier of -1 also becomes 0, so the result reads as "before" and not as plain.
  EXPECT_EQ(hex(packDate({-1, -1, -1, -1})), hex(bytes(0, 0, 0)));
}

TEST(YearText, ReadsTheTopTwelveBits) {
  struct Case {
    PackedDate date;
    std::string text;
  };
  // The low four bits of the year are the high half of byte 2: 0x10 is year 1, while 0x0F is year
  // 0 and gives an empty text.
  for (const Case& c : std::vector<Case>{
           {bytes(0x73, 0xA0, 0xB2), "1850"},
           {bytes(0x00, 0x00, 0xFF), ""},
           {bytes(0x00, 0x10, 0x00), "1"},
           {bytes(0x00, 0x0F, 0xFF), ""},  // month and day bits only
           {bytes(0xFF, 0xF0, 0x00), "4095"},
       }) {
    EXPECT_EQ(yearText(c.date), c.text) << hex(c.date);
  }
}

TEST(BitsToWord, RightAlignsTheDigits) {
  struct Case {
    std::string bits;
    std::uint16_t value;
  };
  // Short texts are not filled up on the right: "10000000" is 128, not 32768. "1x1" goes 1, 2, 5.
  for (const Case& c : std::vector<Case>{{"00000001", 1},
                                         {"10000000", 128},
                                         {"", 0},
                                         {"1", 1},
                                         {"110", 6},
                                         {"1x1", 5},  // other characters are 0
                                         {"1111111111111111", 65535},
                                         {"1000000000000000", 32768}}) {
    EXPECT_EQ(bitsToWord(c.bits), c.value) << c.bits;
  }
}

}  // namespace
}  // namespace paf
