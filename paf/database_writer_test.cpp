#include "paf/database_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include <unistd.h>

#include <csignal>

#include "host/real_file_system.h"
#include "paf/database.h"
#include "paf/file_names.h"
#include "paf/name_table.h"
#include "paf/records.h"
#include "testing/fault_file_system.h"
#include "testing/temp_dir.h"
#include "text/text.h"

namespace paf {
namespace {

// Sets just these three fields; the rest keep the defaults of NewIndividual, and a test that needs
// more fills them in afterwards.
NewIndividual person(std::string given, std::string surname, char sex) {
  NewIndividual p;
  p.given1 = std::move(given);
  p.surname = std::move(surname);
  p.sex = sex;
  return p;
}

// The children are RINs listed eldest first, and either spouse may be given as 0.
NewMarriage marriage(std::int32_t husband, std::int32_t wife,
                     std::vector<std::int32_t> children = {}) {
  return NewMarriage{husband, wife, std::move(children)};
}

// A failed build is reported but does not stop the caller, because a fatal assertion cannot be
// used in a function that returns a value. The first failure in the output is then the one to
// read.
Database built(const NewDatabase& input) {
  BuildResult result = buildDatabaseFiles(input);
  EXPECT_TRUE(result.status.ok) << result.status.message;
  return databaseFromBytes("", result.files.names, result.files.individuals,
                           result.files.marriages);
}

// A RIN that cannot be read fails the test here and still hands back a record, so comparisons made
// by the caller may fail after it.
IndividualRecord individual(const Database& db, std::int32_t rin) {
  IndividualRecord record;
  EXPECT_TRUE(readIndividual(db, rin, record)) << "RIN " << rin;
  return record;
}

MarriageRecord marriageAt(const Database& db, std::int32_t number) {
  MarriageRecord record;
  EXPECT_TRUE(readMarriage(db, number, record)) << "marriage " << number;
  return record;
}

// The marriage chains as the records hold them: every person's own marriage,
// by RIN from 1, and every marriage's next marriage on the husband's and on
// the wife's side, by number from 1.
struct NextMarriages {
  // Both are marriage numbers, with 0 where that spouse's chain ends.
  std::int16_t husband;
  std::int16_t wife;
};
// The position in each list gives the record: ownMarriages[0] belongs to RIN 1 and
// nextMarriages[2] to marriage 3. Records beyond the end of a list are not checked, so a list must
// be as long as the database to cover it.
void expectChains(const Database& db, const std::vector<std::int16_t>& ownMarriages,
                  const std::vector<NextMarriages>& nextMarriages) {
  for (std::size_t k = 0; k < ownMarriages.size(); ++k) {
    const auto rin = static_cast<std::int32_t>(k + 1);
    EXPECT_EQ(individual(db, rin).ownMarriage, ownMarriages[k]) << "RIN " << rin;
  }
  for (std::size_t k = 0; k < nextMarriages.size(); ++k) {
    const auto number = static_cast<std::int32_t>(k + 1);
    const MarriageRecord m = marriageAt(db, number);
    EXPECT_EQ(m.husbandNextMarriage, nextMarriages[k].husband) << "marriage " << number;
    EXPECT_EQ(m.wifeNextMarriage, nextMarriages[k].wife) << "marriage " << number;
  }
}

// The record has a fixed number of levels, while the input may name fewer. Empty levels are
// therefore dropped from the end, so that a stored "Tilbury", "Kent Co" and two empty levels
// compare equal to the two texts given. An empty level between filled ones stays.
std::vector<std::string> placeTexts(const Database& db, const Place& place) {
  std::vector<std::string> texts;
  for (std::int16_t number : place) texts.push_back(nameText(db, number));
  while (!texts.empty() && texts.back().empty()) texts.pop_back();
  return texts;
}

// ---- The name tree, read straight from the NAME2.DAT bytes ----

struct NameNode {
  // The two links are record numbers, which are also indexes into the vector that nameNodes
  // returns; 0 means no child on that side.
  std::int16_t left;
  std::string text;
  std::int16_t right;
};

// The header fills the space of one record, so reading starts one record in and the record at byte
// n * kNameRecordSize gets index n. Bytes at the end too few for a whole record are passed over.
std::vector<NameNode> nameNodes(const std::string& file) {
  std::vector<NameNode> nodes(1);  // number 0 is no record
  for (std::size_t at = kNameRecordSize; at + kNameRecordSize <= file.size();
       at += kNameRecordSize) {
    // A record is the left link in bytes 0 and 1, the text area in bytes 2 to 18 and the right
    // link from byte 19.
    auto bytes = reinterpret_cast<const unsigned char*>(file.data() + at);
    std::string area(file.data() + at + 2, 17);
    // The text ends at its first zero byte. Without one, find gives npos and all 17 bytes are
    // taken, so a text that overran its area would show up as too long.
    nodes.push_back({decodeWord(bytes), area.substr(0, area.find('\0')), decodeWord(bytes + 19)});
  }
  return nodes;
}

// Walks the tree from record 1 in order, checking that every record is
// reached once and that each subtree's texts lie within the bounds its
// ancestors set: left strictly before, right not before. Returns the height.
int checkSubtree(const std::vector<NameNode>& nodes, std::int16_t number, const std::string* low,
                 const std::string* high, std::vector<int>& visits) {
  // A link of 0 is an empty subtree and adds nothing to the height.
  if (number == 0) return 0;
  EXPECT_GT(number, 0);
  EXPECT_LT(static_cast<std::size_t>(number), nodes.size());
  // The expectations above do not stop the function, so the range is tested again before the
  // number is used as an index. The visit is counted inside the condition, after the range tests;
  // a second arrival returns at once, which keeps a loop in the links from recursing forever.
  if (number <= 0 || static_cast<std::size_t>(number) >= nodes.size() ||
      visits[static_cast<std::size_t>(number)]++ > 0) {
    ADD_FAILURE() << "record " << number << " reached twice or out of range";
    return 0;
  }
  const NameNode& node = nodes[static_cast<std::size_t>(number)];
  // The order of the tree is that of the upper-cased texts. std::string compares its bytes as
  // unsigned, so bytes above 127 sort after the ASCII letters.
  std::string key = text::upperCaseAscii(node.text);
  // A null bound means no limit on that side, as at the root and along the outer edges of the
  // tree.
  if (low != nullptr) {
    EXPECT_GE(key, *low) << node.text;
  }
  if (high != nullptr) {
    EXPECT_LT(key, *high) << node.text;
  }
  // This key becomes the upper bound on the left and the lower bound on the right, while the other
  // bound is passed down unchanged. An equal key may therefore stand only to the right: below
  // "Smith", "SMITH" passes on the right and fails on the left.
  int left = checkSubtree(nodes, node.left, low, &key, visits);
  int right = checkSubtree(nodes, node.right, &key, high, visits);
  // The height counts records, so a leaf has height 1.
  return 1 + std::max(left, right);
}

// The walk alone would miss a record that no link leads to, so the visit counts are checked
// afterwards for all records. A file with a header and no names has height 0 and needs no root.
int checkedTreeHeight(const std::string& file) {
  std::vector<NameNode> nodes = nameNodes(file);
  std::vector<int> visits(nodes.size(), 0);
  int height = nodes.size() > 1 ? checkSubtree(nodes, 1, nullptr, nullptr, visits) : 0;
  for (std::size_t n = 1; n < nodes.size(); ++n) {
    EXPECT_EQ(visits[n], 1) << "record " << n << " not reached from record 1";
  }
  return height;
}

// A multiset keeps duplicates, so a text stored twice makes a difference when compared or counted.
std::multiset<std::string> storedTexts(const std::string& file) {
  std::multiset<std::string> texts;
  std::vector<NameNode> nodes = nameNodes(file);
  for (std::size_t n = 1; n < nodes.size(); ++n) texts.insert(nodes[n].text);
  return texts;
}

// The surname at index k goes to RIN k + 1. As the given names are empty, distinct surnames are
// the only texts that take up name records.
NewDatabase surnamesOnly(const std::vector<std::string>& surnames) {
  NewDatabase input;
  for (const std::string& surname : surnames) {
    input.individuals.push_back(person("", surname, 'M'));
  }
  return input;
}

// ---- Tests ----

TEST(DatabaseWriterTest, RoundTripGivesBackEveryField) {
  // Fills all the fields that are compared below, with places of four, two and one levels and
  // names containing bytes above 127.
  NewIndividual full;
  full.surname = "M\x81ller";
  full.given1 = "Jos\x82";
  full.given2 = "Anton";
  full.given3 = "Maria";
  full.title = "Jr";
  full.sex = 'M';
  full.birthDate = encodeDate("ABT 3 MAR 1850");
  full.birthPlace = {"Tilbury", "Kent Co", "Ontario", "Canada"};
  full.christeningDate = encodeDate("12 APR 1850");
  full.christeningPlace = {"Tilbury", "Kent Co"};
  full.deathDate = encodeDate("BEF 1 JAN 1901");
  full.deathPlace = {"Ridgetown"};
  full.burialDate = encodeDate("AFT 5 JAN 1901");
  full.burialPlace = {"Ridgetown", "Kent Co", "Ontario", "Canada"};
  full.idNumber = "AB-1234";
  // The person marked 'D' still takes up RIN 2, so the wife is RIN 3. The ID number has exactly
  // ten characters and leaves no room for padding.
  NewIndividual deleted = person("Gone", "Away", 'D');
  deleted.idNumber = "0123456789";
  NewIndividual wife = person(
      "Ren\x82"
      "e",
      "Fournier", 'F');
  wife.given1.clear();  // a missing first given name
  // The literal is split because a hex escape takes in every hex digit after it: written in one
  // piece, the final e would become part of \x82.
  wife.given2 =
      "Ren\x82"
      "e";

  NewDatabase input;
  input.individuals = {full, deleted, wife};
  input.marriages = {marriage(1, 3)};

  testing_support::TempDir dir;
  host::RealFileSystem files;
  WriteResult written = writeDatabase(files, dir.path(), input);
  // Fatal, unlike most checks here, because nothing after this point makes sense without the
  // written files.
  ASSERT_TRUE(written.status.ok) << written.status.message;
  EXPECT_TRUE(written.cutTexts.empty());

  OpenDatabaseResult opened = openDatabase(files, dir.path());
  ASSERT_TRUE(opened.status.ok) << opened.status.message;
  const Database& db = opened.database;
  EXPECT_EQ(db.individualCount, 3);
  EXPECT_EQ(db.marriageCount, 1);

  for (std::int32_t rin = 1; rin <= 3; ++rin) {
    SCOPED_TRACE("RIN " + std::to_string(rin));
    const NewIndividual& given = input.individuals[static_cast<std::size_t>(rin - 1)];
    IndividualRecord got = individual(db, rin);
    EXPECT_EQ(nameText(db, got.surname), given.surname);
    EXPECT_EQ(nameText(db, got.given1), given.given1);
    EXPECT_EQ(nameText(db, got.given2), given.given2);
    EXPECT_EQ(nameText(db, got.given3), given.given3);
    EXPECT_EQ(nameText(db, got.title), given.title);
    EXPECT_EQ(got.sex, given.sex);
    EXPECT_EQ(got.birthDate, given.birthDate);
    EXPECT_EQ(got.christeningDate, given.christeningDate);
    EXPECT_EQ(got.deathDate, given.deathDate);
    EXPECT_EQ(got.burialDate, given.burialDate);
    EXPECT_EQ(placeTexts(db, got.birthPlace), given.birthPlace);
    EXPECT_EQ(placeTexts(db, got.christeningPlace), given.christeningPlace);
    EXPECT_EQ(placeTexts(db, got.deathPlace), given.deathPlace);
    EXPECT_EQ(placeTexts(db, got.burialPlace), given.burialPlace);
    std::string id(got.idNumber.begin(), got.idNumber.end());
    // ID numbers are padded with blanks to ten characters: "AB-1234" comes back with three blanks
    // behind it, and the ten digits of RIN 2 come back unchanged.
    EXPECT_EQ(id, (given.idNumber + std::string(10, ' ')).substr(0, 10));
  }
  IndividualRecord husband = individual(db, 1);
  IndividualRecord wifeRecord = individual(db, 3);
  // Both spouses point at marriage 1, while the person in no marriage has 0.
  EXPECT_EQ(husband.ownMarriage, 1);
  EXPECT_EQ(wifeRecord.ownMarriage, 1);
  EXPECT_EQ(individual(db, 2).ownMarriage, 0);
  EXPECT_EQ(husband.parentsMarriage, 0);
  EXPECT_EQ(husband.nextSibling, 0);
  MarriageRecord m = marriageAt(db, 1);
  EXPECT_EQ(m.husband, 1);
  EXPECT_EQ(m.wife, 3);
  EXPECT_EQ(m.firstChild, 0);
  // A place text and a name text that are equal share one record.
  EXPECT_EQ(husband.deathPlace[0], husband.burialPlace[0]);
  EXPECT_EQ(husband.birthPlace[1], husband.burialPlace[1]);
  // The search ignores the case of ASCII letters. No other text here has the same upper-cased
  // form, so the exact record number can be expected.
  EXPECT_EQ(lookupName(db,
                       "REN\x82"
                       "E"),
            wifeRecord.given2);
}

// Couples, each with two children who marry into the next couple, so that
// every kind of link is set; more records than one write of a file holds.
NewDatabase linkedGenerations(std::int32_t couples) {
  // Couple c has RINs 2c + 1 and 2c + 2 and marriage c + 1. Couple 0 is RINs 1 and 2, and its
  // children, RINs 3 and 4, are the spouses of marriage 2.
  NewDatabase input;
  for (std::int32_t c = 0; c < couples; ++c) {
    std::string surname = "Family" + std::to_string(c);
    input.individuals.push_back(person("Adam", surname, 'M'));
    input.individuals.push_back(person("Eve", surname, 'F'));
    // The town names repeat after 50 couples, so many persons share place texts.
    input.individuals.back().birthPlace = {"Town" + std::to_string(c % 50), "Shire"};
    input.individuals.back().birthDate = encodeDate("3 MAR 1850");
    std::int32_t husband = 2 * c + 1;
    std::vector<std::int32_t> children;
    // The last couple has no children, since the next RINs would lie beyond the individuals.
    if (c + 1 < couples) children = {husband + 2, husband + 3};
    input.marriages.push_back(marriage(husband, husband + 1, children));
  }
  return input;
}

TEST(DatabaseWriterTest, WrittenFilesAreTheBytesTheBuildGives) {
  // 900 couples give 1800 individuals and 900 marriages.
  NewDatabase input = linkedGenerations(900);
  BuildResult expected = buildDatabaseFiles(input);
  ASSERT_TRUE(expected.status.ok) << expected.status.message;
  testing_support::TempDir dir;
  host::RealFileSystem files;
  WriteResult written = writeDatabase(files, dir.path(), input);
  ASSERT_TRUE(written.status.ok) << written.status.message;
  // The input is built twice, once above and once inside the write, so these comparisons also
  // require that equal input gives equal bytes.
  EXPECT_EQ(testing_support::readBytes(dir.file(kNameFile)), expected.files.names);
  EXPECT_EQ(testing_support::readBytes(dir.file(kIndividualFile)), expected.files.individuals);
  EXPECT_EQ(testing_support::readBytes(dir.file(kMarriageFile)), expected.files.marriages);
  // The build itself links what it was given.
  Database db = databaseFromBytes("", expected.files.names, expected.files.individuals,
                                  expected.files.marriages);
  EXPECT_EQ(individual(db, 3).parentsMarriage, 1);
  // The children were listed as 3, 4, and the chain starts with the last one listed.
  EXPECT_EQ(marriageAt(db, 1).firstChild, 4);
}

TEST(DatabaseWriterTest, HeadersHoldTheCounts) {
  struct Case {
    std::size_t individuals;
    std::size_t marriages;
  };
  // The empty database is included: its files must still have a header with a count of 0.
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{12, 5}}) {
    NewDatabase input;
    for (std::size_t i = 0; i < c.individuals; ++i) {
      // One distinct text for each person makes the number of names equal to the number of
      // individuals, which the checks below rely on.
      input.individuals.push_back(person("", "Name" + std::to_string(i), 'M'));
    }
    input.marriages.resize(c.marriages);
    BuildResult result = buildDatabaseFiles(input);
    ASSERT_TRUE(result.status.ok);
    const DatabaseFiles& f = result.files;
    // The added 1 is the header, which is as long as one record of its file: 12 individuals take
    // 13 record lengths and 5 marriages take 6.
    EXPECT_EQ(f.individuals.size(), (c.individuals + 1) * kIndividualRecordSize);
    EXPECT_EQ(f.marriages.size(), (c.marriages + 1) * kMarriageRecordSize);
    EXPECT_EQ(f.names.size(), (c.individuals + 1) * kNameRecordSize);
    EXPECT_EQ(parseHeaderCount(f.individuals.substr(0, kHeaderSize)),
              static_cast<std::int32_t>(c.individuals));
    EXPECT_EQ(parseHeaderCount(f.marriages.substr(0, kHeaderSize)),
              static_cast<std::int32_t>(c.marriages));
    EXPECT_EQ(parseHeaderCount(f.names.substr(0, kHeaderSize)),
              static_cast<std::int32_t>(c.individuals));
  }
}

