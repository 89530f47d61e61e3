/*
 * Feeds small GEDCOM texts, built in memory, to importGedcom and checks the people, marriages and
 * counts that come out. Most tests wrap a body of records with ged(), read it with imported(),
 * which also expects success, and look at the result through plain() and person(). Tests of
 * refusals and limits call importGedcom directly, because there the status is what is checked.
 * Most tests are tables of cases run in a loop, with SCOPED_TRACE naming the case that fails.
 * Individuals and marriages are numbered from 1 in the records, with 0 for nobody, while the
 * vectors that hold them start at 0.
 */
#include "gedcom/gedcom_import.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "paf/database.h"
#include "paf/database_writer.h"
#include "paf/name_table.h"
#include "paf/packed_date.h"

namespace gedcom {
namespace {

std::string ged(const std::string& body, const std::string& charset = "UTF-8") {
  return "0 HEAD\n1 CHAR " + charset + "\n" + body + "0 TRLR\n";
}

// Uses EXPECT rather than ASSERT, since a function that returns a value cannot use ASSERT. A
// failed import is therefore reported with its message and the caller still goes on to check the
// result.
ImportResult imported(const std::string& file) {
  ImportResult result = importGedcom(file);
  EXPECT_TRUE(result.status.ok) << result.status.message;
  return result;
}

// Converts the whole database on each call. That is cheap for a few records, but the tests with
// thousands of them convert once and keep the copy.
paf::NewDatabase plain(const ImportResult& result) { return paf::plainDatabase(result.database); }

// Takes the record number, counted from 1. A number past the end makes at() throw, and so does 0,
// because 0 - 1 wraps to the largest size_t; the test then fails instead of reading outside the
// vector.
paf::NewIndividual person(const ImportResult& result, std::size_t rin) {
  return plain(result).individuals.at(rin - 1);
}

// The body is either records for ged() to wrap or a whole file, depending on the test that uses
// the table. The check gets the full result, so one case can look at records and counts together.
struct RecordCase {
  const char* what;
  std::string body;
  std::function<void(const ImportResult&)> check;
};

TEST(GedcomImport, SnippetsGiveTheirRecords) {
  std::vector<RecordCase> cases = {
      {"name, suffix as title", "0 @I1@ INDI\n1 NAME John Henry /Smith/ Jr\n1 SEX M\n",
       [](const ImportResult& r) {
         // The words before the slashes fill given1 and given2 in order, the text between the
         // slashes is the surname, and what follows the second slash becomes the title.
         paf::NewIndividual p = person(r, 1);
         EXPECT_EQ(p.given1, "John");
         EXPECT_EQ(p.given2, "Henry");
         EXPECT_EQ(p.given3, "");
         EXPECT_EQ(p.surname, "Smith");
         EXPECT_EQ(p.title, "Jr");
         EXPECT_EQ(p.sex, 'M');
       }},
      {"fourth and later given names join the third",
       "0 @I1@ INDI\n1 NAME Anna Maria Luise Charlotte Amalie /Vogel/\n",
       [](const ImportResult& r) {
         // Five given names meet three fields: the first two go to given1 and given2, and the last
         // three share given3 with blanks between them. The count goes up once for the person, not
         // once for each joined name.
         EXPECT_EQ(person(r, 1).given3, "Luise Charlotte Amalie");
         EXPECT_EQ(r.counts.joinedGivenNames, 1);
       }},
      {"an underscore holds an empty first given name", "0 @I1@ INDI\n1 NAME _ Ann /Hartwell/\n",
       [](const ImportResult& r) {
         // The underscore keeps the first position, so Ann stays the second given name instead of
         // moving up to the first.
         EXPECT_EQ(person(r, 1).given1, "");
         EXPECT_EQ(person(r, 1).given2, "Ann");
       }},
      {"no slashes: given names only; only the first NAME counts",
       "0 @I1@ INDI\n1 NAME Harriet\n1 NAME Hattie /Roe/\n",
       [](const ImportResult& r) {
         // The second NAME has a surname and the first has none. An empty surname shows that
         // nothing is filled in from the later NAME.
         EXPECT_EQ(person(r, 1).given1, "Harriet");
         EXPECT_EQ(person(r, 1).surname, "");
       }},
      {"NSFX wins over the suffix, NPFX and TITL follow",
       "0 @I1@ INDI\n1 NAME Karl /Roth/ Sr\n2 NSFX III\n"
       "0 @I2@ INDI\n1 NAME Silas /Lane/\n2 NPFX Rev.\n"
       "0 @I3@ INDI\n1 NAME Ada /Kerr/\n1 TITL Dr.\n",
       [](const ImportResult& r) {
         // The first person has both "Sr" after the slashes and an NSFX, which shows which one
         // wins. The other two have no suffix, so NPFX and then the individual's own TITL supply
         // the title.
         EXPECT_EQ(person(r, 1).title, "III");
         EXPECT_EQ(person(r, 2).title, "Rev.");
         EXPECT_EQ(person(r, 3).title, "Dr.");
       }},
      {"an empty NAME value takes GIVN and SURN",
       "0 @I1@ INDI\n1 NAME\n2 GIVN Eva Marie\n2 SURN Dahl\n",
       [](const ImportResult& r) {
         EXPECT_EQ(person(r, 1).given2, "Marie");
         EXPECT_EQ(person(r, 1).surname, "Dahl");
       }},
      {"sex other than M or F is a blank",
       "0 @I1@ INDI\n1 SEX U\n0 @I2@ INDI\n1 SEX X\n0 @I3@ INDI\n0 @I4@ INDI\n1 SEX F\n",
       [](const ImportResult& r) {
         // U, X and no SEX line at all give the same blank. The letter 'D' in this field has
         // another use: it marks a deleted record, as the RIN case below shows.
         EXPECT_EQ(person(r, 1).sex, ' ');
         EXPECT_EQ(person(r, 2).sex, ' ');
         EXPECT_EQ(person(r, 3).sex, ' ');
         EXPECT_EQ(person(r, 4).sex, 'F');
       }},
      {"four events with dates and places; BAPM only without CHR",
       "0 @I1@ INDI\n1 BIRT\n2 DATE 12 JAN 1850\n2 PLAC Brenford, Hale Co, Vermont, USA\n"
       "1 BAPM\n2 DATE 1 FEB 1850\n1 CHR\n2 DATE 2 FEB 1850\n1 DEAT\n2 DATE BEF 1900\n"
       "1 BURI\n2 PLAC Oakhollow\n"
       "0 @I2@ INDI\n1 BAPM\n2 DATE 3 MAR 1851\n",
       [](const ImportResult& r) {
         // In the file BAPM stands before CHR, so a christening of 2 FEB shows that the tag
         // decides and not the order. The second person has only a BAPM, and its date is used.
         paf::NewIndividual p = person(r, 1);
         EXPECT_EQ(p.birthDate, paf::encodeDate("12 JAN 1850"));
         EXPECT_EQ(p.birthPlace,
                   (std::vector<std::string>{"Brenford", "Hale Co", "Vermont", "USA"}));
         EXPECT_EQ(p.christeningDate, paf::encodeDate("2 FEB 1850"));
         EXPECT_EQ(p.deathDate, paf::encodeDate("BEF 1900"));
         EXPECT_EQ(p.burialPlace, std::vector<std::string>{"Oakhollow"});
         EXPECT_EQ(person(r, 2).christeningDate, paf::encodeDate("3 MAR 1851"));
       }},
      {"beyond four levels the largest four are kept; empty levels keep their place",
       "0 @I1@ INDI\n1 BIRT\n2 PLAC Mill, , Hale, , Vermont, USA, \n"
       "0 @I2@ INDI\n1 DEAT\n2 PLAC Rue Haute, Melun, Seine-et-Marne, \xC3\x8Ele-de-France, "
       "FRANCE\n",
       [](const ImportResult& r) {
         // The value splits into Mill, empty, Hale, empty, Vermont, USA and a last empty level.
         // The empty level at the end is dropped, and the last four of the remaining six are kept,
         // including the empty one between Hale and Vermont.
         EXPECT_EQ(person(r, 1).birthPlace,
                   (std::vector<std::string>{"Hale", "", "Vermont", "USA"}));
         EXPECT_EQ(person(r, 2).deathPlace, (std::vector<std::string>{"Melun", "Seine-et-Marne",
                                                                      "Ile-de-France", "FRANCE"}));
         EXPECT_EQ(r.counts.cutPlaces, 2);
         EXPECT_EQ(r.counts.droppedPlaceLevels, 2);  // Mill and Rue Haute; the empty one is no loss
       }},
      {"CONC and CONT continue a value; user tags and their lines are skipped; @@ is @",
       "0 @I1@ INDI\n1 _UID 123\n2 _X 1\n3 SEX F\n1 NAME Jo\n2 CONC hn /Sm\n2 CONT ith/\n"
       "1 BIRT\n2 PLAC a@@b\n0 @X1@ _PLACE\n1 NAME y\n",
       [](const ImportResult& r) {
         // The level 0 record with the tag _PLACE is skipped together with the NAME under it, so
         // it neither makes a person nor changes John's name.
         EXPECT_EQ(r.database.individuals.size(), 1u);
         EXPECT_EQ(person(r, 1).given1, "John");
         // CONC joins with nothing between, so "Jo" and "hn /Sm" give "John /Sm". CONT stands for
         // a line break, which becomes a blank in a name, hence "Sm ith".
         EXPECT_EQ(person(r, 1).surname, "Sm ith");
         // The only SEX line lies two levels below the user tag _UID, so it is skipped with that
         // tag and the sex stays blank.
         EXPECT_EQ(person(r, 1).sex, ' ');
         EXPECT_EQ(person(r, 1).birthPlace, std::vector<std::string>{"a@b"});
       }},
      {"REFN is the ID number, cut at 10",
       "0 @I1@ INDI\n1 REFN 12345678901\n0 @I2@ INDI\n1 REFN A-7\n",
       [](const ImportResult& r) {
         // The value has 11 digits, so the last is lost and the cut is counted; the short "A-7"
         // passes whole and is not counted.
         EXPECT_EQ(person(r, 1).idNumber, "1234567890");
         EXPECT_EQ(person(r, 2).idNumber, "A-7");
         EXPECT_EQ(r.counts.cutIdNumbers, 1);
       }},
      {"RIN tags number the records; gaps are deleted records and empty marriages",
       "0 @A@ INDI\n1 RIN 3\n1 NAME Ann /Roe/\n0 @B@ INDI\n1 RIN 1\n1 NAME Bo /Roe/\n"
       "0 @F@ FAM\n1 RIN 2\n1 HUSB @B@\n1 WIFE @A@\n",
       [](const ImportResult& r) {
         // Two individuals are read, but the highest RIN is 3, so the list has three entries and
         // number 2 is filled with a deleted record.
         ASSERT_EQ(r.database.individuals.size(), 3u);
         EXPECT_EQ(person(r, 1).given1, "Bo");
         EXPECT_EQ(person(r, 2).sex, 'D');
         EXPECT_EQ(person(r, 2).given1, "");
         EXPECT_EQ(person(r, 3).given1, "Ann");
         ASSERT_EQ(plain(r).marriages.size(), 2u);
         // The only family has RIN 2, so marriage 1 exists as an empty one, with 0 for its
         // husband.
         EXPECT_EQ(plain(r).marriages[0].husband, 0);
         EXPECT_EQ(plain(r).marriages[1].husband, 1);
         // Pointers follow the numbers from the tags: @A@ comes first in the file but has RIN 3,
         // so the wife is 3.
         EXPECT_EQ(plain(r).marriages[1].wife, 3);
         EXPECT_TRUE(r.counts.rinsFromTags);
         // Counts the unused number among the individuals only; the empty marriage 1 is not in it.
         EXPECT_EQ(r.counts.deletedGaps, 1);
       }},
      {"RIN tags not on every record, or repeated: file order",
       "0 @A@ INDI\n1 RIN 5\n0 @B@ INDI\n0 @C@ INDI\n1 RIN 7\n0 @D@ INDI\n1 RIN 7\n",
       [](const ImportResult& r) {
         // Four entries and not seven: once the tags are given up, none of them is used, not even
         // the 5 that is unique.
         EXPECT_EQ(r.database.individuals.size(), 4u);
         EXPECT_FALSE(r.counts.rinsFromTags);
       }},
      {"children in CHIL order; marriages in FAMS order",
       "0 @H@ INDI\n1 SEX M\n1 FAMS @F2@\n1 FAMS @F1@\n0 @W1@ INDI\n1 SEX F\n0 @W2@ INDI\n1 SEX F\n"
       "0 @C1@ INDI\n0 @C2@ INDI\n0 @C3@ INDI\n"
       "0 @F1@ FAM\n1 HUSB @H@\n1 WIFE @W1@\n1 CHIL @C2@\n1 CHIL @C1@\n"
       "0 @F2@ FAM\n1 HUSB @H@\n1 WIFE @W2@\n1 CHIL @C3@\n",
       [](const ImportResult& r) {
         // In file order C1 is 4 and C2 is 5. The family lists C2 first, so the children are 5 and
         // then 4.
         EXPECT_EQ(plain(r).marriages[0].children, (std::vector<std::int32_t>{5, 4}));
         EXPECT_EQ(plain(r).marriages[1].children, std::vector<std::int32_t>{6});
         // The husband's FAMS lines name F2 before F1, and that order is kept although the
         // families stand the other way round in the file.
         EXPECT_EQ(person(r, 1).marriageOrder, (std::vector<std::int32_t>{2, 1}));
         // The first wife has a single marriage and no FAMS line, so no order is stored for her.
         EXPECT_TRUE(person(r, 2).marriageOrder.empty());
       }},
      {"the parents: first FAMC of birth, others dropped; a FAMC alone adds the child",
       "0 @P@ INDI\n0 @K@ INDI\n1 FAMC @F1@\n2 PEDI adopted\n1 FAMC @F2@\n1 FAMC @F3@\n"
       "0 @L@ INDI\n1 FAMC @F3@\n"
       "0 @F1@ FAM\n1 HUSB @P@\n1 CHIL @K@\n0 @F2@ FAM\n1 CHIL @K@\n0 @F3@ FAM\n1 WIFE @P@\n",
       [](const ImportResult& r) {
         // F1 lists the child with CHIL, but his FAMC for F1 says adopted. A person has one set of
         // parents here, so the link goes to F2, the first family without such a PEDI.
         EXPECT_TRUE(plain(r).marriages[0].children.empty());
         EXPECT_EQ(plain(r).marriages[1].children, std::vector<std::int32_t>{2});
         // Person 3 is named by no CHIL line; the FAMC line alone makes the link. Person 2 is
         // absent here because F2 already has him.
         EXPECT_EQ(plain(r).marriages[2].children, std::vector<std::int32_t>{3});
         // The two dropped are F1, the adoptive family, and F3, the second family of birth.
         EXPECT_EQ(r.counts.extraParentFamilies.count, 2);
       }},
      {"a pointer to nothing is dropped and counted with its line",
       "0 @I1@ INDI\n1 FAMS @F9@\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I7@\n1 CHIL I1\n",
       [](const ImportResult& r) {
         EXPECT_EQ(plain(r).marriages[0].husband, 1);
         EXPECT_EQ(plain(r).marriages[0].wife, 0);
         // The three are the FAMS to F9, the WIFE I7 and the CHIL value "I1". The last has the
         // letters of a real id but no @ signs around it, so it points at nothing.
         EXPECT_EQ(r.counts.missingTargets.count, 3);
         EXPECT_EQ(r.counts.missingTargets.firstLine, 4);
       }},
      {"a FAMC/FAMS cycle: a child of his own marriage, and two people each other's parent",
       "0 @A@ INDI\n1 SEX M\n1 FAMS @F1@\n1 FAMC @F1@\n0 @B@ INDI\n1 SEX M\n1 FAMC @F2@\n1 FAMS "
       "@F3@\n"
       "0 @C@ INDI\n1 SEX M\n1 FAMC @F3@\n1 FAMS @F2@\n"
       "0 @F1@ FAM\n1 HUSB @A@\n1 CHIL @A@\n0 @F2@ FAM\n1 HUSB @C@\n1 CHIL @B@\n"
       "0 @F3@ FAM\n1 HUSB @B@\n1 CHIL @C@\n",
       [](const ImportResult& r) {
         // Person 1 is both husband and child in F1. The marriage stays and the child link goes.
         EXPECT_TRUE(plain(r).marriages[0].children.empty());
         std::size_t kept =
             plain(r).marriages[1].children.size() + plain(r).marriages[2].children.size();
         // B is the child of C in F2 and C the child of B in F3. Removing either link breaks the
         // circle, so the test asks only that one is left and not which.
         EXPECT_EQ(kept, 1u);
         // One link is dropped for the man in his own marriage and one for the pair.
         EXPECT_EQ(r.counts.cycleLinks.count, 2);
       }},
      {"a second husband is dropped; the sex of a remarrying spouse follows the role",
       "0 @A@ INDI\n0 @B@ INDI\n1 SEX M\n0 @W@ INDI\n1 SEX F\n0 @V@ INDI\n1 SEX F\n"
       "0 @F1@ FAM\n1 HUSB @A@\n1 HUSB @B@\n1 WIFE @W@\n0 @F2@ FAM\n1 HUSB @A@\n1 WIFE @V@\n",
       [](const ImportResult& r) {
         EXPECT_EQ(plain(r).marriages[0].husband, 1);
         EXPECT_EQ(r.counts.extraSpouses.count, 1);
         // The person has no SEX line but is the husband in two families, so the role supplies
         // 'M'. Both wives have their own SEX, which leaves the count at 1.
         EXPECT_EQ(person(r, 1).sex, 'M');
         EXPECT_EQ(r.counts.sexFromRole, 1);
       }},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.check(imported(ged(c.body)));
  }
}

// The name fields as the database stores them: through the writer, which
// cuts a text to 17 bytes.
std::vector<std::string> storedName(const ImportResult& result) {
  paf::BuildResult built = paf::buildDatabaseFiles(result.database);
  EXPECT_TRUE(built.status.ok) << built.status.message;
  // Opens the three built files straight from their bytes, so the name is read back as a program
  // using the database would see it, without writing to disk.
  paf::Database db = paf::databaseFromBytes("/db/", built.files.names, built.files.individuals,
                                            built.files.marriages);
  paf::IndividualRecord p;
  EXPECT_TRUE(paf::readIndividual(db, 1, p));
  return {paf::nameText(db, p.given1), paf::nameText(db, p.given2), paf::nameText(db, p.given3),
          paf::nameText(db, p.surname), paf::nameText(db, p.title)};
}

// A comma is kept where NAME gives the given names, but it separates names in GIVN and is stripped
// before a suffix. The names go through storedName() so that the cut to the stored length is
// tested as well.
TEST(GedcomImport, ACommaIsTextInANameAndASeparatorInGivn) {
  struct NameCase {
    const char* what;
    std::string lines;                  // the person's name lines
    std::vector<std::string> expected;  // given1, given2, given3, surname, title
  };
  // In the case that is cut, the third given name is joined as "(Unicode: grave, 0300)", 22 bytes.
  // The first 17 of them end in a blank, and the 16 that remain without it are the text expected,
  // comma included.
  const NameCase cases[] = {
      {"a comma after a given name is kept",
       "1 NAME John, Jr. /Smith/\n",
       {"John,", "Jr.", "", "Smith", ""}},
      {"and inside a third given name joined from several",
       "1 NAME Anne Marie Louise, Jeanne /Dupont/\n",
       {"Anne", "Marie", "Louise, Jeanne", "Dupont", ""}},
      {"and where the joined third given name is cut",
       "1 NAME code: E1 (Unicode: grave, 0300)/grave accent/\n",
       {"code:", "E1", "(Unicode: grave,", "grave accent", ""}},
      {"a comma between the surname and the suffix separates them",
       "1 NAME Wm /Smith/, Jr.\n",
       {"Wm", "", "", "Smith", "Jr."}},
      {"and so it does at the start of NSFX",
       "1 NAME Wm /Name/, Jr\n2 NSFX , Jr\n",
       {"Wm", "", "", "Name", "Jr"}},
      {"GIVN separates its given names by commas",
       "1 NAME\n2 GIVN Marie, Anne, Victoire\n2 SURN Bourbon\n",
       {"Marie", "Anne", "Victoire", "Bourbon", ""}},
      {"or blanks",
       "1 NAME\n2 GIVN Louis XIII\n2 SURN Capet\n",
       {"Louis", "XIII", "", "Capet", ""}},
      {"a NAME value wins over its GIVN",
       "1 NAME Louis, XIII /CAPET/\n2 GIVN Louis, XIII\n",
       {"Louis,", "XIII", "", "CAPET", ""}},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(storedName(imported(ged("0 @I1@ INDI\n" + c.lines))), c.expected);
  }
}

TEST(GedcomImport, AnyLineEndBlanksAndAByteOrderMark) {
  std::string lines[] = {"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "  1 NAME Ann /Roe/",
                         "",       "0 TRLR"};
  // The same six lines are built with each line end in turn, and all four files must give the same
  // person. The lines include an indented one and an empty one, so these are tried with each line
  // end too.
  for (const char* end : {"\n", "\r\n", "\r", "\n\r"}) {
    std::string file = "\xEF\xBB\xBF";
    for (const std::string& line : lines) file += line + end;
    ImportResult r = imported(file);
    ASSERT_EQ(r.database.individuals.size(), 1u);
    EXPECT_EQ(person(r, 1).surname, "Roe");
  }
}

// The name is written as raw bytes in the case's own set. The four counts are for the whole file,
// so the header and the other lines must add nothing to them.
struct CharsetCase {
  const char* charset;
  std::string name;      // the NAME value's given name, in that set
  std::string expected;  // code page 437
  long folded;
  long transliterated;
  long replaced;
  long unreadable;
};

// Turns ASCII text into two-byte units behind a byte order mark, in either byte order. The byte 1
// serves as a placeholder because the input has one byte per character.
std::string utf16(const std::string& ascii, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  for (char c : ascii) {
    if (c == '\x01') {  // stands for é
      // The length 2 is needed because the literals contain a NUL. Without it the constructor
      // would stop there, giving an empty string for "\x00\xE9" and one byte for the other.
      out += little ? std::string("\xE9\x00", 2) : std::string("\x00\xE9", 2);
      continue;
    }
    out += little ? std::string(1, c) + '\0' : std::string(1, '\0') + c;
  }
  return out;
}

TEST(GedcomImport, EveryCharacterSetBecomesCodePage437) {
  // Some literals are split, as in "Ren\xE2" "e", because a hex escape takes in every hex digit
  // that follows, and e and a are hex digits. ANSEL puts an accent before its letter and Unicode
  // puts a combining one after it, so both orders are tried.
  std::vector<CharsetCase> cases = {
      {"ANSEL",
       "Ren\xE2"
       "e",
       "Ren\x82", 0, 0, 0, 0},  // acute before e: é
      {"ANSEL",
       "\xA1"
       "odz",
       "Lodz", 0, 1, 0, 0},  // Ł: no such letter, so its nearest
      {"ANSEL",
       "Z\xE9"
       "a",
       "Za", 1, 0, 0, 0},                                // caron over a: folded
      {"ANSEL", "A\x85", "A?", 0, 0, 0, 1},              // undefined byte
      {"UTF-8", "Ren\xC3\xA9", "Ren\x82", 0, 0, 0, 0},   // é
      {"UTF-8", "Rene\xCC\x81", "Ren\x82", 0, 0, 0, 0},  // e + combining acute
      {"UTF-8", "\xC5\x90rs", "Ors", 1, 0, 0, 0},        // Ő
      {"UTF-8", "A\xFF", "A?", 0, 0, 0, 1},              // not UTF-8
      {"ASCII", "Ren\xE9", "Ren?", 0, 0, 0, 1},
      {"IBMPC", "Ren\x82", "Ren\x82", 0, 0, 0, 0},
      {"ANSI", "Ren\xE9", "Ren\x82", 0, 0, 0, 0},
      {"ANSI",
       "\x8A"
       "ed",
       "Sed", 1, 0, 0, 0},  // Š
      {"MACINTOSH", "Ren\x8E", "Ren\x82", 0, 0, 0, 0},
  };
  for (const CharsetCase& c : cases) {
    SCOPED_TRACE(std::string(c.charset) + " " + c.name);
    ImportResult r = imported(ged("0 @I1@ INDI\n1 NAME " + c.name + " /X/\n", c.charset));
    EXPECT_EQ(person(r, 1).given1, c.expected);
    // Folded means the letter was kept without its accent, as for Š to S; transliterated means
    // another letter stands in, as for Ł to L. An unreadable byte is written as '?' and counted
    // apart from both.
    EXPECT_EQ(r.counts.foldedCharacters, c.folded);
    EXPECT_EQ(r.counts.transliteratedCharacters, c.transliterated);
    EXPECT_EQ(r.counts.replacedCharacters, c.replaced);
    EXPECT_EQ(r.counts.unreadableCharacters, c.unreadable);
  }
  // The CHAR value UNICODE does not tell the byte order, so the same text is read both ways and
  // the set reported must follow the byte order mark.
  for (bool little : {true, false}) {
    ImportResult r = imported(utf16(ged("0 @I1@ INDI\n1 NAME Ren\x01 /X/\n", "UNICODE"), little));
    EXPECT_EQ(person(r, 1).given1, "Ren\x82");
    EXPECT_EQ(r.counts.characterSet, little ? CharacterSet::Utf16Le : CharacterSet::Utf16Be);
  }
  // A byte order mark wins over the header.
  ImportResult marked =
      imported("\xEF\xBB\xBF" + ged("0 @I1@ INDI\n1 NAME Ren\xC3\xA9 /X/\n", "ANSEL"));
  // The header says ANSEL but the é is two bytes of UTF-8. It comes out right only if the mark
  // decides the set.
  EXPECT_EQ(person(marked, 1).given1, "Ren\x82");
}

// These are whole files, not bodies for ged(), since the spacing and content of the header are
// what is tested. The guessed flag is expected only where there is no CHAR line.
struct HeaderCase {
  const char* what;
  std::string file;
  CharacterSet set;
  bool guessed;
  std::string given;  // code page 437
};

// Headers as PAF and others write them: several blanks or tabs between the
// level, the tag and the value, the line indented.
TEST(GedcomImport, TheHeadersCharacterSetIsFoundHoweverTheLineIsSpaced) {
  // Already in code page 437, so the bytes for é and ü must pass through unchanged. It brings its
  // own TRLR and is used again after the loop for the surname.
  std::string ibmpc = "0 @I1@ INDI\n1   NAME Jos\x82 /M\x81ller/\n0 TRLR\n";
  std::vector<HeaderCase> cases = {
      {"IBMPC, PAF's spacing", "0 HEAD\n1   SOUR PAF\n1   CHAR IBMPC\n" + ibmpc,
       CharacterSet::Cp437, false, "Jos\x82"},
      {"ANSEL, tabs and indents",
       "0 HEAD\n  1\tCHAR\t ANSEL \n0 @I1@ INDI\n1 NAME Ren\xE2"
       "e\n0 TRLR\n",
       CharacterSet::Ansel, false, "Ren\x82"},
      {"ANSEL with ASCII text only is still ANSEL",
       "0 HEAD\n1   CHAR ANSEL\n0 @I1@ INDI\n1 NAME Al\n0 TRLR\n", CharacterSet::Ansel, false,
       "Al"},
      {"ANSI after a blank line",
       "\n0 HEAD\n1    CHAR   ANSI\n0 @I1@ INDI\n1 NAME Ren\xE9\n0 TRLR\n",
       CharacterSet::Windows1252, false, "Ren\x82"},
      {"a CHAR under another header line is not the file's",
       "0 HEAD\n1 SOUR X\n2 CHAR ANSI\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ren\xC3\xA9\n0 TRLR\n",
       CharacterSet::Utf8, false, "Ren\x82"},
      {"no CHAR: guessed, and said so", "0 HEAD\n0 @I1@ INDI\n1 NAME Ren\xC3\xA9\n0 TRLR\n",
       CharacterSet::Utf8, true, "Ren\x82"},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    ImportResult r = imported(c.file);
    EXPECT_EQ(r.counts.characterSet, c.set);
    EXPECT_EQ(r.counts.characterSetGuessed, c.guessed);
    EXPECT_EQ(person(r, 1).given1, c.given);
    // A wrongly chosen set can still give a plausible first name, so the test also asks that no
    // character was unreadable or replaced.
    EXPECT_EQ(r.counts.unreadableCharacters + r.counts.replacedCharacters, 0);
  }
  EXPECT_EQ(person(imported("0 HEAD\n1   CHAR IBMPC\n" + ibmpc), 1).surname, "M\x81ller");
}

TEST(GedcomImport, UnderscoreJoinsAreBlanksAndUnderscoresAloneAnEmptyPlace) {
  // Inside a word an underscore becomes a blank but does not split the word, so "Edward_VII" stays
  // one given name and Albert is the second. An underscore or two alone hold an empty position.
  ImportResult r =
      imported(ged("0 @I1@ INDI\n1 NAME Edward_VII Albert /of_Saxe-Coburg/ King_of_England\n"
                   "0 @I2@ INDI\n1 NAME _ Ann /Roe/\n"
                   "0 @I3@ INDI\n1 NAME Al __ Cy /Roe/\n"));
  paf::NewIndividual edward = person(r, 1);
  EXPECT_EQ(edward.given1, "Edward VII");
  EXPECT_EQ(edward.given2, "Albert");
  EXPECT_EQ(edward.surname, "of Saxe-Coburg");
  EXPECT_EQ(edward.title, "King of England");
  EXPECT_EQ(person(r, 2).given1, "");
  EXPECT_EQ(person(r, 2).given2, "Ann");
  EXPECT_EQ(person(r, 3).given2, "");
  EXPECT_EQ(person(r, 3).given3, "Cy");
  // The three are Edward_VII, of_Saxe-Coburg and King_of_England; the last has two underscores and
  // still counts once. The lone "_" and "__" are not joins.
  EXPECT_EQ(r.counts.underscoreJoins, 3);
}

// What PAF 2 has no field for is counted, with the line it was first met.
TEST(GedcomImport, WhatIsDroppedIsCountedWithItsFirstLine) {
  ImportResult r = imported(
      ged("0 @I1@ INDI\n1 NAME Ann /Roe/\n1 NAME Annie /Roe/\n1 OCCU Miller\n2 DATE 1880\n"
          "1 NOTE She milled.\n1 SOUR @S1@\n1 BIRT\n2 DATE 1850\n2 SOUR @S1@\n1 FAMS @F1@\n"
          "0 @F1@ FAM\n1 WIFE @I1@\n1 MARR\n2 DATE 1870\n2 PLAC Mill\n1 DIV\n2 DATE 1875\n"
          "1 CHAN\n2 DATE 2 JAN 2000\n"
          "0 @F2@ FAM\n1 NOTE nobody\n"
          "0 @S1@ SOUR\n1 TITL Parish book\n"
          "0 @N1@ NOTE caf\xFF\n"
          "0 @I2@ INDI\n1 CHAN\n2 DATE 1 JAN 2000\n1 RESI\n2 PLAC Mill\n1 RESI\n"));
  const ImportCounts& c = r.counts;
  struct Expected {
    const char* what;
    // A reference into the counts of r, which saves copying but means that r must outlive the
    // table.
    const LineCount& counted;
    long count;
    int firstLine;
  };
  const Expected expected[] = {
      {"later names", c.laterNames, 1, 5},
      {"other events", c.otherEvents, 1, 6},
      {"notes", c.notes, 3, 8},
      {"sources", c.sources, 3, 9},
      {"family events", c.familyEvents, 2, 16},
      {"empty families", c.emptyFamilies, 1, 23},
      // Change dates are no events; residences are counted as themselves.
      {"residences", c.residences, 2, 31},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(e.counted.count, e.count) << e.what;
    EXPECT_EQ(e.counted.firstLine, e.firstLine) << e.what;
  }
  // The bad byte is in a note that is never imported: no '?' was written.
  EXPECT_EQ(c.unreadableCharacters, 0);
  EXPECT_EQ(c.people, 2);
  EXPECT_EQ(c.families, 1);
}

TEST(GedcomImport, EmptyFamiliesAreNotCreatedAndTheOthersKeepTheirOrder) {
  // F1 has no members, and F2 names only a child who has no record, so both are empty. F3 then
  // becomes marriage 1, and the pointers from I1 and I2 must follow it there.
  ImportResult r =
      imported(ged("0 @I1@ INDI\n1 FAMS @F3@\n0 @I2@ INDI\n1 FAMC @F3@\n"
                   "0 @F1@ FAM\n0 @F2@ FAM\n1 CHIL @I9@\n0 @F3@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"));
  paf::NewDatabase db = plain(r);
  ASSERT_EQ(db.marriages.size(), 1u);
  EXPECT_EQ(db.marriages[0].husband, 1);
  EXPECT_EQ(r.counts.emptyFamilies.count, 2);  // F2's child is no record
  EXPECT_EQ(r.counts.emptyMarriageGaps, 0);
  // A family that names nobody but that a child's FAMC names keeps its
  // place in the file's order among the others.
  paf::NewDatabase named = plain(imported(
      ged("0 @F1@ FAM\n1 HUSB @I1@\n0 @F2@ FAM\n0 @F3@ FAM\n1 HUSB @I2@\n"
          "0 @I1@ INDI\n1 SEX M\n0 @I2@ INDI\n1 SEX M\n0 @I3@ INDI\n1 FAMC @F2@\n")));
  // F2 has no lines of its own, but the FAMC of the third person names it. It must be known as
  // used before numbers are given out, or the husband of F3 would land in marriage 2.
  ASSERT_EQ(named.marriages.size(), 3u);
  EXPECT_EQ(named.marriages[0].husband, 1);
  EXPECT_EQ(named.marriages[1].children, std::vector<std::int32_t>{3});
  EXPECT_EQ(named.marriages[2].husband, 2);
  // Numbered by RIN tags: the empty one leaves its number unused, and the
  // highest number is the highest of a family kept.
  ImportResult tagged =
      imported(ged("0 @I1@ INDI\n1 RIN 1\n0 @F1@ FAM\n1 RIN 1\n0 @F2@ FAM\n1 RIN 2\n1 HUSB @I1@\n"
                   "0 @F3@ FAM\n1 RIN 3\n"));
  EXPECT_TRUE(tagged.counts.marriageNumbersFromTags);
  // F1 has RIN 1 and F3 has RIN 3, and both are empty. Number 1 remains as a gap below the kept
  // F2, while number 3 lies above the highest family kept and is not created.
  ASSERT_EQ(plain(tagged).marriages.size(), 2u);
  EXPECT_EQ(plain(tagged).marriages[1].husband, 1);
  // Only the unused number 1 is a gap; the empty family beyond the end is not counted as one.
  EXPECT_EQ(tagged.counts.emptyMarriageGaps, 1);
}

// Families that name nobody take no room from those that do: after more of
// them than a database holds marriages, a family with members (or one only
// a child's FAMC names) is kept, and every empty one is counted.
TEST(GedcomImport, EmptyFamiliesPastTheMarriageLimitLoseNoRealFamily) {
  // 33,000 is more than the 32,767 marriages a database can hold, so the import would fail or lose
  // F1 if empty families used up numbers.
  std::string empties;
  for (int i = 1; i <= 33000; ++i) empties += "0 @E" + std::to_string(i) + "@ FAM\n";
  // The third person's FAMC names F1, which keeps that family even in the case where F1 has no
  // lines under it.
  const std::string people =
      "0 @I1@ INDI\n1 SEX M\n0 @I2@ INDI\n1 SEX F\n0 @I3@ INDI\n1 FAMC @F1@\n";
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::int32_t> parents;  // of the marriage kept: husband, wife, first child
    int firstEmptyLine;
  };
  const Case cases[] = {
      {"a family after the empty ones",
       ged(empties + "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n" + people), {1, 2, 3}, 3},
      {"a family named by its child alone", ged(empties + "0 @F1@ FAM\n" + people), {0, 0, 3}, 3},
      {"the empty ones after it",
       ged(people + "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n" + empties), {1, 2, 3}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportResult r = importGedcom(c.file);
    ASSERT_TRUE(r.status.ok) << r.status.message;
    paf::NewDatabase db = plain(r);
    ASSERT_EQ(db.marriages.size(), 1u);
    const paf::NewMarriage& kept = db.marriages[0];
    std::int32_t child = kept.children.empty() ? 0 : kept.children[0];
    EXPECT_EQ((std::vector<std::int32_t>{kept.husband, kept.wife, child}), c.parents);
    EXPECT_EQ(r.counts.emptyFamilies.count, 33000);
    EXPECT_EQ(r.counts.emptyFamilies.firstLine, c.firstEmptyLine);
    EXPECT_EQ(r.counts.families, 1);
  }
}

TEST(GedcomImport, ANulInANameIsLeftOutNotAnEnd) {
  // An array is used with its size because the text has NULs inside it; a string made from the
  // pointer alone would end after "Jo". The minus 1 leaves out only the NUL that ends the literal.
  const char kRecord[] = "0 @I1@ INDI\n1 NAME Jo\0hn /Ro\0e/\n";
  ImportResult r = imported(ged(std::string(kRecord, sizeof kRecord - 1)));
  EXPECT_EQ(person(r, 1).given1, "John");
  EXPECT_EQ(person(r, 1).surname, "Roe");
  EXPECT_EQ(r.counts.nulCharacters, 2);
}

struct MalformedCase {
  const char* what;
  std::string file;
  std::string message;  // the start of the error
};

// These are the defects that stop an import, unlike those in the next test, which are counted and
// passed over. Where there is a line to name, the message begins with it.
TEST(GedcomImport, FilesWithNothingSensibleToReadAreRefusedWithTheLineAndTheReason) {
  std::vector<MalformedCase> cases = {
      {"not a GEDCOM file", "hello\n", "line 1: not a GEDCOM file"},
      {"not beginning at level 0", "1 NAME x\n0 TRLR\n", "line 1: not a GEDCOM file"},
      {"cut short", "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME An",
       "line 4: the file ends without its 0 TRLR"},
      {"empty", "", "the file is empty"},
      {"an unknown character set", ged("", "EBCDIC"), "line 2: the character set 'EBCDIC'"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.what);
    ImportResult r = importGedcom(c.file);
    EXPECT_FALSE(r.status.ok);
    // Compares only the start of the message, so the wording after it may change without breaking
    // the test.
    EXPECT_EQ(r.status.message.substr(0, c.message.size()), c.message) << r.status.message;
  }
}

// A defect drops the line or record it is in (with what is under it) and
// the line is counted; the rest of the file is read.
TEST(GedcomImport, DefectsDropTheirLineOrRecordAndTheRestIsRead) {
  // Each body here is a whole file.
  std::vector<RecordCase> cases = {
      {"a record defined twice: the first kept, pointers mean it",
       ged("0 @I1@ INDI\n1 NAME Ann /Roe/\n1 FAMS @F1@\n"
           "0 @I1@ INDI\n1 NAME Bea /Roe/\n"
           "0 @I2@ INDI\n1 NAME Cy /Roe/\n1 FAMC @F1@\n"
           "0 @F1@ FAM\n1 WIFE @I1@\n1 CHIL @I2@\n"),
       [](const ImportResult& r) {
         // The second @I1@ goes with its NAME, and it takes no number: Cy, who follows it, is
         // person 2.
         ASSERT_EQ(r.database.individuals.size(), 2u);
         EXPECT_EQ(person(r, 1).given1, "Ann");
         EXPECT_EQ(person(r, 2).given1, "Cy");
         EXPECT_EQ(plain(r).marriages.at(0).wife, 1);
         EXPECT_EQ(r.counts.duplicateRecords.count, 1);
         EXPECT_EQ(r.counts.duplicateRecords.firstLine, 6);
       }},
      {"a man who is the wife in one family keeps his husband's role",
       ged("0 @I1@ INDI\n1 NAME Al /A/\n1 SEX M\n1 FAMS @F1@\n1 FAMS @F2@\n"
           "0 @I2@ INDI\n1 NAME Bo /B/\n1 SEX M\n1 FAMS @F1@\n1 FAMS @F3@\n"
           "0 @I3@ INDI\n1 NAME Cy /C/\n1 SEX F\n1 FAMS @F2@\n"
           "0 @I4@ INDI\n1 NAME Di /D/\n1 SEX F\n1 FAMS @F3@\n"
           "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n"
           "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I3@\n"
           "0 @F3@ FAM\n1 HUSB @I2@\n1 WIFE @I4@\n"),
       [](const ImportResult& r) {
         // Al is the wife in F1 and the husband in F2, and his SEX is M. The husband's role is
         // kept, so F1 loses its wife and keeps Bo as husband.
         paf::NewDatabase db = plain(r);
         ASSERT_EQ(db.marriages.size(), 3u);
         EXPECT_EQ(db.marriages[0].husband, 2);
         EXPECT_EQ(db.marriages[0].wife, 0);
         EXPECT_EQ(db.marriages[1].husband, 1);
         EXPECT_EQ(person(r, 1).sex, 'M');
         EXPECT_EQ(r.counts.contraryRoles.count, 1);
         EXPECT_EQ(r.counts.contraryRoles.firstLine, 23);  // the WIFE line
         // The writer is run as well, to show that the records left after dropping the role can be
         // built into database files.
         paf::BuildResult built = paf::buildDatabaseFiles(r.database);
         EXPECT_TRUE(built.status.ok) << built.status.message;
       }},
      {"a level jump drops the line and the lines under it, not its siblings",
       ged("0 @I1@ INDI\n1 BIRT\n4 DATE 1850\n5 X y\n2 PLAC Mill\n1 NAME Ann /Roe/\n"),
       [](const ImportResult& r) {
         // DATE jumps from level 1 to 4 and is dropped together with the level 5 line below it.
         // PLAC at level 2 still belongs to BIRT, and the count is 1 because the line underneath
         // is not a jump of its own.
         EXPECT_EQ(person(r, 1).birthDate, paf::PackedDate{});
         EXPECT_EQ(person(r, 1).birthPlace, std::vector<std::string>{"Mill"});
         EXPECT_EQ(person(r, 1).given1, "Ann");
         EXPECT_EQ(r.counts.lines.levelJumps.count, 1);
         EXPECT_EQ(r.counts.lines.levelJumps.firstLine, 5);
       }},
      {"lines not of GEDCOM form drop with what is under them",
       ged("0 @I1 INDI\n1 NAME Lost /One/\n0 @I2@ INDI\n1 NAME Ann /Roe/\n1 NA$ME x\n"
           "a stray line\n100 CONT deep\n1 SEX F\n"),
       [](const ImportResult& r) {
         ASSERT_EQ(r.database.individuals.size(), 1u);
         EXPECT_EQ(person(r, 1).given1, "Ann");
         EXPECT_EQ(person(r, 1).sex, 'F');
         // The four are the record whose id lacks its closing @, the tag with a $ in it, the line
         // without a level and the one with level 100. The NAME under the first goes with it but
         // is not counted. SEX comes after them and still reaches Ann.
         EXPECT_EQ(r.counts.lines.malformedLines.count, 4);
         EXPECT_EQ(r.counts.lines.malformedLines.firstLine, 3);
       }},
      {"CONC with nothing to continue", ged("0 CONC x\n1 NAME y\n0 @I1@ INDI\n"),
       [](const ImportResult& r) {
         // A CONC at level 0 has no value to add to, so it is dropped along with the NAME under
         // it, and the record that follows is read as usual.
         EXPECT_EQ(r.database.individuals.size(), 1u);
         EXPECT_EQ(r.counts.lines.malformedLines.firstLine, 3);
       }},
      {"no HEAD: the records are read", "0 @I1@ INDI\n1 NAME Ann /Roe/\n0 TRLR\n",
       [](const ImportResult& r) {
         EXPECT_EQ(person(r, 1).surname, "Roe");
         EXPECT_TRUE(r.counts.lines.noHeader);
       }},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Passes the body as it is: these cases call ged() themselves or, for the one without a HEAD,
    // leave it out.
    c.check(imported(c.body));
  }
}

TEST(GedcomImport, LimitsOfTheSixteenBitNumbers) {
  // Makes a file with the given number of people and no other data. With tags, the first has RIN
  // 40000 and the others their own position, so one number out of range is enough to turn the tags
  // off.
  auto people = [](int count, bool tags) {
    std::string body;
    for (int i = 1; i <= count; ++i) {
      body += "0 @I" + std::to_string(i) + "@ INDI\n";
      if (tags) body += "1 RIN " + std::to_string(i == 1 ? 40000 : i) + "\n";
    }
    return ged(body);
  };
  // 32,767 is the highest number a signed 16-bit field holds, so this is the last size that fits,
  // and one person more must be refused.
  EXPECT_TRUE(importGedcom(people(32767, false)).status.ok);
  ImportResult tooMany = importGedcom(people(32768, false));
  EXPECT_FALSE(tooMany.status.ok);
  EXPECT_EQ(tooMany.status.message,
            "32768 individuals: a PAF 2 database holds at most 32,767 (every command reads the "
            ".ged file itself, of any size: give it in place of the database)");
  // Read into memory, the same file has no such limit.
  ImportResult unlimited = importGedcom(people(32768, false), RecordLimit::None);
  ASSERT_TRUE(unlimited.status.ok) << unlimited.status.message;
  EXPECT_EQ(unlimited.database.individuals.size(), 32768u);
  // A RIN tag beyond 32,767: numbered in file order instead.
  ImportResult beyond = importGedcom(people(3, true));
  ASSERT_TRUE(beyond.status.ok);
  // A tag too large is no reason to refuse the file: three people are read and numbered 1 to 3
  // instead.
  EXPECT_FALSE(beyond.counts.rinsFromTags);
  EXPECT_EQ(beyond.database.individuals.size(), 3u);

  // Families with someone in them, two for each husband.
  std::string families;
  // There are only 16,384 men, well inside the limit on people, so the refusal can come only from
  // the number of families.
  for (int i = 1; i <= 16384; ++i) families += "0 @I" + std::to_string(i) + "@ INDI\n1 SEX M\n";
  // (i + 1) / 2 gives families 1 and 2 to man 1, and 32767 and 32768 to man 16384. Each family
  // needs a member, since empty ones are not counted against the limit.
  for (int i = 1; i <= 32768; ++i) {
    families +=
        "0 @F" + std::to_string(i) + "@ FAM\n1 HUSB @I" + std::to_string((i + 1) / 2) + "@\n";
  }
  ImportResult tooManyFamilies = importGedcom(ged(families));
  EXPECT_FALSE(tooManyFamilies.status.ok);
  EXPECT_EQ(tooManyFamilies.status.message,
            "32768 families: a PAF 2 database holds at most 32,767 marriages (every command reads "
            "the .ged file itself, of any size: give it in place of the database)");
  ImportResult unlimitedFamilies = importGedcom(ged(families), RecordLimit::None);
  ASSERT_TRUE(unlimitedFamilies.status.ok) << unlimitedFamilies.status.message;
  EXPECT_EQ(unlimitedFamilies.database.marriages.size(), 32768u);
}

}  // namespace
}  // namespace gedcom

