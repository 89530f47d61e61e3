/*
 * Holds the record layouts to fixed byte offsets in both directions. The two layout tests feed a
 * decoder a buffer in which byte i holds i + 1, so a wrong value tells which offset it was read
 * from. They decode over a record already filled from other bytes, then encode the result and
 * compare the whole buffer, which ties decoder and encoder to one layout. The offset table further
 * down repeats the same numbers, so a layout change has to reach both.
 */
#include "paf/records.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace paf {
namespace {

// Each pair is decoded and then encoded into a zeroed buffer, so both directions are held to one
// byte order. The pair 0x00, 0x80 checks the sign bit: 0x8000 has to come out as -32768, not
// 32768.
TEST(DecodeWord, IsLittleEndianTwosComplement) {
  struct Case {
    unsigned char low, high;
    std::int16_t value;
  };
  for (const Case& c : std::vector<Case>{{0x34, 0x12, 0x1234},
                                         {0xFF, 0xFF, -1},
                                         {0x00, 0x80, -32768},
                                         {0xFF, 0x7F, 32767},
                                         {0x01, 0x00, 1}}) {
    unsigned char bytes[2] = {c.low, c.high};
    EXPECT_EQ(decodeWord(bytes), c.value) << int(c.low) << " " << int(c.high);
    unsigned char back[2] = {0, 0};
    encodeWord(c.value, back);
    EXPECT_EQ(back[0], c.low);
    EXPECT_EQ(back[1], c.high);
  }
}

// Bytes are numbered from 1 in this test, so the number lies at string indexes 1 to 10. In
// X12345678901234567890 these hold 1234567890, and the 1 that follows at index 11 must not be
// read.
TEST(ParseHeaderCount, ReadsTheNumberInBytesTwoToEleven) {
  struct Case {
    std::string header;
    std::int32_t count;
  };
  std::vector<Case> cases = {
      {"X   1234      PAF HDR", 1234},
      {"X0000000017PAF HDR 21", 17},
      {"X          PAF HDR 21", 0},           // blanks only
      {"XPAF HEADER RELEASE 2", 0},           // no digits
      {"9  42               ", 42},           // byte 1 is ignored
      {"X 12AB99            ", 12},           // ends at the first non-digit
      {"X12345678901234567890", 1234567890},  // bytes after 11 are ignored
      {"X9999999999", 2147483647},            // too large for 32 bits: held
      {"X  -5", -5},
      {"X 77", 77},  // shorter than 21 bytes
      {"", 0},
      {"X", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseHeaderCount(c.header), c.count) << '"' << c.header << '"';
  }
}

// Bytes 0, 1, 2, ... so every field shows where it was taken from.
template <int N>
std::array<unsigned char, N> countingBytes() {
  // Byte i holds i + 1. Starting at 1 keeps 0 out of buffers of up to 255 bytes, so a field left
  // at zero cannot pass for a decoded one.
  std::array<unsigned char, N> bytes{};
  for (int i = 0; i < N; ++i) bytes[i] = static_cast<unsigned char>(i + 1);
  return bytes;
}

std::int16_t wordAt(int offset) {
  // The low byte holds offset + 1 and the high byte offset + 2: wordAt(0) is 1 + 2 * 256 = 513.
  return static_cast<std::int16_t>((offset + 1) | (offset + 2) << 8);
}

// Each decode starts from a record that holds other values, since decoding
// overwrites the caller's record in place: a field left out would keep them.
template <typename Record, std::size_t N>
Record decodedOverOld(void (*decode)(const unsigned char*, Record&),
                      const std::array<unsigned char, N>& bytes) {
  std::array<unsigned char, N> old;
  // A counting buffer shorter than 165 bytes holds no 0xA5, so a value kept from this first decode
  // cannot match the second buffer.
  old.fill(0xA5);
  Record record;
  decode(old.data(), record);
  decode(bytes.data(), record);
  return record;
}

TEST(DecodeIndividual, TakesEveryFieldFromItsOffset) {
  auto bytes = countingBytes<kIndividualRecordSize>();
  IndividualRecord r = decodedOverOld(decodeIndividual, bytes);
  EXPECT_EQ(r.surname, wordAt(0));
  EXPECT_EQ(r.given1, wordAt(2));
  EXPECT_EQ(r.given2, wordAt(4));
  EXPECT_EQ(r.given3, wordAt(6));
  EXPECT_EQ(r.title, wordAt(8));
  EXPECT_EQ(r.sex, 11);
  EXPECT_EQ(decodeSex(bytes.data()), 11);
  EXPECT_EQ(r.birthDate.bytes, (std::array<std::uint8_t, 4>{12, 13, 14, 15}));
  EXPECT_EQ(r.birthPlace, (Place{wordAt(15), wordAt(17), wordAt(19), wordAt(21)}));
  // Each event takes 12 bytes, a date of 4 and four words, so the events start at 11, 23, 35 and
  // 47. The odd starts mean the stored fields are packed without alignment.
  EXPECT_EQ(r.christeningDate.bytes[0], 24);
  EXPECT_EQ(r.christeningPlace[3], wordAt(33));
  EXPECT_EQ(r.deathDate.bytes[0], 36);
  EXPECT_EQ(r.deathPlace[0], wordAt(39));
  EXPECT_EQ(r.burialDate.bytes[3], 51);
  EXPECT_EQ(r.burialPlace[3], wordAt(57));
  EXPECT_EQ(r.ignoredText59[0], 60);
  EXPECT_EQ(r.ignoredWord62, wordAt(62));
  EXPECT_EQ(r.ignoredText64[2], 67);
  EXPECT_EQ(r.ignoredWord67, wordAt(67));
  EXPECT_EQ(r.ignoredText69[0], 70);
  EXPECT_EQ(r.ignoredWord72, wordAt(72));
  EXPECT_EQ(r.nextSibling, wordAt(74));
  EXPECT_EQ(decodeNextSibling(bytes.data()), wordAt(74));
  EXPECT_EQ(r.ownMarriage, wordAt(76));
  EXPECT_EQ(r.parentsMarriage, wordAt(78));
  EXPECT_EQ(r.idNumber[0], 81);
  EXPECT_EQ(r.idNumber[9], 90);
  EXPECT_EQ(r.ignoredWord90, wordAt(90));

  // The full comparison also covers bytes with no check of their own above. The buffer starts as
  // zeros and no expected byte is 0, so a byte the encoder skips shows up.
  std::array<unsigned char, kIndividualRecordSize> back{};
  encodeIndividual(r, back.data());
  EXPECT_EQ(back, bytes);
}

TEST(DecodeMarriage, TakesEveryFieldFromItsOffset) {
  auto bytes = countingBytes<kMarriageRecordSize>();
  MarriageRecord m = decodedOverOld(decodeMarriage, bytes);
  EXPECT_EQ(m.husband, wordAt(0));
  EXPECT_EQ(m.wife, wordAt(2));
  EXPECT_EQ(m.firstChild, wordAt(4));
  EXPECT_EQ(m.ignoredBytes6, (std::array<std::uint8_t, 4>{7, 8, 9, 10}));
  EXPECT_EQ(m.ignoredWords10[0], wordAt(10));
  EXPECT_EQ(m.ignoredWords10[3], wordAt(16));
  EXPECT_EQ(m.ignoredText18[2], 21);
  EXPECT_EQ(m.ignoredWord21, wordAt(21));
  EXPECT_EQ(m.husbandNextMarriage, wordAt(23));
  EXPECT_EQ(m.wifeNextMarriage, wordAt(25));
  EXPECT_EQ(m.ignoredByte27, 28);

  std::array<unsigned char, kMarriageRecordSize> back{};
  encodeMarriage(m, back.data());
  EXPECT_EQ(back, bytes);
}

// The offsets that the tests damaging a database write at, and the ends of
// each record, as the decoder above takes the fields from them.
TEST(FieldOffset, IsWhereTheDecoderTakesTheField) {
  // The layoutSize entries tie the end of each layout to the record size, so a field added or
  // resized after the last offset listed still shows as a wrong total.
  const std::pair<int, int> cases[] = {
      {fieldOffset(&IndividualRecord::surname), 0},
      {fieldOffset(&IndividualRecord::given1), 2},
      {fieldOffset(&IndividualRecord::sex), 10},
      {fieldOffset(&IndividualRecord::birthDate), 11},
      {fieldOffset(&IndividualRecord::birthPlace), 15},
      {fieldOffset(&IndividualRecord::burialPlace), 51},
      {fieldOffset(&IndividualRecord::ignoredText59), 59},
      {fieldOffset(&IndividualRecord::nextSibling), 74},
      {fieldOffset(&IndividualRecord::ownMarriage), 76},
      {fieldOffset(&IndividualRecord::parentsMarriage), 78},
      {fieldOffset(&IndividualRecord::idNumber), 80},
      {fieldOffset(&IndividualRecord::ignoredWord90), 90},
      {layoutSize<IndividualRecord>(), kIndividualRecordSize},
      {fieldOffset(&MarriageRecord::husband), 0},
      {fieldOffset(&MarriageRecord::wife), 2},
      {fieldOffset(&MarriageRecord::firstChild), 4},
      {fieldOffset(&MarriageRecord::ignoredWords10), 10},
      {fieldOffset(&MarriageRecord::husbandNextMarriage), 23},
      {fieldOffset(&MarriageRecord::wifeNextMarriage), 25},
      {fieldOffset(&MarriageRecord::ignoredByte27), 27},
      {layoutSize<MarriageRecord>(), kMarriageRecordSize},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
  }
}

TEST(DecodeIndividual, KeepsTextPaddingAndDeletedMark) {
  std::array<unsigned char, kIndividualRecordSize> bytes{};
  bytes[10] = 'D';
  // Spaces and zero bytes follow the letters, and Z comes after a zero byte, so a decoder that
  // trimmed the text or stopped at its first zero would fail.
  const char id[10] = {'A', 'B', ' ', ' ', '\0', 'Z', '\0', '\0', ' ', '\0'};
  std::copy(id, id + 10, bytes.begin() + 80);
  IndividualRecord r;
  decodeIndividual(bytes.data(), r);
  EXPECT_EQ(r.sex, 'D');
  EXPECT_TRUE(std::equal(id, id + 10, r.idNumber.begin()));
}

}  // namespace
}  // namespace paf
