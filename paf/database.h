#pragma once

#include <cstdint>
#include <string>

#include "host/file_system.h"
#include "host/status.h"
#include "paf/name_index.h"
#include "paf/records.h"

namespace paf {

// A read-only snapshot of the three database files, taken once when a report
// or a search starts, so that reading every individual several times costs
// no file opens. The files themselves are never written.
struct Database {
  std::string directory;             // ends in a separator; file names are appended
  std::string names;                 // bytes of NAME2.DAT
  std::string individuals;           // bytes of INDIV2.DAT
  std::string marriages;             // bytes of MARR2.DAT
  std::int32_t individualCount = 0;  // from the INDIV2.DAT header
  std::int32_t marriageCount = 0;    // from the MARR2.DAT header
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
std::int16_t readNextSibling(const Database& db, std::int32_t rin);
bool readMarriage(const Database& db, std::int32_t number, MarriageRecord& record);

// Whether a RIN can start a report or be shown: it must lie in 1 to the
// usable individual count, and its record must not be marked deleted.
enum class RinCheck { Usable, OutOfRange, Deleted };
RinCheck checkRin(const Database& db, std::int64_t rin);

}  // namespace paf
