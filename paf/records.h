#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "paf/packed_date.h"

namespace paf {

inline constexpr int kNameRecordSize = 21;
// A name record: the left link (a word), the text area, the right link.
inline constexpr int kNameTextOffset = 2;
inline constexpr int kNameRightLinkOffset = 19;
inline constexpr int kIndividualRecordSize = 92;
inline constexpr int kMarriageRecordSize = 28;
inline constexpr int kHeaderSize = 21;

// The place of an event as four name numbers, level 1 first.
using Place = std::array<std::int32_t, 4>;

// One 92-byte record of INDIV2.DAT, field for field in file order. Name
// numbers, RINs and marriage numbers are stored as signed 16-bit words and
// held here in 32 bits (sign-extended), so that a family read from another
// source may number more than 32,767 of each; text fields and the ignored
// fields are carried exactly as stored.
struct IndividualRecord {
  std::int32_t surname = 0;
  std::int32_t given1 = 0;
  std::int32_t given2 = 0;
  std::int32_t given3 = 0;
  std::int32_t title = 0;
  char sex = 0;  // 'M', 'F'; 'D' marks a deleted individual
  PackedDate birthDate;
  Place birthPlace{};
  PackedDate christeningDate;
  Place christeningPlace{};
  PackedDate deathDate;
  Place deathPlace{};
  PackedDate burialDate;
  Place burialPlace{};
  std::array<char, 3> ignoredText59{};
  std::int16_t ignoredWord62 = 0;
  std::array<char, 3> ignoredText64{};
  std::int16_t ignoredWord67 = 0;
  std::array<char, 3> ignoredText69{};
  std::int16_t ignoredWord72 = 0;
  std::int32_t nextSibling = 0;
  std::int32_t ownMarriage = 0;
  std::int32_t parentsMarriage = 0;
  std::array<char, 10> idNumber{};
  std::int16_t ignoredWord90 = 0;

  friend bool operator==(const IndividualRecord&, const IndividualRecord&) = default;
};

// One 28-byte record of MARR2.DAT, its links held in 32 bits as above.
struct MarriageRecord {
  std::int32_t husband = 0;
  std::int32_t wife = 0;
  std::int32_t firstChild = 0;
  std::array<std::uint8_t, 4> ignoredBytes6{};
  std::array<std::int16_t, 4> ignoredWords10{};
  std::array<char, 3> ignoredText18{};
  std::int16_t ignoredWord21 = 0;
  std::int32_t husbandNextMarriage = 0;
  std::int32_t wifeNextMarriage = 0;
  std::uint8_t ignoredByte27 = 0;

  friend bool operator==(const MarriageRecord&, const MarriageRecord&) = default;
};

// A little-endian 16-bit word taken as two's complement (0xFF 0xFF is -1).
std::int16_t decodeWord(const unsigned char* bytes);
void encodeWord(std::int16_t value, unsigned char* bytes);

// Decoding and encoding of whole records; `bytes` holds exactly the record.
// Decoding overwrites every field of the caller's record in place (a record
// returned by value would be built on the stack and copied once more).
void decodeIndividual(const unsigned char* bytes, IndividualRecord& record);
void decodeMarriage(const unsigned char* bytes, MarriageRecord& record);
// An individual record's link to the next older sibling alone, without
// decoding the rest: a list of children follows only this link.
std::int32_t decodeNextSibling(const unsigned char* bytes);
// Its sex byte alone: whether a record is deleted is asked of many records
// whose other fields are never looked at.
char decodeSex(const unsigned char* bytes);
// Encoding keeps the low 16 bits of each number: a writer refuses a record
// whose numbers do not fit (fitsWords) before it encodes one.
void encodeIndividual(const IndividualRecord& record, unsigned char* bytes);
void encodeMarriage(const MarriageRecord& record, unsigned char* bytes);

// Whether a number can be stored in a record's signed 16-bit word.
inline bool fitsWord(std::int32_t value) { return value >= -32768 && value <= 32767; }

// The number in bytes 2 to 11 of a 21-byte header: leading blanks allowed,
// ending at the first character that is not part of it; no digits gives 0.
// A header shorter than 21 bytes reads only the bytes it has.
std::int32_t parseHeaderCount(std::string_view header);

}  // namespace paf
