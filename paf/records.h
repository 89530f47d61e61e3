#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "paf/packed_date.h"

namespace paf {

inline constexpr int kNameRecordSize = 21;
// A name record: the left link (a word), the text area, the right link.
inline constexpr int kNameLeftLinkOffset = 0;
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

// The layout of the records: their fields in file order, each told to a
// walker as what it is stored as (a 16-bit word, a byte, bytes carried as
// stored, a packed date, the words of a place). Decoding, encoding and
// fieldOffset all walk it, so where a field lies is written here alone; the
// offsets in the comments are what fieldOffset gives.
template <typename Walker, typename Record>
requires std::is_same_v<std::remove_const_t<Record>, IndividualRecord>
constexpr void walkFields(Walker& w, Record& r) {
  w.word(r.surname);            // 0
  w.word(r.given1);             // 2
  w.word(r.given2);             // 4
  w.word(r.given3);             // 6
  w.word(r.title);              // 8
  w.byte(r.sex);                // 10
  w.date(r.birthDate);          // 11
  w.words(r.birthPlace);        // 15
  w.date(r.christeningDate);    // 23
  w.words(r.christeningPlace);  // 27
  w.date(r.deathDate);          // 35
  w.words(r.deathPlace);        // 39
  w.date(r.burialDate);         // 47
  w.words(r.burialPlace);       // 51
  w.raw(r.ignoredText59);       // 59
  w.word(r.ignoredWord62);      // 62
  w.raw(r.ignoredText64);       // 64
  w.word(r.ignoredWord67);      // 67
  w.raw(r.ignoredText69);       // 69
  w.word(r.ignoredWord72);      // 72
  w.word(r.nextSibling);        // 74
  w.word(r.ownMarriage);        // 76
  w.word(r.parentsMarriage);    // 78
  w.raw(r.idNumber);            // 80
  w.word(r.ignoredWord90);      // 90
}

template <typename Walker, typename Record>
requires std::is_same_v<std::remove_const_t<Record>, MarriageRecord>
constexpr void walkFields(Walker& w, Record& r) {
  w.word(r.husband);              // 0
  w.word(r.wife);                 // 2
  w.word(r.firstChild);           // 4
  w.raw(r.ignoredBytes6);         // 6
  w.words(r.ignoredWords10);      // 10
  w.raw(r.ignoredText18);         // 18
  w.word(r.ignoredWord21);        // 21
  w.word(r.husbandNextMarriage);  // 23
  w.word(r.wifeNextMarriage);     // 25
  w.byte(r.ignoredByte27);        // 27
}

// Walks a record's layout counting the bytes of each field: where one field
// begins, and where the record ends.
class FieldPlace {
 public:
  constexpr explicit FieldPlace(const void* field) : field_(field) {}

  template <typename Word>
  constexpr void word(Word& value) {
    pass(&value, 2);
  }
  template <typename Array>
  constexpr void raw(Array& field) {
    pass(&field, field.size());
  }
  template <typename Field>
  constexpr void byte(Field& value) {
    pass(&value, 1);
  }
  template <typename Date>
  constexpr void date(Date& value) {
    pass(&value, value.bytes.size());
  }
  template <typename Words>
  constexpr void words(Words& value) {
    pass(&value, 0);
    for (auto& one : value) word(one);
  }

  int found = -1;  // where the field begins; -1 while it has not been passed
  int end = 0;     // the bytes walked so far

 private:
  constexpr void pass(const void* field, std::size_t size) {
    if (found < 0 && field == field_) found = end;
    end += static_cast<int>(size);
  }

  const void* field_;
};

// Where a field of a record begins in the record's bytes:
// fieldOffset(&IndividualRecord::nextSibling) is 74.
template <typename Record, typename Field>
constexpr int fieldOffset(Field Record::*field) {
  Record record{};
  FieldPlace place(&(record.*field));
  walkFields(place, record);
  return place.found;
}

// The bytes a record's layout walks: its size in the file.
template <typename Record>
constexpr int layoutSize() {
  Record record{};
  FieldPlace place(nullptr);
  walkFields(place, record);
  return place.end;
}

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