TEST(DatabaseWriterTest, NameTreeIsBalancedSearchTreeRootedAtRecordOne) {
  // 1, 3 and 7 names fill a tree completely, while 2 and 8 are one more than a full tree holds and
  // need a new level.
  for (std::size_t n : {1u, 2u, 3u, 7u, 8u, 100u, 1000u}) {
    SCOPED_TRACE("names: " + std::to_string(n));
    std::vector<std::string> surnames;
    for (std::size_t i = 0; i < n; ++i) {
      // Mixed case, prefixes (A, AB, ABA...) and bytes above 127.
      std::string text;
      // Writes a scrambled number in base 5, lowest digit first, with the five characters as
      // digits. For i = 1, 7919 % 1009 + 1 is 857, whose digits 2, 1, 4, 1, 1 give "cBZBB". The
      // added 1 keeps v above 0, so there is at least one letter.
      for (std::size_t v = i * 7919 % 1009 + 1; v > 0; v /= 5) {
        text.push_back("aBc\x81Z"[v % 5]);
      }
      // The index at the end keeps the texts distinct even when case is ignored. At most five
      // letters and three digits stay well below the 16 characters at which texts are cut.
      surnames.push_back(text + std::to_string(i));
    }
    Database db = built(surnamesOnly(surnames));
    int height = checkedTreeHeight(db.names);
    // This is the least height that can hold n records: 3 for 7 names, 4 for 8 and 10 for 1000.
    EXPECT_LE(height, static_cast<int>(std::ceil(std::log2(n + 1.0))));
    for (std::size_t i = 0; i < n; ++i) {
      IndividualRecord record = individual(db, static_cast<std::int32_t>(i + 1));
      EXPECT_EQ(nameText(db, record.surname), surnames[i]);
      // The numbers themselves can be compared because no two of these texts have the same
      // upper-cased key.
      EXPECT_EQ(lookupName(db, surnames[i]), record.surname);
    }
  }
}