namespace gedcom {
namespace {

// A GEDCOM 7.0 file in the forms that version defines: no CHAR line,
// calendars as words, BCE, @VOID@ pointers, shared notes, identifiers,
// translations, a date that is only a phrase, and an "@" escaped only at a
// value's start.
TEST(GedcomImport, Gedcom7FilesAreReadInTheirOwnForms) {
  // Written out in full instead of with ged(), which would add the CHAR line that a 7.0 file does
  // not have.
  ImportResult r = imported(
      "0 HEAD\n1 GEDC\n2 VERS 7.0\n1 SOUR Example\n"
      "0 @I1@ INDI\n1 NAME Anna /Roe@@Home/\n2 TRAN Ana /Roe/\n3 LANG es\n1 SEX F\n"
      "1 UID 7b7b6c2a-9c74-4b6e-8a62-6f2e6c9e2f01\n1 EXID 123\n2 TYPE http://example.com\n"
      "1 BIRT\n2 DATE JULIAN 12 JUL 1700\n1 CHR\n2 DATE BEF JULIAN 1701\n"
      "1 DEAT\n2 DATE 100 BCE\n1 BURI\n2 DATE\n3 PHRASE 10 JAN\n"
      "1 FAMC @VOID@\n1 FAMS @F1@\n1 SNOTE @N1@\n1 REFN @@7\n"
      "0 @I2@ INDI\n1 NAME Carl /Roe/\n1 FAMC @F1@\n"
      "0 @F1@ FAM\n1 HUSB @VOID@\n2 PHRASE the unknown father\n1 WIFE @I1@\n1 CHIL @I2@\n"
      "1 CHIL @VOID@\n"
      "0 @N1@ SNOTE A note shared by several records\n"
      "0 TRLR\n");
  const ImportCounts& c = r.counts;
  EXPECT_EQ(c.gedcomVersion, "7.0");
  EXPECT_EQ(c.characterSet, CharacterSet::Utf8);
  // Without a CHAR line the set is normally a guess, but here the version settles it as UTF-8, so
  // it is not reported as guessed.
  EXPECT_FALSE(c.characterSetGuessed);
  EXPECT_EQ(c.missingTargets.count, 0);  // @VOID@ points at nothing on purpose
  EXPECT_EQ(c.notes.count, 2);           // the SNOTE record and the SNOTE line
  EXPECT_EQ(c.identifiers.count, 2);
  EXPECT_EQ(c.translations.count, 1);
  // The birth and the christening. Their day, month and year are stored as written, without
  // conversion to the Gregorian calendar, as the two decoded dates below show.
  EXPECT_EQ(c.julianDates, 2);
  EXPECT_EQ(c.beforeChristDates, 1);
  paf::NewIndividual anna = person(r, 1);
  EXPECT_EQ(anna.surname, "Roe@@Home");  // "@@" inside a 7.0 value is two "@"
  // The value starts with "@@", the one place where 7.0 doubles the sign, so a single "@" is left.
  // The surname above has its pair in the middle and keeps both.
  EXPECT_EQ(anna.idNumber, "@7");
  EXPECT_EQ(paf::decodeDate(anna.birthDate), (paf::DateParts{12, 7, 1700, paf::kPlainDate}));
  EXPECT_EQ(paf::decodeDate(anna.christeningDate),
            (paf::DateParts{0, 0, 1701, paf::kBeforeDate}));
  // A year before Christ does not fit the packed date, so the date is left empty and the loss
  // shows only in beforeChristDates.
  EXPECT_EQ(anna.deathDate, paf::PackedDate{});
  // The DATE line has no value, so the PHRASE below it is read as the date. It has no year, which
  // is stored as 0.
  EXPECT_EQ(paf::decodeDate(anna.burialDate), (paf::DateParts{10, 1, 0, paf::kPlainDate}));
  paf::NewDatabase db = plain(r);
  ASSERT_EQ(db.marriages.size(), 1u);
  // HUSB @VOID@ leaves the husband at 0, the same as having no HUSB line, and the phrase under it
  // makes no person. The CHIL @VOID@ likewise adds no entry, so Carl is the only child.
  EXPECT_EQ(db.marriages[0].husband, 0);
  EXPECT_EQ(db.marriages[0].wife, 1);
  EXPECT_EQ(db.marriages[0].children, std::vector<std::int32_t>{2});
}

// The same surname as in the 7.0 test. The header made by ged() has no version line, so the
// version is empty and the older rule applies: "@@" is one "@" anywhere in a value.
TEST(GedcomImport, A551FileKeepsItsOwnAtSignRule) {
  ImportResult r = imported(ged("0 @I1@ INDI\n1 NAME Anna /Roe@@Home/\n"));
  EXPECT_EQ(r.counts.gedcomVersion, "");
  EXPECT_EQ(person(r, 1).surname, "Roe@Home");
}

}  // namespace
}  // namespace gedcom
