#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/file_system.h"
#include "host/status.h"
#include "paf/name_index.h"
#include "paf/records.h"

namespace paf {

// The left and right links of a name record in the name tree.
using NameLinks = std::array<std::int32_t, 2>;

// One individual of a decoded snapshot, held in about half the room of its
// record: each place a number in DecodedRecords::places and the ID number
// one in DecodedRecords::idNumbers (0 for none, read as no place and a
// blank ID number), the fields a reader ignores not held (they read as 0).
struct DecodedIndividual {
  std::array<std::int32_t, 5> names{};  // surname, given1, given2, given3, title
  std::array<PackedDate, 4> dates{};    // birth, christening, death, burial
  std::array<std::uint32_t, 4> places{};
  std::uint32_t idNumber = 0;
  std::int32_t nextSibling = 0;
  std::int32_t ownMarriage = 0;
  std::int32_t parentsMarriage = 0;
  char sex = 0;
};

// One marriage of a decoded snapshot: its links, the ignored fields not held.
struct DecodedMarriage {
  std::int32_t husband = 0;
  std::int32_t wife = 0;
  std::int32_t firstChild = 0;
  std::int32_t husbandNextMarriage = 0;
  std::int32_t wifeNextMarriage = 0;
};

// Individuals and marriages already decoded, for a family read from a
// GEDCOM file into memory rather than from the three files: any number of
// each, every link a 32-bit number. Entry 0 of each list stands for the
// header record and is all zeros; so is entry 0 of the places, and entry 0
// of the ID numbers is all blanks.
struct DecodedRecords {
  std::vector<DecodedIndividual> individuals;
  std::vector<DecodedMarriage> marriages;
  std::vector<Place> places;
  std::vector<std::array<char, 10>> idNumbers;
  // By name number: the tree links the name records' words would hold, for
  // more names than those words can number (empty for fewer: the records
  // hold them, as the file's do).
  std::vector<NameLinks> nameLinks;
};

// A read-only snapshot of the three database files, taken once when a report
// or a search starts, so that reading every individual several times costs
// no file opens. The files themselves are never written.
//
// A snapshot of decoded records (`decoded` set) holds no INDIV2.DAT or
// MARR2.DAT bytes: its records come from `records`, and NAME2.DAT's bytes
// are laid out as the file's, 21 bytes a name, of any number of names, with
// the tree links of more than 32,767 in `records.nameLinks`. Every reader
// below serves both.
struct Database {
  std::string directory;             // ends in a separator; file names are appended
  std::string names;                 // bytes of NAME2.DAT
  std::string individuals;           // bytes of INDIV2.DAT
  std::string marriages;             // bytes of MARR2.DAT
  std::int32_t individualCount = 0;  // from the INDIV2.DAT header
  std::int32_t marriageCount = 0;    // from the MARR2.DAT header
  bool decoded = false;
  DecodedRecords records;
  // Built from `names` by databaseFromBytes, which every snapshot comes from.
  NameIndex nameIndex;
  // A name number that stands for a person's whole name: someone whose
  // surname it is shows as its text alone in both name forms ("Living" for
  // the living kept private, paf/privacy.h). 0 for none.
  std::int32_t placeholderName = 0;
};

struct OpenDatabaseResult {
  host::Status status;  // names the file and the reason when not ok
  Database database;
};

// Reads NAME2.DAT, INDIV2.DAT and MARR2.DAT from the directory. A missing or
// unreadable file, or an INDIV2.DAT or MARR2.DAT shorter than its 21-byte
// header, is an error whose message names the file.
OpenDatabaseResult openDatabase(host::FileSystem& files, const std::string& directory);

// A snapshot from bytes already in memory (tests and benchmarks); openDatabase
// makes its snapshot the same way.
Database databaseFromBytes(std::string directory, std::string names, std::string individuals,
                           std::string marriages);

// A snapshot of decoded records: the counts are the records given (entry 0
// of each list is the header's place). `names` is NAME2.DAT's layout.
Database databaseFromRecords(std::string directory, std::string names, DecodedRecords records);

// The record count in the header of one file of the directory (21 bytes read),
// or 0 when the file cannot be read or holds no number.
std::int32_t readRecordCount(host::FileSystem& files, const std::string& directory,
                             const std::string& fileName);

// How many whole records the files hold after their headers. A header count
// above this promises records that are not there.
std::int32_t individualsInFile(const Database& db);
std::int32_t marriagesInFile(const Database& db);
std::int32_t namesInFile(const Database& db);

// The counts the program works with: the header counts, cut to the records the
// files really hold, so that every link the report takes as valid leads to a
// record that exists.
std::int32_t usableIndividualCount(const Database& db);
std::int32_t usableMarriageCount(const Database& db);

// Reads one record by number. A number below 1 or beyond the records the file
// holds (a header promising more, a record cut short) gives false and an
// all-zero record: absent, never garbage.
bool readIndividual(const Database& db, std::int32_t rin, IndividualRecord& record);
// The next older sibling link of individual `rin` alone, read in place: 0
// for a record the file does not hold, as readIndividual would give.
std::int32_t readNextSibling(const Database& db, std::int32_t rin);
// The sex field of individual `rin` alone, read in place ('D' for a deleted
// record); 0 for a record the file does not hold.
char readSex(const Database& db, std::int32_t rin);
bool readMarriage(const Database& db, std::int32_t number, MarriageRecord& record);
// Puts `record` in the place of individual `rin` of a decoded snapshot (1 to
// its individual count); its ignored fields are not kept.
void replaceDecodedIndividual(Database& db, std::int32_t rin, const IndividualRecord& record);
// A hint that individual `rin` is read soon: its record is fetched into the
// cache meanwhile, for readers that go through the people in an order of
// their own (by name, by date) rather than the file's.
void prefetchIndividual(const Database& db, std::int32_t rin);
// The five name numbers of individual `rin` (surname, given names, title),
// read in place; all zeros for a record the file does not hold.
std::array<std::int32_t, 5> readNameNumbers(const Database& db, std::int32_t rin);
// The tree links of name record `number` (1 to namesInFile).
NameLinks readNameLinks(const Database& db, std::int32_t number);

// Whether a RIN can start a report or be shown: it must lie in 1 to the
// usable individual count, and its record must not be marked deleted.
enum class RinCheck { Usable, OutOfRange, Deleted };
RinCheck checkRin(const Database& db, std::int64_t rin);

}  // namespace paf