TEST(DatabaseWriterTest, EveryTextIsStoredOnce) {
  NewDatabase input;
  input.individuals = {person("John", "Smith", 'M'), person("Mary", "Smith", 'F'),
                       person("John", "Brown", 'M')};
  input.individuals[2].birthPlace = {"Smith", "Brown", "Kent"};
  Database db = built(input);
  // Nine filled fields use these five texts.
  std::multiset<std::string> expected = {"Brown", "John", "Kent", "Mary", "Smith"};
  EXPECT_EQ(storedTexts(db.names), expected);
  EXPECT_EQ(individual(db, 1).surname, individual(db, 2).surname);
  EXPECT_EQ(individual(db, 1).given1, individual(db, 3).given1);
  // Sharing crosses the kinds of field: a place level and a surname with the same text use one
  // record.
  EXPECT_EQ(individual(db, 3).birthPlace[0], individual(db, 1).surname);
}

TEST(DatabaseWriterTest, TextsDifferingInCaseAreSeparateAndAllFound) {
  // Runs of equal keys of different lengths among other names, so that the
  // splits fall inside the runs.
  std::vector<std::string> surnames = {"Smith", "SMITH",  "smith", "SmItH", "Ann",  "ANN",
                                       "Anna",  "Baker",  "Zorn",  "zorn",  "Abel", "Smyth",
                                       "Sm",    "SMITHS", "Carr",  "CARR"};
  Database db = built(surnamesOnly(surnames));
  // The height is left out of account here. Equal keys may stand only to the right of one another,
  // so the four spellings of Smith form a chain that balancing cannot shorten.
  checkedTreeHeight(db.names);
  // All 16 spellings are kept, although they have only 10 different keys.
  EXPECT_EQ(storedTexts(db.names).size(), surnames.size());

  for (std::size_t i = 0; i < surnames.size(); ++i) {
    SCOPED_TRACE(surnames[i]);
    std::int16_t own = individual(db, static_cast<std::int32_t>(i + 1)).surname;
    // A person's link leads to the exact spelling given, even though a search for it may end at
    // another one.
    EXPECT_EQ(nameText(db, own), surnames[i]);
    // The search is blind to case: it finds one of the equal records.
    std::int32_t found = lookupName(db, surnames[i]);
    // 0 means not found, and reading the text of record 0 would say nothing useful.
    ASSERT_NE(found, 0);
    EXPECT_EQ(text::upperCaseAscii(nameText(db, found)), text::upperCaseAscii(surnames[i]));
  }
}

