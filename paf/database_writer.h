#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/file_system.h"
#include "host/status.h"
#include "paf/database.h"
#include "paf/packed_date.h"
#include "text/text_set.h"

namespace paf {

// One person to write. Texts are code page 437 bytes; an empty text means no
// name. Individuals are numbered (RIN) in the order they are given, from 1.
struct NewIndividual {
  std::string surname;
  std::string given1;
  std::string given2;
  std::string given3;
  std::string title;
  char sex = 'M';  // 'M', 'F', ' ' for not known, or 'D' for a deleted record
  PackedDate birthDate;
  std::vector<std::string> birthPlace;  // up to 4 levels
  PackedDate christeningDate;
  std::vector<std::string> christeningPlace;
  PackedDate deathDate;
  std::vector<std::string> deathPlace;
  PackedDate burialDate;
  std::vector<std::string> burialPlace;
  std::string idNumber;  // up to 10 characters
  // The marriage numbers of this person's own marriages in the order they
  // chain; empty: in the order the marriages are given.
  std::vector<std::int32_t> marriageOrder;
};

// One marriage to write, numbered in the order given, from 1. husband and wife
// are RINs (0 for none); children are RINs in birth order, eldest first.
// Each spouse's marriages are chained in the order the marriages are given,
// or in the spouse's marriageOrder.
struct NewMarriage {
  std::int32_t husband = 0;
  std::int32_t wife = 0;
  std::vector<std::int32_t> children;
};

struct NewDatabase {
  std::vector<NewIndividual> individuals;
  std::vector<NewMarriage> marriages;
};

// The same database with its texts kept once each and referred to by
// number (text::TextSet: 0 for none): what a reader of a large file hands
// over without a string per field. Each list of numbers is a range of one
// shared array.

// One place as given: its levels' texts, level 1 first (0 beyond those
// given), and how many levels were given, of which up to four are kept (a
// count past 255 is kept as 255).
struct InternedPlace {
  std::array<text::TextNumber, 4> levels{};
  std::uint8_t count = 0;
  friend bool operator==(const InternedPlace&, const InternedPlace&) = default;
};

// A place's number in InternedDatabase::places: 0 for no place.
using PlaceNumber = std::uint32_t;

struct InternedIndividual {
  std::array<text::TextNumber, 5> names{};  // surname, given1, given2, given3, title
  char sex = 'M';                           // as NewIndividual's
  // Birth, christening, death, burial: the date and the place, a number of
  // InternedDatabase::places (a place of more than four levels is refused).
  std::array<PackedDate, 4> dates{};
  std::array<PlaceNumber, 4> places{};
  text::TextNumber idNumber = 0;
  // marriageOrder as in NewIndividual: InternedDatabase::marriageOrders[begin, end).
  std::uint32_t marriageOrderBegin = 0;
  std::uint32_t marriageOrderEnd = 0;
};

struct InternedMarriage {
  std::int32_t husband = 0;
  std::int32_t wife = 0;
  // InternedDatabase::children[begin, end), eldest first.
  std::uint32_t childrenBegin = 0;
  std::uint32_t childrenEnd = 0;
};

struct InternedDatabase {
  text::TextSet texts;
  // The events' places, each event with a place its own entry (or the
  // entry before, when it is the same place): a person holds four numbers
  // rather than sixteen texts. Entry 0 is no place.
  std::vector<InternedPlace> places = std::vector<InternedPlace>(1);
  std::vector<InternedIndividual> individuals;
  std::vector<InternedMarriage> marriages;
  std::vector<std::int32_t> marriageOrders;
  std::vector<std::int32_t> children;
};

// The place's number, after adding it to the database's places; 0 for no
// place.
PlaceNumber addPlace(InternedDatabase& database, const InternedPlace& place);

// The one form as the other.
InternedDatabase internedDatabase(const NewDatabase& database);
NewDatabase plainDatabase(const InternedDatabase& database);

// The bytes of the three files.
struct DatabaseFiles {
  std::string names;
  std::string individuals;
  std::string marriages;
};

struct BuildResult {
  host::Status status;  // fails for a RIN out of range, too many records
  DatabaseFiles files;
  std::vector<std::string> cutTexts;  // texts longer than 17 bytes, as given
};

// Builds the files in memory: every text interned once into a balanced name
// tree (record 1 the root), every link set: child chains youngest first,
// parentsMarriage, and each spouse's marriage chain on the side a reader
// follows for that spouse: the husband's links for sex M, the wife's for any
// other sex. Two spouses of one marriage who would need the same link with
// different values are refused (a husband whose sex is not M who marries
// again, beside a wife who does).
BuildResult buildDatabaseFiles(const InternedDatabase& database);
BuildResult buildDatabaseFiles(const NewDatabase& database);

struct DecodeResult {
  host::Status status;  // fails for a RIN out of range and the like, never for size
  Database database;
  std::vector<std::string> cutTexts;
};

// The same records, links and name tree, decoded in memory with no limit on
// the number of individuals, marriages or names: the snapshot a reader of a
// GEDCOM file works on directly. Where the database fits the three files,
// every record is the one buildDatabaseFiles' bytes decode to.
// The interned database is taken, and released as it is read.
DecodeResult buildDecodedDatabase(InternedDatabase database, std::string directory);

struct WriteResult {
  host::Status status;
  std::vector<std::string> cutTexts;
  int interruptedBy = 0;  // the signal that stopped the writing, 0 when none
};

// Asked between the steps of a write: the number of a signal that asks it
// to stop (host::interruptionSignal), or 0.
using Interruption = int (*)();

struct WriteOptions {
  Interruption interruption = nullptr;  // none when not set
  // Whether the files are forced to the disk before they are put in place.
  // A database in a private directory that goes with the run need not
  // outlast a power cut, and is spared the wait.
  bool forceToDisk = true;
};

// Builds the files and writes them into a directory that holds no database
// yet (created, with its parents, when missing); refuses where NAME2.DAT,
// INDIV2.DAT or MARR2.DAT already exists. The files are written under other
// names beside their places, forced to the disk and then put in place, never
// over a file that appeared meanwhile. A directory that is missing is built
// whole in a private directory beside its place, forced to the disk and
// renamed in, so that even a run killed outright leaves the whole database
// or none; the parents it needed are created and forced to the disk first. A failure, or an interruption before
// the files are put in place, leaves nothing: no file and no directory the
// call created (interruptedBy then names the signal, status stays ok).
WriteResult writeDatabase(host::FileSystem& files, const std::string& directory,
                          const InternedDatabase& database, const WriteOptions& options = {});
WriteResult writeDatabase(host::FileSystem& files, const std::string& directory,
                          const NewDatabase& database, const WriteOptions& options = {});

}  // namespace paf
