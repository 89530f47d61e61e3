#include "paf/database.h"
#include "paf/file_names.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

namespace paf {
namespace {

std::int32_t headerCount(const std::string& bytes) {
  return parseHeaderCount(std::string_view(bytes).substr(0, kHeaderSize));
}

// Whole records after the header record (record 0); a partial last record
// does not count.
std::int32_t recordsAfterHeader(const std::string& bytes, int recordSize) {
  std::size_t records = bytes.size() / static_cast<std::size_t>(recordSize);
  if (records <= 1) return 0;
  constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(std::min(records - 1, kMax));
}

std::int32_t usable(std::int32_t headerCount, std::int32_t inFile) {
  return std::max<std::int32_t>(0, std::min(headerCount, inFile));
}

// The bytes of record `number` of a file, or nullptr when the file does not
// hold all of them.
const unsigned char* recordBytes(const std::string& file, std::int32_t number, int recordSize) {
  if (number < 1 || number > recordsAfterHeader(file, recordSize)) {
    return nullptr;
  }
  auto offset = static_cast<std::size_t>(number) * static_cast<std::size_t>(recordSize);
  return reinterpret_cast<const unsigned char*>(file.data()) + offset;
}

// Decodes record `number`; a record the file does not hold gives false and
// an all-zero record.
template <typename Record>
bool readRecord(const std::string& file, std::int32_t number, int recordSize,
                void (*decode)(const unsigned char*, Record&), Record& record) {
  const unsigned char* bytes = recordBytes(file, number, recordSize);
  if (bytes == nullptr) {
    record = Record{};
    return false;
  }
  decode(bytes, record);
  return true;
}

// The record a decoded individual stands for, every field overwritten one by
// one (clearing the whole record first would cost a block fill a read).
void expandIndividual(const DecodedRecords& records, const DecodedIndividual& person,
                      IndividualRecord& record) {
  record.surname = person.names[0];
  record.given1 = person.names[1];
  record.given2 = person.names[2];
  record.given3 = person.names[3];
  record.title = person.names[4];
  record.sex = person.sex;
  record.birthDate = person.dates[0];
  record.christeningDate = person.dates[1];
  record.deathDate = person.dates[2];
  record.burialDate = person.dates[3];
  record.birthPlace = records.places[person.places[0]];
  record.christeningPlace = records.places[person.places[1]];
  record.deathPlace = records.places[person.places[2]];
  record.burialPlace = records.places[person.places[3]];
  record.ignoredText59 = {};
  record.ignoredWord62 = 0;
  record.ignoredText64 = {};
  record.ignoredWord67 = 0;
  record.ignoredText69 = {};
  record.ignoredWord72 = 0;
  record.ignoredWord90 = 0;
  record.nextSibling = person.nextSibling;
  record.ownMarriage = person.ownMarriage;
  record.parentsMarriage = person.parentsMarriage;
  record.idNumber = records.idNumbers[person.idNumber];
}

void expandMarriage(const DecodedMarriage& marriage, MarriageRecord& record) {
  record.husband = marriage.husband;
  record.wife = marriage.wife;
  record.firstChild = marriage.firstChild;
  record.ignoredBytes6 = {};
  record.ignoredWords10 = {};
  record.ignoredText18 = {};
  record.ignoredWord21 = 0;
  record.ignoredByte27 = 0;
  record.husbandNextMarriage = marriage.husbandNextMarriage;
  record.wifeNextMarriage = marriage.wifeNextMarriage;
}

// A decoded record by number, as readRecord gives a stored one.
template <typename Decoded, typename Record, typename Expand>
bool readDecoded(const std::vector<Decoded>& records, std::int32_t number, Record& record,
                 Expand expand) {
  if (number < 1 || static_cast<std::size_t>(number) >= records.size()) {
    record = Record{};
    return false;
  }
  expand(records[static_cast<std::size_t>(number)], record);
  return true;
}

// The number of `wanted` among `table`'s entries: `current` when it is that
// entry already, 0 for the empty entry, otherwise a new last entry.
template <typename Entry>
std::uint32_t entryNumber(std::vector<Entry>& table, std::uint32_t current, const Entry& wanted) {
  if (table[current] == wanted) return current;
  if (table[0] == wanted) return 0;
  table.push_back(wanted);
  return static_cast<std::uint32_t>(table.size() - 1);
}

// One field of individual `rin` alone: from its decoded record, or decoded
// in place from its bytes; zero for a record the file does not hold.
template <typename Value>
Value individualField(const Database& db, std::int32_t rin, Value DecodedIndividual::*field,
                      Value (*decode)(const unsigned char*)) {
  if (db.decoded) {
    return rin < 1 || rin > db.individualCount
               ? Value{}
               : db.records.individuals[static_cast<std::size_t>(rin)].*field;
  }
  const unsigned char* bytes = recordBytes(db.individuals, rin, kIndividualRecordSize);
  return bytes == nullptr ? Value{} : decode(bytes);
}

constexpr std::size_t kMostRecords = 32768;
constexpr std::array<char, 10> kBlankIdNumber = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// Reads one file of the database into `bytes`. INDIV2.DAT and MARR2.DAT must
// hold at least their header, since the counts come from it; NAME2.DAT may be
// of any length (a name beyond its end reads as the empty text).
host::Status readDatabaseFile(host::FileSystem& files, const std::string& directory,
                              const char* fileName, int recordSize, bool needsHeader,
                              std::string& bytes) {
  // Records are numbered with signed 16-bit words: a file holds at most the
  // header and records 1 to 32,767, and bytes beyond them are never read.
  const std::size_t mostBytes = kMostRecords * static_cast<std::size_t>(recordSize);
  std::string path = directory + fileName;
  host::Status status = files.readFileStart(path, bytes, mostBytes);
  if (!status.ok) return status;
  if (needsHeader && bytes.size() < static_cast<std::size_t>(kHeaderSize)) {
    return host::Status::corrupt(path + " is shorter than its " + std::to_string(kHeaderSize) +
                                 "-byte header");
  }
  return status;
}

}  // namespace

Database databaseFromBytes(std::string directory, std::string names, std::string individuals,
                           std::string marriages) {
  Database db;
  db.directory = std::move(directory);
  db.names = std::move(names);
  db.nameIndex = buildNameIndex(db.names);
  db.individuals = std::move(individuals);
  db.marriages = std::move(marriages);
  db.individualCount = headerCount(db.individuals);
  db.marriageCount = headerCount(db.marriages);
  return db;
}

Database databaseFromRecords(std::string directory, std::string names, DecodedRecords records) {
  Database db;
  db.directory = std::move(directory);
  db.names = std::move(names);
  db.nameIndex = buildNameIndex(db.names);
  db.decoded = true;
  db.records = std::move(records);
  DecodedRecords& held = db.records;
  if (held.individuals.empty()) held.individuals.emplace_back();
  if (held.marriages.empty()) held.marriages.emplace_back();
  if (held.places.empty()) held.places.emplace_back();
  if (held.idNumbers.empty()) held.idNumbers.push_back(kBlankIdNumber);
  db.individualCount = static_cast<std::int32_t>(db.records.individuals.size() - 1);
  db.marriageCount = static_cast<std::int32_t>(db.records.marriages.size() - 1);
  return db;
}

// One read per file: every later record read works on this snapshot, so the
// database is never reopened (and never written) while a report runs.
OpenDatabaseResult openDatabase(host::FileSystem& files, const std::string& directory) {
  OpenDatabaseResult result;
  std::string names, individuals, marriages;
  result.status = readDatabaseFile(files, directory, kNameFile, kNameRecordSize, false, names);
  if (result.status.ok) {
    result.status = readDatabaseFile(files, directory, kIndividualFile, kIndividualRecordSize, true,
                                     individuals);
  }
  if (result.status.ok) {
    result.status =
        readDatabaseFile(files, directory, kMarriageFile, kMarriageRecordSize, true, marriages);
  }
  if (!result.status.ok) return result;
  result.database =
      databaseFromBytes(directory, std::move(names), std::move(individuals), std::move(marriages));
  return result;
}

std::int32_t readRecordCount(host::FileSystem& files, const std::string& directory,
                             const std::string& fileName) {
  std::string bytes;
  if (!files.readFileStart(directory + fileName, bytes, kHeaderSize).ok) return 0;
  return headerCount(bytes);
}

std::int32_t individualsInFile(const Database& db) {
  if (db.decoded) return db.individualCount;
  return recordsAfterHeader(db.individuals, kIndividualRecordSize);
}

std::int32_t marriagesInFile(const Database& db) {
  if (db.decoded) return db.marriageCount;
  return recordsAfterHeader(db.marriages, kMarriageRecordSize);
}

std::int32_t namesInFile(const Database& db) {
  return recordsAfterHeader(db.names, kNameRecordSize);
}

std::int32_t usableIndividualCount(const Database& db) {
  return usable(db.individualCount, individualsInFile(db));
}

std::int32_t usableMarriageCount(const Database& db) {
  return usable(db.marriageCount, marriagesInFile(db));
}

bool readIndividual(const Database& db, std::int32_t rin, IndividualRecord& record) {
  if (db.decoded) {
    return readDecoded(db.records.individuals, rin, record,
                       [&](const DecodedIndividual& person, IndividualRecord& expanded) {
                         expandIndividual(db.records, person, expanded);
                       });
  }
  return readRecord(db.individuals, rin, kIndividualRecordSize, decodeIndividual, record);
}

std::int32_t readNextSibling(const Database& db, std::int32_t rin) {
  return individualField(db, rin, &DecodedIndividual::nextSibling, decodeNextSibling);
}

char readSex(const Database& db, std::int32_t rin) {
  return individualField(db, rin, &DecodedIndividual::sex, decodeSex);
}

void prefetchIndividual(const Database& db, std::int32_t rin) {
  if (rin < 1 || rin > db.individualCount) return;
  const char* record = nullptr;
  std::size_t size = 0;
  if (db.decoded) {
    record = reinterpret_cast<const char*>(&db.records.individuals[static_cast<std::size_t>(rin)]);
    size = sizeof(DecodedIndividual);
  } else {
    const unsigned char* bytes = recordBytes(db.individuals, rin, kIndividualRecordSize);
    if (bytes == nullptr) return;
    record = reinterpret_cast<const char*>(bytes);
    size = kIndividualRecordSize;
  }
  constexpr std::size_t kCacheLine = 64;
  for (std::size_t at = 0; at < size; at += kCacheLine) __builtin_prefetch(record + at);
  __builtin_prefetch(record + size - 1);
}

bool readMarriage(const Database& db, std::int32_t number, MarriageRecord& record) {
  if (db.decoded) return readDecoded(db.records.marriages, number, record, expandMarriage);
  return readRecord(db.marriages, number, kMarriageRecordSize, decodeMarriage, record);
}

void replaceDecodedIndividual(Database& db, std::int32_t rin, const IndividualRecord& record) {
  DecodedRecords& records = db.records;
  DecodedIndividual& person = records.individuals[static_cast<std::size_t>(rin)];
  person.names = {record.surname, record.given1, record.given2, record.given3, record.title};
  person.sex = record.sex;
  person.dates = {record.birthDate, record.christeningDate, record.deathDate, record.burialDate};
  const Place* places[] = {&record.birthPlace, &record.christeningPlace, &record.deathPlace,
                           &record.burialPlace};
  for (std::size_t e = 0; e < person.places.size(); ++e) {
    person.places[e] = entryNumber(records.places, person.places[e], *places[e]);
  }
  person.idNumber = entryNumber(records.idNumbers, person.idNumber, record.idNumber);
  person.nextSibling = record.nextSibling;
  person.ownMarriage = record.ownMarriage;
  person.parentsMarriage = record.parentsMarriage;
}

std::array<std::int32_t, 5> readNameNumbers(const Database& db, std::int32_t rin) {
  if (db.decoded) {
    if (rin < 1 || rin > db.individualCount) return {};
    return db.records.individuals[static_cast<std::size_t>(rin)].names;
  }
  const unsigned char* bytes = recordBytes(db.individuals, rin, kIndividualRecordSize);
  if (bytes == nullptr) return {};
  // The name fields are the first five words of the record.
  return {decodeWord(bytes), decodeWord(bytes + 2), decodeWord(bytes + 4), decodeWord(bytes + 6),
          decodeWord(bytes + 8)};
}

NameLinks readNameLinks(const Database& db, std::int32_t number) {
  if (number < 1 || number > namesInFile(db)) return {0, 0};
  // Links kept beside the records are those of more names than the words
  // number; fewer keep theirs in the records, as the file does.
  if (db.decoded && !db.records.nameLinks.empty()) {
    auto n = static_cast<std::size_t>(number);
    return n < db.records.nameLinks.size() ? db.records.nameLinks[n] : NameLinks{0, 0};
  }
  const auto* record = reinterpret_cast<const unsigned char*>(db.names.data()) +
                       static_cast<std::size_t>(number) * kNameRecordSize;
  return {decodeWord(record), decodeWord(record + kNameRightLinkOffset)};
}

RinCheck checkRin(const Database& db, std::int64_t rin) {
  if (rin < 1 || rin > usableIndividualCount(db)) return RinCheck::OutOfRange;
  return readSex(db, static_cast<std::int32_t>(rin)) == 'D' ? RinCheck::Deleted : RinCheck::Usable;
}

}  // namespace paf