TEST(DatabaseWriterTest, TextsFillTheirSeventeenBytesAndLongerOnesAreCutAndReported) {
  NewIndividual p = person("Bartholomew-Augustus", "Featherstonehaugh", 'M');
  p.given2 = "Exactly16Letters";
  p.birthPlace = {"Eighteen Letters X", "Bartholomew-Augustus"};
  NewDatabase input;
  input.individuals = {p};
  BuildResult result = buildDatabaseFiles(input);
  ASSERT_TRUE(result.status.ok);
  EXPECT_EQ(result.cutTexts,
            (std::vector<std::string>{"Bartholomew-Augustus", "Eighteen Letters X"}));

  Database db =
      databaseFromBytes("", result.files.names, result.files.individuals, result.files.marriages);
  IndividualRecord got = individual(db, 1);
  EXPECT_EQ(nameText(db, got.given1), "Bartholomew-Augus");
  EXPECT_EQ(nameText(db, got.surname), "Featherstonehaugh");
  EXPECT_EQ(nameText(db, got.given2), "Exactly16Letters");
  EXPECT_EQ(nameText(db, got.birthPlace[0]), "Eighteen Letters");  // the blank it was cut after
  EXPECT_EQ(got.birthPlace[1], got.given1);
  // The name tree still finds a text that fills its area, whatever its
  // right link holds.
  EXPECT_EQ(lookupName(db, "FEATHERSTONEHAUGH"), got.surname);
  EXPECT_EQ(lookupName(db, "Exactly16Letters"), got.given2);
}

