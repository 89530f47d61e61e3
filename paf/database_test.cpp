/*
 * Checks how a database is opened, how its records are read by number, and how a decoded snapshot
 * takes a replaced record. Helpers build the bytes of the three files from records and a header
 * count given as free text, so that a header can disagree with what follows it. Some tests write
 * those bytes to a temporary directory and open them through a file system that records reads and
 * refuses changes; others decode them straight from memory. Record slot 0 is the header
 * throughout, and numbers without a whole record must read as absent.
 */
#include "paf/database.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/real_file_system.h"
#include "paf/database_writer.h"
#include "paf/name_table.h"
#include "testing/fault_file_system.h"
#include "testing/temp_dir.h"

namespace paf {
namespace {

using testing_support::TempDir;
using testing_support::writeBytes;

// A header record: the count right-aligned in bytes 2 to 11, padded with
// blanks to the file's record size, as the files hold it.
std::string headerRecord(const std::string& countText, int recordSize) {
  // "P" and the padding give 11 bytes: for "2", nine blanks and then the digit. The text may have
  // at most 10 characters, as the subtraction is unsigned.
  std::string header = "P" + std::string(10 - countText.size(), ' ') + countText;
  // The header is widened to a whole record, so that record 1 starts one record length into the
  // file.
  header.resize(static_cast<std::size_t>(recordSize), ' ');
  return header;
}

// A header record, then each record as `encode` lays it out.
template <typename Record>
std::string recordFile(const std::string& countText, const std::vector<Record>& records,
                       int recordSize, void (*encode)(const Record&, unsigned char*)) {
  // The count is taken as text and is not compared with the number of records, which lets a test
  // promise 5 and supply 3.
  std::string bytes = headerRecord(countText, recordSize);
  // One buffer serves all the records, so `encode` has to fill the whole of it or bytes of the
  // previous record would show through.
  std::vector<unsigned char> record(static_cast<std::size_t>(recordSize));
  for (const Record& r : records) {
    encode(r, record.data());
    bytes.append(record.begin(), record.end());
  }
  return bytes;
}

std::string individualFile(const std::string& countText,
                           const std::vector<IndividualRecord>& people) {
  return recordFile(countText, people, kIndividualRecordSize, encodeIndividual);
}

std::string marriageFile(const std::string& countText,
                         const std::vector<MarriageRecord>& marriages) {
  return recordFile(countText, marriages, kMarriageRecordSize, encodeMarriage);
}

IndividualRecord person(std::int16_t surname, char sex) {
  IndividualRecord r;
  r.surname = surname;
  r.sex = sex;
  return r;
}

MarriageRecord marriage(std::int16_t husband, std::int16_t wife) {
  MarriageRecord m;
  m.husband = husband;
  m.wife = wife;
  return m;
}

// Name 1 "Smith": header record, then left link 0, text, right link 0.
std::string oneNameFile() {
  std::string bytes(kNameRecordSize, '\0');
  std::string record(kNameRecordSize, '\0');
  record.replace(2, 5, "Smith");
  return bytes + record;
}

testing_support::FaultFileSystem readOnlyFiles() {
  testing_support::FaultFileSystem files;
  files.readOnly = true;
  return files;
}

// Gives each test its own directory and its own record of file access. The files are written with
// writeBytes and not through `files`, so setting up a test neither meets the read-only refusal nor
// counts as a change.
class DatabaseFiles : public ::testing::Test {
 protected:
  void write(const char* name, const std::string& bytes) { writeBytes(dir.file(name), bytes); }
  void writeAll(const std::string& names, const std::string& individuals,
                const std::string& marriages) {
    write("NAME2.DAT", names);
    write("INDIV2.DAT", individuals);
    write("MARR2.DAT", marriages);
  }
  OpenDatabaseResult open() { return openDatabase(files, dir.path()); }

