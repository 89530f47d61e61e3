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

std::int16_t decodeNextSibling(const unsigned char* bytes) { return decodeWord(bytes + 74); }

void encodeWord(std::int16_t value, unsigned char* bytes) {
  auto bits = static_cast<std::uint16_t>(value);
  bytes[0] = static_cast<unsigned char>(bits & 0xFF);
  bytes[1] = static_cast<unsigned char>(bits >> 8);
}

namespace {

// Walks a record's bytes field by field in file order. The same sequence of
// calls decodes or encodes a record, so the two directions cannot drift
// apart: a cursor over const bytes copies each field out of them into the
// record, one over writable bytes copies each field of the record into them.
template <typename Byte>
class RecordCursor {
 public:
  explicit RecordCursor(Byte* bytes) : at_(bytes) {}

  template <typename Word>
  void word(Word& value) {
    static_assert(std::is_same_v<std::remove_const_t<Word>, std::int16_t>);
    if constexpr (kDecodes) {
      value = decodeWord(at_);
    } else {
      encodeWord(value, at_);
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
  template <typename Levels>
  void place(Levels& value) {
    for (auto& level : value) word(level);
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

// The 92-byte layout of INDIV2.DAT, offsets in the comments.
template <typename Walker, typename Record>
requires std::is_same_v<std::remove_const_t<Record>, IndividualRecord>
void walkFields(Walker& w, Record& r) {
  w.word(r.surname);            // 0
  w.word(r.given1);             // 2
  w.word(r.given2);             // 4
  w.word(r.given3);             // 6
  w.word(r.title);              // 8
  w.byte(r.sex);                // 10
  w.date(r.birthDate);          // 11
  w.place(r.birthPlace);        // 15
  w.date(r.christeningDate);    // 23
  w.place(r.christeningPlace);  // 27
  w.date(r.deathDate);          // 35
  w.place(r.deathPlace);        // 39
  w.date(r.burialDate);         // 47
  w.place(r.burialPlace);       // 51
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

// The 28-byte layout of MARR2.DAT.
template <typename Walker, typename Record>
requires std::is_same_v<std::remove_const_t<Record>, MarriageRecord>
void walkFields(Walker& w, Record& r) {
  w.word(r.husband);                                 // 0
  w.word(r.wife);                                    // 2
  w.word(r.firstChild);                              // 4
  w.raw(r.ignoredBytes6);                            // 6
  for (auto& word : r.ignoredWords10) w.word(word);  // 10
  w.raw(r.ignoredText18);                            // 18
  w.word(r.ignoredWord21);                           // 21
  w.word(r.husbandNextMarriage);                     // 23
  w.word(r.wifeNextMarriage);                        // 25
  w.byte(r.ignoredByte27);                           // 27
}

// On a host that stores words low byte first, as the files do, a record is
// decoded by copying a few runs of bytes: within a run the fields lie in the
// decoded record exactly as in the file, shifted only by the padding the
// compiler put before the run. Every field is listed with its file offset so
// that the compiler checks that the runs match the record's layout.
struct FieldPlace {
  int fileOffset;
  std::size_t recordOffset;
  std::size_t size;
};

struct Run {
  int fileOffset;
  std::size_t recordOffset;
  int size;
};

template <std::size_t Fields, std::size_t Runs>
constexpr bool runsMatchFields(const FieldPlace (&fields)[Fields], const Run (&runs)[Runs],
                               int recordSize) {
  int covered = 0;
  for (const Run& run : runs) {
    if (run.fileOffset != covered) return false;  // in order, no gaps
    covered += run.size;
  }
  if (covered != recordSize) return false;
  for (const FieldPlace& field : fields) {
    bool placed = false;
    for (const Run& run : runs) {
      int into = field.fileOffset - run.fileOffset;
      placed = placed || (into >= 0 && into + static_cast<int>(field.size) <= run.size &&
                          field.recordOffset == run.recordOffset + static_cast<std::size_t>(into));
    }
    if (!placed) return false;
  }
  return true;
}

#define KINFOLIO_FIELD(Record, file, member) \
  FieldPlace { file, offsetof(Record, member), sizeof(Record::member) }

constexpr FieldPlace kIndividualFields[] = {
    KINFOLIO_FIELD(IndividualRecord, 0, surname),
    KINFOLIO_FIELD(IndividualRecord, 2, given1),
    KINFOLIO_FIELD(IndividualRecord, 4, given2),
    KINFOLIO_FIELD(IndividualRecord, 6, given3),
    KINFOLIO_FIELD(IndividualRecord, 8, title),
    KINFOLIO_FIELD(IndividualRecord, 10, sex),
    KINFOLIO_FIELD(IndividualRecord, 11, birthDate),
    KINFOLIO_FIELD(IndividualRecord, 15, birthPlace),
    KINFOLIO_FIELD(IndividualRecord, 23, christeningDate),
    KINFOLIO_FIELD(IndividualRecord, 27, christeningPlace),
    KINFOLIO_FIELD(IndividualRecord, 35, deathDate),
    KINFOLIO_FIELD(IndividualRecord, 39, deathPlace),
    KINFOLIO_FIELD(IndividualRecord, 47, burialDate),
    KINFOLIO_FIELD(IndividualRecord, 51, burialPlace),
    KINFOLIO_FIELD(IndividualRecord, 59, ignoredText59),
    KINFOLIO_FIELD(IndividualRecord, 62, ignoredWord62),
    KINFOLIO_FIELD(IndividualRecord, 64, ignoredText64),
    KINFOLIO_FIELD(IndividualRecord, 67, ignoredWord67),
    KINFOLIO_FIELD(IndividualRecord, 69, ignoredText69),
    KINFOLIO_FIELD(IndividualRecord, 72, ignoredWord72),
    KINFOLIO_FIELD(IndividualRecord, 74, nextSibling),
    KINFOLIO_FIELD(IndividualRecord, 76, ownMarriage),
    KINFOLIO_FIELD(IndividualRecord, 78, parentsMarriage),
    KINFOLIO_FIELD(IndividualRecord, 80, idNumber),
    KINFOLIO_FIELD(IndividualRecord, 90, ignoredWord90),
};

constexpr Run kIndividualRuns[] = {
    {0, offsetof(IndividualRecord, surname), 15},
    {15, offsetof(IndividualRecord, birthPlace), 47},
    {62, offsetof(IndividualRecord, ignoredWord62), 5},
    {67, offsetof(IndividualRecord, ignoredWord67), 5},
    {72, offsetof(IndividualRecord, ignoredWord72), 20},
};

constexpr FieldPlace kMarriageFields[] = {
    KINFOLIO_FIELD(MarriageRecord, 0, husband),
    KINFOLIO_FIELD(MarriageRecord, 2, wife),
    KINFOLIO_FIELD(MarriageRecord, 4, firstChild),
    KINFOLIO_FIELD(MarriageRecord, 6, ignoredBytes6),
    KINFOLIO_FIELD(MarriageRecord, 10, ignoredWords10),
    KINFOLIO_FIELD(MarriageRecord, 18, ignoredText18),
    KINFOLIO_FIELD(MarriageRecord, 21, ignoredWord21),
    KINFOLIO_FIELD(MarriageRecord, 23, husbandNextMarriage),
    KINFOLIO_FIELD(MarriageRecord, 25, wifeNextMarriage),
    KINFOLIO_FIELD(MarriageRecord, 27, ignoredByte27),
};

constexpr Run kMarriageRuns[] = {
    {0, offsetof(MarriageRecord, husband), 21},
    {21, offsetof(MarriageRecord, ignoredWord21), 7},
};

#undef KINFOLIO_FIELD

static_assert(runsMatchFields(kIndividualFields, kIndividualRuns, kIndividualRecordSize));
static_assert(runsMatchFields(kMarriageFields, kMarriageRuns, kMarriageRecordSize));

// The runs are copied with sizes known to the compiler, so each copy is a
// few moves.
template <typename Record, std::size_t Runs, std::size_t At = 0>
void copyRuns(const unsigned char* bytes, const Run (&runs)[Runs], Record& record) {
  if constexpr (At < Runs) {
    auto* to = reinterpret_cast<unsigned char*>(&record);
    std::memcpy(to + runs[At].recordOffset, bytes + runs[At].fileOffset,
                static_cast<std::size_t>(runs[At].size));
    copyRuns<Record, Runs, At + 1>(bytes, runs, record);
  }
}

// The runs of each kind of record, found by the record's type.
constexpr const auto& runsOf(const IndividualRecord&) { return kIndividualRuns; }
constexpr const auto& runsOf(const MarriageRecord&) { return kMarriageRuns; }

// A plain `if`, not `if constexpr`: both ways are compiled on every host,
// so the walk stays checked where the runs are taken.
template <typename Record>
void decodeRecord(const unsigned char* bytes, Record& record) {
  if (std::endian::native == std::endian::little) {
    copyRuns(bytes, runsOf(record), record);
  } else {
    RecordCursor<const unsigned char> reader(bytes);
    walkFields(reader, record);
  }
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