TEST(DatabaseWriterTest, ACutTextEndsWithoutTheBlankOrSeparatorItWasCutAfter) {
  // A place, a surname or a title loses the separator it was cut after; a
  // given name keeps its commas, semicolons and colons, which are part of
  // what was typed.
  struct CutCase {
    std::string given;
    std::string storedAsName;
    std::string storedAsPlace;
  };
  std::vector<CutCase> cases = {
      {"Lord Hungerford, of Heytesbury", "Lord Hungerford,", "Lord Hungerford"},
      {"Lord Hungerford of Heytesbury", "Lord Hungerford o", "Lord Hungerford o"},
      {"Haute-Normandie, Rouen", "Haute-Normandie,", "Haute-Normandie"},
      {"Aaa Bbb Ccc Dd,; Eee", "Aaa Bbb Ccc Dd,;", "Aaa Bbb Ccc Dd"},
      {"(Unicode: grave, 0300)", "(Unicode: grave,", "(Unicode: grave"},
      {"Exactly16Letters and more", "Exactly16Letters", "Exactly16Letters"},
      {"Kept, as it is,", "Kept, as it is,", "Kept, as it is,"},  // not cut: not changed either
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.given);
    NewDatabase nameOnly;
    nameOnly.individuals = {person(c.given, "X", 'M')};
    BuildResult result = buildDatabaseFiles(nameOnly);
    ASSERT_TRUE(result.status.ok);
    Database db =
        databaseFromBytes("", result.files.names, result.files.individuals, result.files.marriages);
    EXPECT_EQ(nameText(db, individual(db, 1).given1), c.storedAsName);
    NewIndividual placed = person("Y", "X", 'F');
    placed.birthPlace = {c.given};
    placed.title = c.given;
    NewDatabase placeOnly;
    placeOnly.individuals = {placed};
    result = buildDatabaseFiles(placeOnly);
    ASSERT_TRUE(result.status.ok);
    db =
        databaseFromBytes("", result.files.names, result.files.individuals, result.files.marriages);
    EXPECT_EQ(placeTexts(db, individual(db, 1).birthPlace),
              std::vector<std::string>{c.storedAsPlace});
    EXPECT_EQ(nameText(db, individual(db, 1).title), c.storedAsPlace);
  }
}

TEST(DatabaseWriterTest, ChildrenChainYoungestFirst) {
  NewDatabase input;
  // Mother has sex M as well: each spouse has a single marriage, so no side has to be chosen for a
  // chain.
  for (const char* given : {"Father", "Mother", "Eldest", "Middle", "Youngest"}) {
    input.individuals.push_back(person(given, "Lee", 'M'));
  }
  input.marriages = {marriage(1, 2, {3, 4, 5})};
  Database db = built(input);
  // The input lists the eldest first, and the marriage points at the last one listed. From there
  // nextSibling leads 5, 4, 3 and ends with 0.
  EXPECT_EQ(marriageAt(db, 1).firstChild, 5);
  EXPECT_EQ(individual(db, 5).nextSibling, 4);
  EXPECT_EQ(individual(db, 4).nextSibling, 3);
  EXPECT_EQ(individual(db, 3).nextSibling, 0);
  for (std::int32_t child : {3, 4, 5}) {
    EXPECT_EQ(individual(db, child).parentsMarriage, 1);
  }
  EXPECT_EQ(individual(db, 1).parentsMarriage, 0);
}

TEST(DatabaseWriterTest, EachSpouseChainsMarriagesOnOwnSide) {
  // Anna (2) marries Carl (1), then Dirk (3); Dirk had married Eva (4) before.
  NewDatabase input;
  input.individuals = {person("Carl", "Ames", 'M'), person("Anna", "Berg", 'F'),
                       person("Dirk", "Cole", 'M'), person("Eva", "Dahl", 'F')};
  input.marriages = {marriage(1, 2), marriage(3, 4), marriage(3, 2)};
  // Anna's chain goes from marriage 1 to 3 by the wife's link, and Dirk's from 2 to 3 by the
  // husband's. Marriage 3 is the last for both, so both its links are 0.
  expectChains(built(input), {1, 1, 2, 2}, {{0, 3}, {3, 0}, {0, 0}});
}

TEST(DatabaseWriterTest, ChainsFollowTheSideTheReaderTakesForEachSex) {
  // A reader follows the husband's links for sex M and the wife's for any
  // other: Sam, of unknown sex (a blank), is the wife of two marriages and
  // chains on the wife's side; Dirk, of unknown sex, is the husband of one
  // marriage whose wife marries no one else, so their links agree.
  NewDatabase input;
  input.individuals = {person("Carl", "Ames", 'M'), person("Sam", "Berg", ' '),
                       person("Dirk", "Cole", ' '), person("Eva", "Dahl", 'F')};
  input.marriages = {marriage(1, 2), marriage(1, 2), marriage(3, 4)};
  Database db = built(input);
  EXPECT_EQ(individual(db, 2).sex, ' ');
  // Carl and Sam share marriages 1 and 2, so marriage 1 names 2 on both sides: Carl follows the
  // husband's link and Sam the wife's.
  expectChains(db, {1, 1, 3, 3}, {{2, 2}, {0, 0}, {0, 0}});
}

