#include "paf/records.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

namespace paf {

std::int16_t decodeWord(const unsigned char* bytes) {
  auto value = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
  return static_cast<std::int16_t>(value);  // two's complement (C++20)
}

static_assert(layoutSize<IndividualRecord>() == kIndividualRecordSize);
static_assert(layoutSize<MarriageRecord>() == kMarriageRecordSize);

std::int32_t decodeNextSibling(const unsigned char* bytes) {
  constexpr int kNextSibling = fieldOffset(&IndividualRecord::nextSibling);
  return decodeWord(bytes + kNextSibling);
}

char decodeSex(const unsigned char* bytes) {
  constexpr int kSex = fieldOffset(&IndividualRecord::sex);
  return static_cast<char>(bytes[kSex]);
}

void encodeWord(std::int16_t value, unsigned char* bytes) {
  auto bits = static_cast<std::uint16_t>(value);
  bytes[0] = static_cast<unsigned char>(bits & 0xFF);
  bytes[1] = static_cast<unsigned char>(bits >> 8);
}

namespace {

// Walks a record's bytes field by field in file order (walkFields). The
// same sequence of calls decodes or encodes a record, so the two directions
// cannot drift apart: a cursor over const bytes copies each field out of
// them into the record, one over writable bytes copies each field of the
// record into them.
template <typename Byte>
class RecordCursor {
 public:
  explicit RecordCursor(Byte* bytes) : at_(bytes) {}

  template <typename Word>
  void word(Word& value) {
    using Held = std::remove_const_t<Word>;
    static_assert(std::is_same_v<Held, std::int16_t> || std::is_same_v<Held, std::int32_t>);
    if constexpr (kDecodes) {
      value = decodeWord(at_);
    } else {
      encodeWord(static_cast<std::int16_t>(value), at_);
    }
    at_ += 2;
  }
  template <typename Array>
  void raw(Array& field) {
    copy(field.data(), field.size());
  }
  template <typename Field>
  void byte(Field& value) {
    copy(&value, 1);
  }
  template <typename Date>
  void date(Date& value) {
    raw(value.bytes);
  }
  template <typename Words>
  void words(Words& value) {
    for (auto& one : value) word(one);
  }

 private:
  static constexpr bool kDecodes = std::is_const_v<Byte>;

  template <typename Field>
  void copy(Field* field, std::size_t size) {
    static_assert(sizeof(Field) == 1);
    if constexpr (kDecodes) {
      std::memcpy(field, at_, size);
    } else {
      std::memcpy(at_, field, size);
    }
    at_ += size;
  }

  Byte* at_;
};

template <typename Record>
void decodeRecord(const unsigned char* bytes, Record& record) {
  RecordCursor<const unsigned char> reader(bytes);
  walkFields(reader, record);
}

template <typename Record>
void encodeRecord(const Record& record, unsigned char* bytes) {
  RecordCursor<unsigned char> writer(bytes);
  walkFields(writer, record);
}

}  // namespace

void decodeIndividual(const unsigned char* bytes, IndividualRecord& record) {
  decodeRecord(bytes, record);
}

void encodeIndividual(const IndividualRecord& record, unsigned char* bytes) {
  encodeRecord(record, bytes);
}

void decodeMarriage(const unsigned char* bytes, MarriageRecord& record) {
  decodeRecord(bytes, record);
}

void encodeMarriage(const MarriageRecord& record, unsigned char* bytes) {
  encodeRecord(record, bytes);
}

// Reads "  1234", "0000000017", "-3". A sign right after the leading blanks
// is taken (a negative count then leaves no usable record); a value too large
// for 32 bits is held at the 32-bit limit rather than wrapping.
std::int32_t parseHeaderCount(std::string_view header) {
  std::string_view field = header.substr(header.empty() ? 0 : 1, 10);
  std::size_t at = 0;
  while (at < field.size() && field[at] == ' ') ++at;
  bool negative = false;
  if (at < field.size() && (field[at] == '-' || field[at] == '+')) {
    negative = field[at] == '-';
    ++at;
  }
  std::int64_t value = 0;
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
  for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at) {
    value = value * 10 + (field[at] - '0');
    if (value > kLimit) value = kLimit;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace paf