  TempDir dir;
  // Records every read and refuses (and records) every change.
  testing_support::FaultFileSystem files = readOnlyFiles();
};

TEST_F(DatabaseFiles, ReadsRecordsByNumberAfterTheHeader) {
  writeAll(oneNameFile(), individualFile("2", {person(1, 'M'), person(7, 'D')}),
           marriageFile("1", {marriage(1, 2)}));
  OpenDatabaseResult opened = open();
  ASSERT_TRUE(opened.status.ok) << opened.status.message;
  const Database& db = opened.database;
  EXPECT_EQ(db.individualCount, 2);
  EXPECT_EQ(db.marriageCount, 1);

  IndividualRecord r;
  ASSERT_TRUE(readIndividual(db, 1, r));
  EXPECT_EQ(r, person(1, 'M'));
  ASSERT_TRUE(readIndividual(db, 2, r));
  EXPECT_EQ(r, person(7, 'D'));  // a deleted individual is read like any other
  MarriageRecord m;
  ASSERT_TRUE(readMarriage(db, 1, m));
  EXPECT_EQ(m, marriage(1, 2));
}

TEST_F(DatabaseFiles, RecordOneStartsOneRecordLengthIntoTheFile) {
  // Bytes 92..183 of INDIV2.DAT and 28..55 of MARR2.DAT are record 1; mark
  // their first and last bytes.
  std::string individuals =
      headerRecord("1", kIndividualRecordSize) + std::string(kIndividualRecordSize, '\0');
  // Bytes 92 and 183 are offsets 0 and 91 of individual 1.
  individuals[92] = 5;
  individuals[183] = 9;
  std::string marriages =
      headerRecord("1", kMarriageRecordSize) + std::string(kMarriageRecordSize, '\0');
  marriages[28] = 3;
  marriages[55] = 4;
  Database db = databaseFromBytes("", "", individuals, marriages);
  IndividualRecord r;
  ASSERT_TRUE(readIndividual(db, 1, r));
  EXPECT_EQ(r.surname, 5);
  // Byte 183 is the high half of the word at offset 90, low byte first, so 9 reads as 9 << 8 =
  // 2304. In the marriage the last byte is a field of its own and reads as plain 4.
  EXPECT_EQ(r.ignoredWord90, 9 << 8);
  MarriageRecord m;
  ASSERT_TRUE(readMarriage(db, 1, m));
  EXPECT_EQ(m.husband, 3);
  EXPECT_EQ(m.ignoredByte27, 4);
}

TEST_F(DatabaseFiles, MissingOrShortFileIsAnErrorNamingIt) {
  struct Case {
    const char* damaged;
    bool remove;  // else cut to 20 bytes
  };
  // A short NAME2.DAT is not among the cases, because a name file smaller than one record still
  // opens, as the next test shows.
  for (const Case& c : std::vector<Case>{{"NAME2.DAT", true},
                                         {"INDIV2.DAT", true},
                                         {"MARR2.DAT", true},
                                         {"INDIV2.DAT", false},
                                         {"MARR2.DAT", false}}) {
    // A new directory per case, so a file meant to be missing is not left over from the case
    // before.
    TempDir fresh;
    auto put = [&](const char* name, const std::string& bytes) {
      if (name != std::string(c.damaged)) {
        writeBytes(fresh.file(name), bytes);
      } else if (!c.remove) {
        // One byte less than the 21-byte header, the longest file that must still be refused.
        writeBytes(fresh.file(name), bytes.substr(0, kHeaderSize - 1));
      }
    };
    put("NAME2.DAT", oneNameFile());
    put("INDIV2.DAT", individualFile("1", {person(1, 'M')}));
    put("MARR2.DAT", marriageFile("0", {}));
    OpenDatabaseResult opened = openDatabase(files, fresh.path());
    EXPECT_FALSE(opened.status.ok) << c.damaged;
    EXPECT_NE(opened.status.message.find(c.damaged), std::string::npos) << opened.status.message;
  }
}

TEST_F(DatabaseFiles, HeaderOnlyFilesOpenWithNoRecords) {
  // Exactly the 21-byte header, and a NAME2.DAT shorter than one record.
  writeAll("short", headerRecord("0", kHeaderSize), headerRecord("0", kHeaderSize));
  OpenDatabaseResult opened = open();
  ASSERT_TRUE(opened.status.ok) << opened.status.message;
  // Opening succeeds with nothing to read: no usable individuals, and a name number beyond the
  // table gives empty text.
  EXPECT_EQ(usableIndividualCount(opened.database), 0);
  EXPECT_EQ(nameText(opened.database, 1), "");
}

TEST_F(DatabaseFiles, OpensEachFileOnceAndNeverChangesOne) {
  std::vector<IndividualRecord> people(40, person(1, 'F'));
  std::vector<MarriageRecord> marriages(20, marriage(1, 2));
  writeAll(oneNameFile(), individualFile("40", people), marriageFile("20", marriages));
  std::map<std::string, std::string> before;
  for (const char* name : {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"}) {
    // Read past the recording file system, so this does not add to the read counts checked at the
    // end.
    before[name] = testing_support::readBytes(dir.file(name));
  }

  OpenDatabaseResult opened = open();
  ASSERT_TRUE(opened.status.ok);
  const Database& db = opened.database;
  IndividualRecord r;
  MarriageRecord m;
  for (int rin = 1; rin <= usableIndividualCount(db); ++rin) {
    ASSERT_TRUE(readIndividual(db, rin, r));
    // The people have no given name, so underscores stand in its place, and the surname comes out
    // in capitals.
    EXPECT_EQ(displayName(db, r), "________________ SMITH");
  }
  for (int n = 1; n <= usableMarriageCount(db); ++n) {
    ASSERT_TRUE(readMarriage(db, n, m));
  }

  EXPECT_TRUE(files.changes.empty());
  for (const auto& [name, bytes] : before) {
    // One read per file, although 40 individuals, their names and 20 marriages were read since:
    // after opening, the snapshot serves them all. A file that was never read would show 0 and
    // fail too.
    EXPECT_EQ(files.reads[dir.file(name)], 1) << name;
    EXPECT_EQ(testing_support::readBytes(dir.file(name)), bytes) << name;
  }
}

TEST(DamagedRecords, RecordsTheFileDoesNotHoldReadAsAbsent) {
  // The header promises 5 individuals and 4 marriages; the files hold two
  // whole individuals and a half, and one marriage and a half.
  IndividualRecord second = person(2, 'F');
  second.nextSibling = 1;
  IndividualRecord third = person(3, 'M');
  third.nextSibling = 2;  // in the half that is cut off
  std::string individuals = individualFile("5", {person(1, 'M'), second, third});
  // Cuts 46 of the third individual's 92 bytes. The file is then 4 * 92 - 46 = 322 bytes, which
  // holds 3 whole slots, or 2 individuals after the header.
  individuals.resize(individuals.size() - kIndividualRecordSize / 2);
  std::string marriages = marriageFile("4", {marriage(1, 2), marriage(3, 4)});
  // A single missing byte is enough: 3 * 28 - 1 = 83 bytes hold 2 whole slots, the header and
  // marriage 1.
  marriages.resize(marriages.size() - 1);
  Database db = databaseFromBytes("", "", individuals, marriages);

  // The header's count is kept as it was read; the usable count is the smaller of it and what the
  // file holds.
  EXPECT_EQ(db.individualCount, 5);
  EXPECT_EQ(individualsInFile(db), 2);
  EXPECT_EQ(usableIndividualCount(db), 2);
  EXPECT_EQ(marriagesInFile(db), 1);
  EXPECT_EQ(usableMarriageCount(db), 1);

  IndividualRecord r = person(9, 'M');
  EXPECT_TRUE(readIndividual(db, 2, r));
  EXPECT_EQ(readNextSibling(db, 2), 1);
  EXPECT_EQ(readSex(db, 2), 'F');
  // In turn the half record, one promised but not there, one past the header's count, the header's
  // own slot, a negative number, and large ones. The last would overflow 32 bits if multiplied by
  // the record size before being checked.
  for (std::int32_t rin : {3, 5, 6, 0, -1, 32767, 2147483647}) {
    // Filled anew each time, so the comparison below proves that a failed read resets the record
    // and does not leave old values in it.
    r = person(9, 'M');
    EXPECT_FALSE(readIndividual(db, rin, r)) << rin;
    EXPECT_EQ(r, IndividualRecord{}) << rin;
    EXPECT_EQ(readNextSibling(db, rin), 0) << rin;
    EXPECT_EQ(readSex(db, rin), 0) << rin;
  }
  MarriageRecord m = marriage(9, 9);
  EXPECT_TRUE(readMarriage(db, 1, m));
  // Marriage 2 lacks just its last byte and still counts as absent; 4 is promised by the header,
  // and 0 is the header's slot.
  for (std::int32_t number : {2, 4, 0, -32768}) {
    m = marriage(9, 9);
    EXPECT_FALSE(readMarriage(db, number, m)) << number;
    EXPECT_EQ(m, MarriageRecord{}) << number;
  }
}

TEST(DamagedRecords, UsableCountIsNeverNegativeNorAboveTheHeader) {
  struct Case {
    std::string countText;
    int records;
    std::int32_t usable;
  };
  // Header 3 with 5 records gives 3; a negative count or one that is not a number gives 0; header
  // 9 with no records gives 0.
  for (const Case& c : std::vector<Case>{{"3", 5, 3}, {"-4", 2, 0}, {"none", 2, 0}, {"9", 0, 0}}) {
    Database db = databaseFromBytes(
        "", "",
        individualFile(c.countText, std::vector<IndividualRecord>(c.records, person(1, 'M'))),
        marriageFile(c.countText, {}));
    EXPECT_EQ(usableIndividualCount(db), c.usable) << c.countText;
  }
}

TEST_F(DatabaseFiles, ReadRecordCountReadsTheHeaderOrGivesZero) {
  // The header promises 1234 although no record follows. The function reports what the header
  // says, without limiting it to the file's size.
  write("INDIV2.DAT", individualFile("1234", {}));
  write("MARR2.DAT", "M   no count here   ");
  EXPECT_EQ(readRecordCount(files, dir.path(), "INDIV2.DAT"), 1234);
  EXPECT_EQ(readRecordCount(files, dir.path(), "MARR2.DAT"), 0);
  EXPECT_EQ(readRecordCount(files, dir.path(), "NONE.DAT"), 0);
}

}  // namespace
}  // namespace paf

namespace paf {
namespace {

// A record put into a decoded snapshot reads back as given: a place or an
// ID number it keeps, one it changes to another the snapshot holds, one new
// to the snapshot, and none; the other people keep theirs.
TEST(DecodedRecords, AReplacedIndividualReadsBackAsGiven) {
  NewDatabase input;
  // The three share surname, birth place and ID number, so a replacement that altered a shared
  // value in place would show up in Ann or Cy.
  for (const char* given : {"Ann", "Bob", "Cy"}) {
    NewIndividual& p = input.individuals.emplace_back();
    p.given1 = given;
    p.surname = "Roe";
    p.birthPlace = {"Leeds", "England"};
    p.deathPlace = {"York"};
    p.idNumber = "R-1";
  }
  // Gives the snapshot a second death place, which Bob can be switched to without adding a new
  // one.
  input.individuals[2].deathPlace = {"Hull"};
  Database db = buildDecodedDatabase(internedDatabase(input), "").database;
  IndividualRecord ann, bob, cy;
  readIndividual(db, 1, ann);
  readIndividual(db, 2, bob);
  readIndividual(db, 3, cy);

  IndividualRecord changed = bob;
  changed.given1 = cy.given1;
  changed.birthPlace = {};                       // none
  changed.deathPlace = cy.deathPlace;            // another the snapshot holds
  // A place is four name numbers. The surname's number is borrowed because the name exists
  // already, while no one has a place made of it.
  changed.burialPlace = {ann.surname, 0, 0, 0};  // new to the snapshot
  changed.christeningDate = encodeDate("2 MAY 1900");
  // The field is ten characters wide, so a short ID is filled up with blanks.
  changed.idNumber = {'N', 'E', 'W', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  replaceDecodedIndividual(db, 2, changed);

  IndividualRecord read;
  readIndividual(db, 2, read);
  // Compares the whole record, so the fields that were not changed have to survive as well.
  EXPECT_EQ(read, changed);
  for (auto [rin, before] : {std::pair{1, ann}, std::pair{3, cy}}) {
    readIndividual(db, rin, read);
    EXPECT_EQ(read, before) << rin;
  }
  // Put back as it was, the record reads as before.
  replaceDecodedIndividual(db, 2, bob);
  // Bob's old places and ID number are still held by Ann, so putting him back has to find them
  // again, and it has to clear the burial place and christening date he had gained.
  readIndividual(db, 2, read);
  EXPECT_EQ(read, bob);
}

}  // namespace
}  // namespace paf