TEST(DatabaseWriterTest, MarriageOrderSetsTheChain) {
  NewDatabase input;
  input.individuals = {person("Carl", "Ames", 'M'), person("Anna", "Berg", 'F'),
                       person("Eva", "Dahl", 'F')};
  input.marriages = {marriage(1, 2), marriage(1, 3)};
  // Marriage numbers in the order this person's chain is to take. Carl now starts at marriage 2,
  // whose husband's link leads to 1; without this list the chain would run by number. The wives'
  // links are not affected.
  input.individuals[0].marriageOrder = {2, 1};
  expectChains(built(input), {2, 1, 2}, {{0, 0}, {1, 0}});

  // The order must name each of the person's marriages exactly once. These lists leave out
  // marriage 1, name marriage 2 twice, and add a marriage 3 that does not exist.
  for (std::vector<std::int32_t> wrong :
       {std::vector<std::int32_t>{2}, std::vector<std::int32_t>{2, 2},
        std::vector<std::int32_t>{1, 2, 3}}) {
    input.individuals[0].marriageOrder = wrong;
    EXPECT_FALSE(buildDatabaseFiles(input).status.ok);
  }
}

TEST(DatabaseWriterTest, RefusesBadInputAndWritesNothing) {
  auto four = [] {
    NewDatabase input;
    for (int i = 0; i < 4; ++i) {
      input.individuals.push_back(person("P" + std::to_string(i), "Roe", 'M'));
    }
    return input;
  };
  auto many = [](std::size_t individuals, std::size_t marriages) {
    NewDatabase input;
    input.individuals.resize(individuals);
    input.marriages.resize(marriages);
    return input;
  };
  auto manyNames = [] {
    // 21 texts a person: 32775 distinct texts in all.
    NewDatabase input;
    for (int i = 0; i < 1561; ++i) {
      NewIndividual p;
      std::string tag = std::to_string(i);
      p.surname = "S" + tag, p.given1 = "A" + tag, p.given2 = "B" + tag;
      p.given3 = "C" + tag, p.title = "T" + tag;
      for (auto* place : {&p.birthPlace, &p.christeningPlace, &p.deathPlace, &p.burialPlace}) {
        for (char level : {'1', '2', '3', '4'}) {
          place->push_back(tag + level + std::to_string(place - &p.birthPlace));
        }
      }
      input.individuals.push_back(p);
    }
    return input;
  };
  struct Case {
    const char* what;
    NewDatabase input;
  };
  std::vector<Case> cases;
  cases.push_back({"child of two marriages", four()});
  cases.back().input.marriages = {marriage(1, 2, {3}), marriage(4, 0, {3})};
  cases.push_back({"child twice in one marriage", four()});
  cases.back().input.marriages = {marriage(1, 2, {3, 3})};
  cases.push_back({"child RIN 0", four()});
  cases.back().input.marriages = {marriage(1, 2, {0})};
  cases.push_back({"child RIN beyond the individuals", four()});
  cases.back().input.marriages = {marriage(1, 2, {5})};
  cases.push_back({"husband RIN beyond the individuals", four()});
  cases.back().input.marriages = {marriage(5, 2)};
  cases.push_back({"negative wife RIN", four()});
  cases.back().input.marriages = {marriage(1, -2)};
  cases.push_back({"husband and wife the same", four()});
  cases.back().input.marriages = {marriage(2, 2)};
  cases.push_back({"husband of unknown sex marrying again beside a wife who does", four()});
  cases.back().input.individuals[0].sex = ' ';
  cases.back().input.individuals[1].sex = 'F';
  cases.back().input.individuals[3].sex = 'M';
  cases.back().input.marriages = {marriage(1, 2), marriage(1, 3), marriage(4, 2)};
  cases.push_back({"sex not M, F, D or a blank", four()});
  cases.back().input.individuals[1].sex = 'X';
  cases.push_back({"ID number of 11 characters", four()});
  cases.back().input.individuals[1].idNumber = "12345678901";
  cases.push_back({"five place levels", four()});
  cases.back().input.individuals[1].deathPlace = {"a", "b", "c", "d", "e"};
  cases.push_back({"256 place levels", four()});
  cases.back().input.individuals[1].burialPlace.assign(256, "x");
  cases.push_back({"32768 individuals", many(32768, 0)});
  cases.push_back({"32768 marriages", many(0, 32768)});
  cases.push_back({"more than 32767 names", manyNames()});

  host::RealFileSystem files;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(buildDatabaseFiles(c.input).status.ok);
    testing_support::TempDir dir;
    WriteResult result = writeDatabase(files, dir.path(), c.input);
    EXPECT_FALSE(result.status.ok);
    EXPECT_FALSE(result.status.message.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
  // The largest counts still work.
  EXPECT_TRUE(buildDatabaseFiles(many(32767, 32767)).status.ok);

  // A place number past the database's places (a reader's fault, never a
  // file's) is refused by both builds rather than read beyond the list.
  InternedDatabase stray = internedDatabase(four());
  stray.individuals[1].places[2] = static_cast<PlaceNumber>(stray.places.size());
  EXPECT_FALSE(buildDatabaseFiles(stray).status.ok);
  EXPECT_FALSE(buildDecodedDatabase(std::move(stray), "").status.ok);
}

TEST(DatabaseWriterTest, RefusesToWriteOverADatabase) {
  NewDatabase input = surnamesOnly({"Smith"});
  host::RealFileSystem files;
  // One of the three files is enough for a refusal, and the lower-case name shows that case is
  // ignored in the comparison.
  for (const char* existing : {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT", "marr2.dat"}) {
    SCOPED_TRACE(existing);
    testing_support::TempDir dir;
    testing_support::writeBytes(dir.file(existing), "old");
    WriteResult result = writeDatabase(files, dir.path(), input);
    EXPECT_FALSE(result.status.ok);
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      EXPECT_EQ(testing_support::readBytes(entry.path().string()), "old");
      ++entries;
    }
    // Exactly one entry with the old content means that nothing was replaced and no new file was
    // left beside it.
    EXPECT_EQ(entries, 1u);
  }
}

}  // namespace
}  // namespace paf

