/*
 * Builds small databases in memory, exports them as GEDCOM text and checks both the text and what
 * comes back from it. The round-trip tests import the exported text, build the three database
 * files again and compare them byte for byte with files built from the starting data, so a lost
 * link or a changed order shows up without a check of its own. Others look for exact lines, run an
 * outside validator, stream to a fake file that can fail, or damage built records before the
 * export. The shared fixture is indexed by position in several tests, so the order of its people
 * and marriages matters.
 */
#include "gedcom/gedcom_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gedcom/gedcom_import.h"
#include "paf/database_writer.h"
#include "paf/name_table.h"
#include "paf/records.h"
#include "testing/family_builder.h"
#include "testing/temp_dir.h"

namespace gedcom {
namespace {

// The function returns a value, and gtest's ASSERT macros work only in functions returning void,
// so a failed build is recorded with EXPECT and the function goes on.
paf::Database databaseOf(const paf::NewDatabase& input) {
  paf::BuildResult built = paf::buildDatabaseFiles(input);
  EXPECT_TRUE(built.status.ok) << built.status.message;
  return paf::databaseFromBytes("/db/", built.files.names, built.files.individuals,
                                built.files.marriages);
}

// A family with most of what a database holds: qualifiers, places, titles,
// a missing first given name, a blank sex, a deleted record, a person whose
// marriages chain out of number order, accented and '@' texts.
paf::NewDatabase fixture() {
  // People get RINs in the order they are added: Samuel 1, Emily 2, Margaret 3, the deleted record
  // 4, Walter 5, Ann 6 and Pat 7. The tests rely on these numbers, both as @I5@ in the text and as
  // index RIN - 1 in `individuals`, so a person added in the middle would shift them.
  testing_support::FamilyBuilder f("Hartwell");
  int samuel = f.man("Samuel", "17 MAY 1851", "BEF 1921");
  int emily = f.woman("Emily", "ABT 1853", "AFT 6 SEP 1880");
  int margaret = f.woman("Margaret");
  int deleted = f.person("Gone", 'D');
  int walter = f.man("Walter", "1875");
  int ann = f.woman("- Ann", "JAN 1877");
  int pat = f.person("Pat", ' ');
  f.at(samuel).title = "Sr";
  f.at(samuel).birthPlace = {"Brenford", "Hale Co", "Vermont", "USA"};
  f.at(samuel).christeningDate = paf::encodeDate("2 JUN 1851");
  f.at(samuel).burialPlace = {"", "Marion"};
  f.at(samuel).idNumber = "A@7";
  // Stored texts are code page 437, where byte 0x81 is a u with umlaut; the export must turn it
  // into the two UTF-8 bytes C3 BC.
  f.at(emily).surname = "M\x81ller";
  f.at(margaret).given2 = "Ellen";
  // With the first given name empty and the second set, the export has to mark the gap. It writes
  // "_ Ann", so that an import does not move Ann into the first field.
  f.at(ann).given1 = "";
  f.at(ann).given2 = "Ann";
  f.at(pat).given3 = "Lee Roy";
  f.at(deleted).surname = "Nobody";
  // Margaret's marriage is added first and so gets number 1, Emily's gets number 2.
  f.marry(samuel, margaret, {pat});
  f.marry(samuel, emily, {walter, ann});
  paf::NewDatabase data = f.data();
  // Puts marriage 2 ahead of marriage 1 in Samuel's chain, which must come out as FAMS @F2@ before
  // FAMS @F1@. An export that walked the marriages by number would reverse them.
  data.individuals[static_cast<std::size_t>(samuel - 1)].marriageOrder = {2, 1};
  return data;
}

TEST(GedcomExport, ImportOfTheExportGivesTheSameFiles) {
  paf::NewDatabase original = fixture();
  paf::Database db = databaseOf(original);
  ExportResult exported = exportGedcom(db, "test");
  ImportResult again = importGedcom(exported.text);
  ASSERT_TRUE(again.status.ok) << again.status.message;
  // The deleted record comes back as a gap: a deleted record with nothing in
  // it, so compare with that.
  original.individuals[3] = paf::NewIndividual{};
  // Only the sex marks the record as deleted. The export skips RIN 4, so its surname "Nobody"
  // cannot come back and must not be in the expected files either.
  original.individuals[3].sex = 'D';
  paf::BuildResult expected = paf::buildDatabaseFiles(original);
  paf::BuildResult actual = paf::buildDatabaseFiles(again.database);
  EXPECT_EQ(actual.files.names, expected.files.names);
  EXPECT_EQ(actual.files.individuals, expected.files.individuals);
  EXPECT_EQ(actual.files.marriages, expected.files.marriages);
  // And the second export is the first.
  EXPECT_EQ(exportGedcom(databaseOf(paf::plainDatabase(again.database)), "test").text,
            exported.text);
}

// Texts that fill a name record's 17 bytes, and slashes in every name
// field, come back from an export as they were: the whole database is
// compared file for file.
TEST(GedcomExport, FullTextsAndSlashesInNamesImportBackTheSame) {
  // The long texts here are exactly 17 bytes as stored. The length counts code page bytes, not
  // UTF-8 ones: the place with \x94 is 17 bytes in the database but 18 in the exported text, so a
  // limit applied to the UTF-8 form would cut it.
  testing_support::FamilyBuilder f("Featherstonehaugh");
  struct Names {
    const char* given1;
    const char* given2;
    const char* given3;
    const char* surname;
    const char* title;
  } names[] = {
      {"Bartholomew-Augus", "", "", "Featherstonehaugh", "Knight of the Bat"},
      {"Mary Ann", "Smith/Smyth", "Lee Roy", "Smith/Smyth", "[CAPTAIN]/"},
      {"", "A/B", "", "/Leading", "Sr"},
      {"Trailing/", "C", "D/E F", "Van/der/Berg", ""},
      {"Has|Bar", "Both|and/", "", "Bar|Slash/", "x/y|z"},
  };
  std::vector<int> people;
  for (const Names& n : names) {
    int rin = f.man(n.given1, "17 MAY 1851");
    f.at(rin).given2 = n.given2;
    f.at(rin).given3 = n.given3;
    f.at(rin).surname = n.surname;
    f.at(rin).title = n.title;
    f.at(rin).birthPlace = {"Kingston upon Hul", "G\x94teborg och Bohu"};
    people.push_back(rin);
  }
  f.marry(people[0], f.woman("Wilhelmina-Christ"), {people[1], people[2]});
  paf::NewDatabase original = f.data();
  paf::Database db = databaseOf(original);
  ExportResult exported = exportGedcom(db, "test");
  // Every NAME value holds exactly the two slashes around the surname.
  for (std::size_t at = exported.text.find(" NAME "); at != std::string::npos;
       at = exported.text.find(" NAME ", at + 1)) {
    // The search starts at the space before NAME, so the level digit is not part of `line`. The
    // header's level 2 NAME and the submitter's level 1 NAME therefore both match the one
    // exception, which has no slashes.
    std::string line = exported.text.substr(at, exported.text.find('\n', at) - at);
    EXPECT_EQ(std::count(line.begin(), line.end(), '/'), line == " NAME Kinfolio" ? 0 : 2)
        << line;
  }
  ImportResult again = importGedcom(exported.text);
  ASSERT_TRUE(again.status.ok) << again.status.message;
  paf::BuildResult expected = paf::buildDatabaseFiles(original);
  paf::BuildResult actual = paf::buildDatabaseFiles(again.database);
  // An equal set of files is not enough here: a text cut on the way in has to be ruled out as
  // well.
  EXPECT_TRUE(actual.cutTexts.empty());
  EXPECT_EQ(actual.files.names, expected.files.names);
  EXPECT_EQ(actual.files.individuals, expected.files.individuals);
  EXPECT_EQ(actual.files.marriages, expected.files.marriages);
  // Both sides of the file comparison come from the same builder, so two full-length texts are
  // also read back and compared with literals.
  paf::Database back = paf::databaseFromBytes("/db/", actual.files.names, actual.files.individuals,
                                              actual.files.marriages);
  paf::IndividualRecord first;
  ASSERT_TRUE(paf::readIndividual(back, people[0], first));
  EXPECT_EQ(paf::nameText(back, first.surname), "Featherstonehaugh");
  EXPECT_EQ(paf::nameText(back, first.title), "Knight of the Bat");
}

// Runs the 5.5.1 validator of Debian's libgedcom-perl on `text`: its exit
// status is 0 for a valid file, and what it finds wrong is in `problems`.
int validateGedcom(const std::string& text, std::string& problems) {
  testing_support::TempDir dir;
  std::string file = dir.file("export.ged");
  std::string errors = dir.file("errors.txt");
  testing_support::writeBytes(file, text);
  std::string command =
      "perl -MGedcom -e 'exit(Gedcom->new(gedcom_file => $ARGV[0], grammar_version => "
      "\"5.5.1\")->validate ? 0 : 1)' " +
      file + " 2>" + errors;
  // On POSIX systems this is a wait status, not the plain exit code: an exit code of 1 typically
  // arrives as 256. Callers should compare it only with 0.
  int status = std::system(command.c_str());
  problems = testing_support::readBytes(errors);
  return status;
}

TEST(GedcomExport, ExportsPassAGedcomValidator) {
  // Loads the module alone first. Without this probe a machine lacking it would report the export
  // as invalid instead of skipping the test.
  if (std::system("perl -MGedcom -e 1 >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "libgedcom-perl is not installed";
  paf::NewDatabase data = fixture();
  data.individuals[0].surname = "Smith/Smyth";
  data.individuals[0].given2 = "Featherstonehaugh";
  std::string problems;
  EXPECT_EQ(validateGedcom(exportGedcom(databaseOf(data), "test").text, problems), 0) << problems;
  // The validator's error output must be empty too, so a complaint that leaves the exit status at
  // 0 still fails the test.
  EXPECT_EQ(problems, "");
  // The validator does refuse what is wrong: a date given twice.
  std::string twice = exportGedcom(databaseOf(data), "test").text;
  // The first match is Samuel's birth, since RIN 1 is written first and BIRT before the other
  // events. His BIRT then holds "2 DATE 1851" followed by "2 DATE 17 MAY 1851". If the fixture's
  // date changed, find would return npos and insert would throw.
  twice.insert(twice.find("2 DATE 17 MAY 1851\n"), "2 DATE 1851\n");
  EXPECT_NE(validateGedcom(twice, problems), 0);
  EXPECT_NE(problems.find("BIRT has 2 DATEs"), std::string::npos) << problems;
}

// As GEDCOM 7.0: the same database comes back, from a file in 7.0's forms.
TEST(GedcomExport, AGedcom7ExportImportsBackTheSame) {
  paf::NewDatabase original = fixture();
  original.individuals[0].title = "@Home A@@B";  // "@" leading and inside
  // A day and month without a year, and below a 29 February in 1900, which was not a leap year:
  // two dates that must go out as phrases. The exporter strips the brackets from the date text, so
  // "(10 JAN)", 8 characters, becomes the 6 characters "10 JAN".
  original.individuals[1].burialDate = paf::packDate({10, 1, 0, paf::kPlainDate});
  original.individuals[2].deathDate = paf::packDate({29, 2, 1900, paf::kAboutDate});
  paf::Database db = databaseOf(original);
  ExportResult exported = exportGedcom(db, "test", GedcomVersion::V70);
  const std::string& text = exported.text;
  EXPECT_EQ(text.substr(0, 25), "0 HEAD\n1 GEDC\n2 VERS 7.0\n");
  // RIN is searched for with its line start and level, because the bare tag would also match
  // inside the _RIN tags that 7.0 does use.
  for (const char* absent : {"CHAR", "CONC", "SUBM", "\n1 RIN ", "FORM LINEAGE"}) {
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  }
  EXPECT_NE(text.find("\n1 SCHMA\n2 TAG _RIN "), std::string::npos);
  EXPECT_NE(text.find("\n2 DATE\n3 PHRASE 10 JAN\n"), std::string::npos);
  EXPECT_NE(text.find("\n2 DATE\n3 PHRASE ABT 29 FEB 1900\n"), std::string::npos);
  EXPECT_NE(text.find(" @@Home A@@B\n"), std::string::npos);  // only the first "@" doubled
  // The "@" is not at the start of the value, so 7.0 leaves it single; the 5.5.1 export of the
  // same number has "A@@7".
  EXPECT_NE(text.find("\n1 REFN A@7\n"), std::string::npos);
  ImportResult again = importGedcom(text);
  ASSERT_TRUE(again.status.ok) << again.status.message;
  EXPECT_EQ(again.counts.gedcomVersion, "7.0");
  EXPECT_TRUE(again.counts.rinsFromTags);
  original.individuals[3] = paf::NewIndividual{};  // the deleted record, as a gap
  original.individuals[3].sex = 'D';
  paf::BuildResult expected = paf::buildDatabaseFiles(original);
  paf::BuildResult actual = paf::buildDatabaseFiles(again.database);
  EXPECT_EQ(actual.files.names, expected.files.names);
  EXPECT_EQ(actual.files.individuals, expected.files.individuals);
  EXPECT_EQ(actual.files.marriages, expected.files.marriages);
}

TEST(GedcomExport, WritesWhatAReaderOfGedcomExpects) {
  ExportResult exported = exportGedcom(databaseOf(fixture()), "test");
  const std::string& text = exported.text;
  // Seven people less the deleted one.
  EXPECT_EQ(exported.individuals, 6);
  EXPECT_EQ(exported.families, 2);
  EXPECT_EQ(text.substr(0, 7), "0 HEAD\n");
  EXPECT_NE(text.find("1 CHAR UTF-8\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 7), "0 TRLR\n");
  EXPECT_EQ(text.find("Nobody"), std::string::npos);  // deleted records left out
  EXPECT_NE(text.find("1 NAME Samuel /Hartwell/ Sr\n"), std::string::npos);
  EXPECT_NE(text.find("2 DATE 17 MAY 1851\n2 PLAC Brenford, Hale Co, Vermont, USA\n"),
            std::string::npos);
  EXPECT_NE(text.find("1 NAME Emily /M\xC3\xBCller/\n"), std::string::npos);
  EXPECT_NE(text.find("1 NAME _ Ann /Hartwell/\n"), std::string::npos);
  EXPECT_NE(text.find("1 REFN A@@7\n"), std::string::npos);
  EXPECT_NE(text.find("1 SEX U\n"), std::string::npos);
  EXPECT_NE(text.find("1 FAMS @F2@\n1 FAMS @F1@\n"), std::string::npos);
  // Children eldest first, as they were given.
  EXPECT_NE(text.find("1 CHIL @I5@\n1 CHIL @I6@\n"), std::string::npos);
}

// Keeps each write as one piece; every write from the `failingFrom`-th on
// (counting from 0) fails.
class PieceFile : public host::OutputFile {
 public:
  explicit PieceFile(std::size_t failingFrom = SIZE_MAX) : failingFrom_(failingFrom) {}
  host::Status write(std::string_view bytes) override {
    // A refused write adds no piece, so once the limit is reached the count stays there and later
    // writes fail as well. With the default of SIZE_MAX no write is refused.
    if (pieces.size() >= failingFrom_) {
      ++failedWrites;
      return host::Status::invalid("disk full");
    }
    // The bytes have to be copied: the exporter clears and refills the buffer behind this view
    // after each write.
    pieces.emplace_back(bytes);
    return host::Status::success();
  }
  host::Status close() override { return host::Status::success(); }

  std::vector<std::string> pieces;
  int failedWrites = 0;

 private:
  std::size_t failingFrom_;
};

// Enough people that their GEDCOM text is several times one piece.
paf::Database manyPeople() {
  testing_support::FamilyBuilder f("Pennick");
  // Makes 3000 people and 1500 families. The streaming tests need a text that fills several pieces
  // of 64 KiB, or there would be no write after the failing one to look for.
  for (int i = 0; i < 1500; ++i) {
    int father = f.man("Father" + std::to_string(i), "3 MAR 1820", "1890");
    int mother = f.woman("Mother" + std::to_string(i), "ABT 1825");
    f.marry(father, mother, {});
  }
  return databaseOf(f.data());
}

TEST(GedcomExport, WrittenToAFileInPiecesAsItIsMade) {
  paf::Database db = manyPeople();
  ExportResult whole = exportGedcom(db, "test");
  PieceFile file;
  ExportResult streamed = exportGedcom(db, "test", file);
  ASSERT_TRUE(streamed.status.ok) << streamed.status.message;
  EXPECT_TRUE(streamed.text.empty());
  EXPECT_EQ(streamed.individuals, whole.individuals);
  EXPECT_EQ(streamed.families, whole.families);
  ASSERT_GT(file.pieces.size(), 3u);
  std::string joined;
  for (const std::string& piece : file.pieces) {
    // A piece goes out at the end of the line that brings the buffer to 65536 bytes or more, so it
    // can exceed that by part of a line. The bound of 70000 leaves 4464 bytes for this.
    EXPECT_LT(piece.size(), std::size_t{70000});  // never the whole text at once
    joined += piece;
  }
  EXPECT_EQ(joined, whole.text);
}

TEST(GedcomExport, AFailedWriteIsReportedAndNothingMoreIsWritten) {
  // Write 0 succeeds and write 1 fails. The exporter keeps the failed status and from then on only
  // empties its buffer, so the file sees one failed write and not one for each remaining piece.
  PieceFile file(1);
  ExportResult exported = exportGedcom(manyPeople(), "test", file);
  EXPECT_FALSE(exported.status.ok);
  EXPECT_EQ(exported.status.message, "disk full");
  EXPECT_EQ(file.pieces.size(), 1u);
  EXPECT_EQ(file.failedWrites, 1);
}

// A record of the built files changed in place: damage the writer never
// makes, as databases edited by other programs have it.
template <typename Record>
void patchRecord(std::string& file, int size, int number,
                 void (*decode)(const unsigned char*, Record&),
                 void (*encode)(const Record&, unsigned char*), void (*change)(Record&)) {
  // Record `number` begins at size * number, so record 1 follows one record-sized slot at the
  // start of the file. Nothing checks the range here: the number must be one the file holds.
  auto* at =
      reinterpret_cast<unsigned char*>(file.data()) + static_cast<std::size_t>(size * number);
  Record record;
  decode(at, record);
  change(record);
  encode(record, at);
}

TEST(GedcomExport, APersonHusbandInOneMarriageAndWifeInAnotherImportsBack) {
  // Built sound (RIN 1 a woman, twice a wife), then made into the damage:
  // RIN 1 a man and the husband of marriage 1, still the wife of marriage 2,
  // whose husband (3) marries again.
  struct Case {
    const char* what;
    void (*damage)(paf::MarriageRecord&);  // to marriage 1
    char sexOfOne;
    // 0 stands for no spouse. In the first case RIN 1 has sex M, so the husband role in marriage 1
    // stays and the wife role in marriage 2 goes, giving 1, 2, 0. In the second the sex is F, so
    // the husband role in marriage 1 goes and both wife roles stay, giving 0, 1, 1.
    std::int32_t husbandOfOne, wifeOfOne, wifeOfTwo;  // after the import
  } cases[] = {
      {"husband in one, wife in another",
       [](paf::MarriageRecord& m) {
         // Turns husband 2 and wife 1 into husband 1 and wife 2. The next-marriage links belong to
         // a side, not a person, so they are swapped too; otherwise each spouse would continue
         // along the other's chain.
         std::swap(m.husband, m.wife);
         std::swap(m.husbandNextMarriage, m.wifeNextMarriage);
       },
       'M', 1, 2, 0},
      {"husband and wife of one marriage", [](paf::MarriageRecord& m) { m.husband = m.wife; }, 'F',
       0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::FamilyBuilder f;
    int one = f.woman("One");
    int two = f.man("Two");
    int three = f.man("Three");
    int four = f.woman("Four");
    int child = f.man("Child");
    f.marry(two, one);
    f.marry(three, one, {child});
    f.marry(three, four);
    paf::BuildResult built = paf::buildDatabaseFiles(f.data());
    ASSERT_TRUE(built.status.ok);
    patchRecord<paf::MarriageRecord>(built.files.marriages, paf::kMarriageRecordSize, 1,
                                     paf::decodeMarriage, paf::encodeMarriage, c.damage);
    // patchRecord takes a plain function pointer, and only a lambda without captures converts to
    // one. A static variable can be used inside it without being captured.
    static char sex;
    sex = c.sexOfOne;
    patchRecord<paf::IndividualRecord>(built.files.individuals, paf::kIndividualRecordSize, one,
                                       paf::decodeIndividual, paf::encodeIndividual,
                                       [](paf::IndividualRecord& r) { r.sex = sex; });
    paf::Database db = paf::databaseFromBytes("/db/", built.files.names, built.files.individuals,
                                              built.files.marriages);

    ExportResult exported = exportGedcom(db, "test");
    // Each case loses one link only. RIN 2 as wife in the first case is kept although his sex is
    // M, because he has no role on the other side.
    EXPECT_EQ(exported.droppedSpouseLinks, 1);
    ImportResult again = importGedcom(exported.text);
    ASSERT_TRUE(again.status.ok) << again.status.message;
    paf::BuildResult rebuilt = paf::buildDatabaseFiles(again.database);
    ASSERT_TRUE(rebuilt.status.ok) << rebuilt.status.message;
    paf::NewDatabase read = paf::plainDatabase(again.database);
    // Marriage 2 must survive even without its wife, since it still has a husband and a child. The
    // check also guards the indexing below.
    ASSERT_EQ(read.marriages.size(), 3u);
    EXPECT_EQ(read.marriages[0].husband, c.husbandOfOne);
    EXPECT_EQ(read.marriages[0].wife, c.wifeOfOne);
    EXPECT_EQ(read.marriages[1].husband, three);
    EXPECT_EQ(read.marriages[1].wife, c.wifeOfTwo);
    EXPECT_EQ(read.marriages[1].children, std::vector<std::int32_t>{child});
    // Marriage 3 is reached through RIN 3's chain after marriage 2, so this shows that his chain
    // was not broken by the role left out there.
    EXPECT_EQ(read.marriages[2].wife, four);
  }
}

}  // namespace
}  // namespace gedcom