namespace paf {
namespace {

// Where the database goes: a directory that is there, or one (with a
// parent) that the write has to make.
const char* const kTargets[] = {"", "new/inner/"};

TEST(DatabaseWriterTest, AFailedWriteLeavesNoFileAndNoDirectoryItMade) {
  NewDatabase input = surnamesOnly({"Smith", "Jones", "Brown"});
  // The sizes of the finished files tell where the space must run out to stop the write inside a
  // particular file.
  DatabaseFiles sizes = buildDatabaseFiles(input).files;
  long long names = static_cast<long long>(sizes.names.size());
  long long individuals = static_cast<long long>(sizes.individuals.size());
  for (const char* target : kTargets) {
    // The disk fills before the first file, inside each file, and then a
    // disk that refuses every change.
    for (long long space : {0LL, 10LL, names + 10, names + individuals + 10, -1LL}) {
      SCOPED_TRACE(std::string(target) + " with space " + std::to_string(space));
      testing_support::TempDir dir;
      testing_support::FaultFileSystem files;
      files.spaceLeft = space;
      // A space of -1 is the marker for the disk that refuses changes, not an amount.
      files.readOnly = space < 0;
      WriteResult result = writeDatabase(files, dir.file(target), input);
      EXPECT_FALSE(result.status.ok);
      // The check is on the temporary directory itself, so for the nested target both "new" and
      // "new/inner" must be gone again.
      EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
  }
}

TEST(DatabaseWriterTest, LinksAtTheFileNamesAreNeverFollowedNorRemoved) {
  NewDatabase input = surnamesOnly({"Smith"});
  host::RealFileSystem files;
  for (const char* name : kDatabaseFiles) {
    // The first link leads to nothing, so a check that followed it would take the name for free;
    // the second leads to an existing file. Both must count as a name in use.
    for (const char* leadsTo : {"../nowhere", "elsewhere"}) {
      SCOPED_TRACE(std::string(name) + " -> " + leadsTo);
      testing_support::TempDir dir;
      testing_support::writeBytes(dir.file("elsewhere"), "theirs");
      ASSERT_EQ(symlink(leadsTo, dir.file(name).c_str()), 0);
      // Comparing the directory before and after covers the link and the file beside it together.
      auto before = testing_support::directorySnapshot(dir.path());
      EXPECT_FALSE(writeDatabase(files, dir.path(), input).status.ok);
      EXPECT_EQ(testing_support::directorySnapshot(dir.path()), before);
    }
  }
}

// Kept outside the function because interruptAfterSome takes no argument; each run has to set it
// again before the write.
int interruptionsLeft = 0;
// With the counter at 2, the first two calls return 0 and the third returns SIGTERM, as do the
// calls after it.
int interruptAfterSome() { return --interruptionsLeft < 0 ? SIGTERM : 0; }

TEST(DatabaseWriterTest, AnInterruptionBeforeTheFilesAreInPlaceLeavesNothing) {
  NewDatabase input = surnamesOnly({"Smith", "Jones"});
  host::RealFileSystem files;
  for (const char* target : kTargets) {
    // The interruption comes at each check in turn, until one run is no
    // longer stopped and writes the whole database.
    bool completed = false;
    // The limit of 20 ends the loop if no run ever completes, and the expectation after the loop
    // then fails.
    for (int checks = 0; !completed && checks < 20; ++checks) {
      SCOPED_TRACE(std::string(target) + " after checks " + std::to_string(checks));
      testing_support::TempDir dir;
      interruptionsLeft = checks;
      WriteResult result = writeDatabase(files, dir.file(target), input, {interruptAfterSome});
      // An interruption is not an error: the status stays ok, and interruptedBy alone tells
      // whether the database was written.
      EXPECT_TRUE(result.status.ok) << result.status.message;
      if (result.interruptedBy != 0) {
        EXPECT_EQ(result.interruptedBy, SIGTERM);
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
      } else {
        completed = true;
        // Three entries are the three database files, so no temporary file is left after a
        // complete write either.
        EXPECT_EQ(testing_support::directorySnapshot(dir.file(target)).size(), 3u);
        EXPECT_TRUE(openDatabase(files, dir.file(target)).status.ok);
      }
    }
    EXPECT_TRUE(completed);
  }
}

}  // namespace
}  // namespace paf

namespace paf {
namespace {

// The decoded snapshot serves every reader as the files' bytes do: the same
// records, names and name tree, on a family with second marriages, a
// deleted record and a long text; places (one of several events, twice in a
// row, one with an empty level, one whose level is also a name), dates and
// ID numbers, which the snapshot keeps apart from its records.
TEST(DecodedDatabase, ReadsAsTheFilesItWouldBeWrittenAs) {
  NewDatabase input;
  input.individuals = {person("John", "Smith", 'M'),
                       person("Mary", "Jones", 'F'),
                       person("Ann", "Smith", 'F'),
                       person("Gone", "Away", 'D'),
                       person("Lord Hungerford, of Heytesbury", "Smith", 'M'),
                       person("Jane", "Brown", 'F')};
  std::vector<std::string> leeds = {"Leeds", "Yorkshire", "England"};
  input.individuals[0].birthPlace = leeds;
  input.individuals[0].birthDate = encodeDate("3 MAR 1850");
  input.individuals[0].deathPlace = {"", "Kent"};
  input.individuals[0].idNumber = "A-17";
  input.individuals[1].christeningPlace = leeds;
  input.individuals[1].burialPlace = {"Jones", "Wales"};
  input.individuals[1].burialDate = encodeDate("ABT 1901");
  input.individuals[2].birthPlace = leeds;
  input.individuals[2].christeningPlace = leeds;  // the place just added, again
  input.individuals[2].idNumber = "A-17";
  input.individuals[5].deathPlace = {"Seine-et-Marne, Ile-de-France", "France"};
  input.individuals[5].idNumber = "0123456789";
  input.marriages = {marriage(1, 2, {3, 5}), marriage(1, 6), marriage(5, 0, {})};
  Database files = built(input);
  DecodeResult decoded = buildDecodedDatabase(internedDatabase(input), "dir/");
  ASSERT_TRUE(decoded.status.ok) << decoded.status.message;
  const Database& db = decoded.database;
  EXPECT_TRUE(db.decoded);
  EXPECT_EQ(db.directory, "dir/");
  EXPECT_EQ(decoded.cutTexts, (std::vector<std::string>{"Lord Hungerford, of Heytesbury",
                                                        "Seine-et-Marne, Ile-de-France"}));
  ASSERT_EQ(usableIndividualCount(db), usableIndividualCount(files));
  ASSERT_EQ(usableMarriageCount(db), usableMarriageCount(files));
  ASSERT_EQ(namesInFile(db), namesInFile(files));
  // A read overwrites every field of the record it is given, whatever that
  // held before.
  IndividualRecord stale = individual(files, 1);
  stale.ignoredText59 = stale.ignoredText64 = stale.ignoredText69 = {'x', 'y', 'z'};
  stale.ignoredWord62 = stale.ignoredWord67 = stale.ignoredWord72 = stale.ignoredWord90 = 7;
  MarriageRecord staleMarriage = marriageAt(files, 1);
  staleMarriage.ignoredBytes6 = {1, 2, 3, 4};
  staleMarriage.ignoredWords10 = {5, 6, 7, 8};
  staleMarriage.ignoredText18 = {'x', 'y', 'z'};
  staleMarriage.ignoredWord21 = 9;
  staleMarriage.ignoredByte27 = 10;
  for (std::int32_t rin = 0; rin <= usableIndividualCount(db) + 1; ++rin) {
    IndividualRecord fromFiles, fromRecords = stale;
    EXPECT_EQ(readIndividual(db, rin, fromRecords), readIndividual(files, rin, fromFiles)) << rin;
    EXPECT_EQ(fromRecords, fromFiles) << "RIN " << rin;
    EXPECT_EQ(readNextSibling(db, rin), readNextSibling(files, rin)) << rin;
    EXPECT_EQ(readSex(db, rin), readSex(files, rin)) << rin;
    EXPECT_EQ(readNameNumbers(db, rin), readNameNumbers(files, rin)) << rin;
    EXPECT_EQ(checkRin(db, rin), checkRin(files, rin)) << rin;
  }
  for (std::int32_t number = 0; number <= usableMarriageCount(db) + 1; ++number) {
    MarriageRecord fromFiles, fromRecords = staleMarriage;
    EXPECT_EQ(readMarriage(db, number, fromRecords), readMarriage(files, number, fromFiles));
    EXPECT_EQ(fromRecords, fromFiles) << "marriage " << number;
  }
  for (std::int32_t name = 0; name <= namesInFile(db) + 1; ++name) {
    EXPECT_EQ(nameText(db, name), nameText(files, name)) << name;
    EXPECT_EQ(readNameLinks(db, name), readNameLinks(files, name)) << name;
  }
  for (const char* typed : {"smith", "JONES", "lord hungerford", "Nobody"}) {
    EXPECT_EQ(lookupName(db, typed), lookupName(files, typed)) << typed;
  }
}

// Beyond what the files can number: RINs, marriage numbers and name numbers
// above 32,767, and a name tree too large for its 16-bit links, searched
// through the links kept beside it.
TEST(DecodedDatabase, HoldsMoreThanTheFilesCanNumber) {
  constexpr std::int32_t kPeople = 40000;
  NewDatabase input;
  for (std::int32_t i = 1; i <= kPeople; ++i) {
    input.individuals.push_back(person("Ann", "Roe" + std::to_string(i), i % 2 ? 'M' : 'F'));
  }
  for (std::int32_t i = 1; i + 2 <= kPeople; i += 2) {
    input.marriages.push_back(marriage(i, i + 1, {i + 2}));
  }
  EXPECT_FALSE(buildDatabaseFiles(input).status.ok);
  DecodeResult decoded = buildDecodedDatabase(internedDatabase(input), "");
  ASSERT_TRUE(decoded.status.ok) << decoded.status.message;
  const Database& db = decoded.database;
  EXPECT_EQ(usableIndividualCount(db), kPeople);
  EXPECT_EQ(usableMarriageCount(db), kPeople / 2 - 1);
  EXPECT_EQ(checkRin(db, kPeople), RinCheck::Usable);
  EXPECT_EQ(checkRin(db, kPeople + 1), RinCheck::OutOfRange);

  // The youngest child: of the last marriage, 39,997 and 39,998.
  IndividualRecord youngest = individual(db, kPeople - 1);
  EXPECT_EQ(displayName(db, youngest), "Ann ROE39999");
  EXPECT_GT(youngest.surname, 32767);
  EXPECT_EQ(youngest.parentsMarriage, kPeople / 2 - 1);
  MarriageRecord parents = marriageAt(db, youngest.parentsMarriage);
  EXPECT_EQ(parents.husband, kPeople - 3);
  EXPECT_EQ(parents.wife, kPeople - 2);
  EXPECT_EQ(parents.firstChild, kPeople - 1);
  EXPECT_EQ(individual(db, kPeople - 3).ownMarriage, kPeople / 2 - 1);
  EXPECT_EQ(individual(db, kPeople - 3).parentsMarriage, kPeople / 2 - 2);

  ASSERT_GT(namesInFile(db), 32767);
  for (std::int32_t i : {1, 20000, 32767, 32768, kPeople}) {
    std::int32_t found = lookupName(db, "ROE" + std::to_string(i));
    EXPECT_EQ(nameText(db, found), "Roe" + std::to_string(i)) << i;
  }
  EXPECT_EQ(lookupName(db, "ROE0"), 0);
}

}  // namespace
}  // namespace paf
