/*
 * Runs whole reports over small families built in memory and reads the result back from the
 * virtual console. A test builds a FamilyBuilder, hands it to a ReportHarness, runs one starting
 * person and then checks the outcome, the parsed transcript or the database directory. Placements
 * joins the two halves of a report, the sections and the index, by given name, so given names must
 * be unique within a fixture. Tests of damaged links replace the harness's database after it is
 * made, and tests of key presses replace its console, both before the run.
 */
#include "report/report_driver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "report/report_sections.h"
#include "testing/fault_file_system.h"
#include "testing/report_harness.h"
#include "text/text.h"

namespace report {
namespace {

using testing_support::FamilyBuilder;
using testing_support::ParsedReport;
using testing_support::ParseTranscript;
using testing_support::PrintedPerson;
using testing_support::ReportHarness;
using testing_support::Trimmed;

// Where a person turned up: the section heading (without its centring) and
// the relationship code from the index.
struct Placement {
  // Stays empty for the starting person, who has an index entry but is not listed under a section.
  std::string section;
  std::string code;
};

// Maps each given name (unique in the fixtures) to its section and code.
std::map<std::string, Placement> Placements(const ParsedReport& report) {
  // Two passes fill the map: the listed people give the section, the index entries give the code.
  // A person found in just one of them still gets an entry with the other half empty, which is how
  // the starting person appears.
  std::map<std::string, Placement> found;
  for (const PrintedPerson& p : report.people) {
    // The given name ends at the first blank, so "Ann SMITH (1875-)" gives "Ann".
    std::string given = p.text.substr(0, p.text.find(' '));
    // This check makes every test that calls Placements also a test that nobody is listed twice.
    EXPECT_EQ(found.count(given), 0u) << given << " printed twice";
    found[given].section = p.section;
  }
  for (const std::string& entry : report.index) {
    size_t comma = entry.find(", ");
    size_t dash = entry.find(" - ");
    // Without both separators there is no given name or code to cut out, and the positions below
    // would be computed from npos.
    if (comma == std::string::npos || dash == std::string::npos) continue;
    // In "SMITH, Ann - c" the comma is at 5, so the name starts at 7; the next blank is at 10,
    // which leaves 10 - 5 - 2 = 3 characters, "Ann".
    std::string given = entry.substr(comma + 2, entry.find(' ', comma + 2) - comma - 2);
    // The code keeps its leading " - ", the form in which the expected values are written.
    found[given].code = entry.substr(dash);
  }
  return found;
}

// Four generations around Sam, with every kind of relative the walks name.
struct ExtendedFamily {
  FamilyBuilder f;
  int sam;
  // Parents are created before their children, but a person must exist before a marriage can name
  // him or her, so each marry() comes after the people it joins. Of those built here, 23 are Sam
  // or blood relatives the plain report lists; the others married in or are half-siblings, and
  // tests rely on both groups.
  ExtendedFamily() {
    int ggf = f.man("Greatgrandpa", "1780");
    int ggm = f.woman("Greatgrandma");
    int grandpa = f.man("Grandpa", "1810", "1880");
    int granduncle = f.man("Granduncle", "1812");
    // Granduncle hangs on this marriage, and with him the line through Fathercousin to
    // Secondcousin that gives cousins removed and of the second degree.
    f.marry(ggf, ggm, {grandpa, granduncle});
    int grandma = f.woman("Grandma");
    int father = f.man("Father", "1840");
    int uncle = f.man("Uncle");
    int aunt = f.woman("Aunt");
    f.marry(grandpa, grandma, {father, uncle, aunt});
    int ogf = f.man("Opa");
    int ogm = f.woman("Oma");
    int mother = f.woman("Mother");
    f.marry(ogf, ogm, {mother});
    sam = f.man("Sam", "1870", "1930");
    int brother = f.man("Brother");
    int sister = f.woman("Sister");
    f.marry(father, mother, {brother, sam, sister});
    int stepmother = f.woman("Stepmother");
    int halfsister = f.woman("Halfsister");
    // A second marriage of Father: its wife and child share no mother with Sam, so the plain
    // report must pass over both.
    f.marry(father, stepmother, {halfsister});
    int wife = f.woman("Wife");
    int son = f.man("Son");
    int daughter = f.woman("Daughter");
    f.marry(sam, wife, {son, daughter});
    int sonwife = f.woman("Sonwife");
    int grandson = f.man("Grandson");
    f.marry(son, sonwife, {grandson});
    int sisterhusband = f.man("Sisterhusband");
    int niece = f.woman("Niece");
    f.marry(sisterhusband, sister, {niece});
    int niecehusband = f.man("Niecehusband");
    int grandnephew = f.man("Grandnephew");
    f.marry(niecehusband, niece, {grandnephew});
    int unclewife = f.woman("Unclewife");
    int cousin = f.man("Cousin");
    f.marry(uncle, unclewife, {cousin});
    int cousinwife = f.woman("Cousinwife");
    int cousinchild = f.woman("Cousinchild");
    f.marry(cousin, cousinwife, {cousinchild});
    int granduncleWife = f.woman("Granduncleswife");
    int grandcousin = f.man("Fathercousin");
    f.marry(granduncle, granduncleWife, {grandcousin});
    int fcw = f.woman("Fathercousinwife");
    int secondcousin = f.man("Secondcousin");
    f.marry(grandcousin, fcw, {secondcousin});
  }
};

TEST(ReportRelatives, EveryRelativeInItsSectionWithItsCode) {
  ExtendedFamily family;
  ReportHarness h(family.f);
  // Puts a file into the directory before the snapshot, so that the comparison at the end has
  // contents to compare as well as names.
  testing_support::writeBytes(h.dir.file("NAME2.DAT"), "names");
  auto before = testing_support::directorySnapshot(h.dir.path());
  ReportOutcome outcome = h.run(family.sam);
  ASSERT_EQ(outcome.end, ReportEnd::Completed) << outcome.message;
  std::map<std::string, Placement> found = Placements(h.parsed());

  // Fathercousin and Cousinchild carry the same code though one is a generation above Sam and the
  // other a generation below; the code tells the distance, not the direction.
  struct Expected {
    const char* given;
    const char* section;
    const char* code;
  } table[] = {
      {"Sam", "", " - i"},
      {"Son", "Children", " - c"},
      {"Daughter", "Children", " - c"},
      {"Grandson", "GrandChildren", " - gc"},
      {"Father", "Parents", " - f"},
      {"Mother", "Parents", " - m"},
      {"Brother", "Siblings", " - b"},
      {"Sister", "Siblings", " - s"},
      {"Niece", "Nieces and Nephews", " - n"},
      {"Grandnephew", "Grand Nieces and Nephews", " - gn"},
      {"Grandpa", "GrandParents", " - gf"},
      {"Grandma", "GrandParents", " - gm"},
      {"Opa", "GrandParents", " - gf"},
      {"Oma", "GrandParents", " - gm"},
      {"Uncle", " Aunts and Uncles", " - u"},
      {"Aunt", " Aunts and Uncles", " - a"},
      {"Cousin", "First Cousins", " - 1c"},
      {"Cousinchild", "First Cousins Once Removed", " - 1c1r"},
      {"Greatgrandpa", "Great GrandParents", " - ggf"},
      {"Greatgrandma", "Great GrandParents", " - ggm"},
      {"Granduncle", "Grand Aunts and Uncles", " - gu"},
      {"Fathercousin", "First Cousins Once Removed", " - 1c1r"},
      {"Secondcousin", "Second Cousins", " - 2c"},
  };
  for (const Expected& e : table) {
    // The count is asserted before found[] is used, because operator[] on a map would add an entry
    // for an absent name and upset the size check after the loop.
    ASSERT_EQ(found.count(e.given), 1u) << e.given << " missing";
    // Both sides are trimmed: headings may carry blanks of their own, as " Aunts and Uncles" does.
    EXPECT_EQ(Trimmed(found[e.given].section), Trimmed(e.section)) << e.given;
    EXPECT_EQ(found[e.given].code, e.code) << e.given;
  }
  // Spouses and half-siblings are no relatives of the report.
  for (const char* absent :
       {"Wife", "Sonwife", "Stepmother", "Halfsister", "Sisterhusband", "Unclewife", "Cousinwife",
        "Niecehusband", "Granduncleswife", "Fathercousinwife"}) {
    EXPECT_EQ(found.count(absent), 0u) << absent;
  }
  // With each row found above, an equal size shows that nobody outside the table was printed or
  // indexed.
  EXPECT_EQ(found.size(), std::size(table));
  // The index holds every printed person once, sorted.
  ParsedReport report = h.parsed();
  // The one extra index entry is the starting person's.
  EXPECT_EQ(report.index.size(), report.people.size() + 1);
  EXPECT_TRUE(std::is_sorted(report.index.begin(), report.index.end()));
  // The walks' lists and the index entries live in memory: the database
  // directory is exactly as it was.
  EXPECT_EQ(testing_support::directorySnapshot(h.dir.path()), before);
}

TEST(ReportRelatives, SameSectionNameTwiceGetsTwoHeadingsAndCounts) {
  // Cousinchild is a child of Sam's first cousin, and Fathercousin is the child of a grand-uncle.
  // The two come from different walks steps, so the heading appears twice with a count of one
  // each, not once with a count of two.
  ExtendedFamily family;
  ReportHarness h(family.f);
  ASSERT_EQ(h.run(family.sam).end, ReportEnd::Completed);
  ParsedReport report = h.parsed();
  int headings = 0;
  std::vector<std::string> lines = h.screen.transcript();
  for (const std::string& line : lines) {
    if (Trimmed(line) == "First Cousins Once Removed") ++headings;
  }
  EXPECT_EQ(headings, 2);
  EXPECT_EQ(std::count(report.countLines.begin(), report.countLines.end(),
                       "There are 1 First Cousins Once Removed"),
            2);
}

// The screen of a small family, checked line by line by hand.
TEST(ReportRelatives, ScreenTextOfASmallFamily) {
  // The builder's surname "Smith" is expected as "SMITH" in both the list and the index. RINs
  // follow the order of creation, so Ann is 3 and Bob is 4.
  FamilyBuilder f("Smith");
  int john = f.man("John", "1850", "1921");
  int mary = f.woman("Mary", "ABT 1852");
  int ann = f.woman("Ann", "1875");
  int bob = f.man("Bob");
  f.marry(john, mary, {ann, bob});
  ReportHarness h(f);
  ASSERT_EQ(h.run(john).end, ReportEnd::Completed);
  // The heading text has 35 characters, which leaves 45 of the 80 columns and puts 22 blanks
  // before it. Mary is absent as a spouse, Ann's birth year alone gives "(1875-)", and Bob without
  // dates gets no brackets.
  std::vector<std::string> expected = {
      "                      Relatives of John SMITH  03-07-1995",
      "",
      "                                    Children",
      "",
      // The chain is stored youngest first; the report prints the eldest first.
      "     3.  Ann SMITH (1875-)",
      "     4.  Bob SMITH",
      "",
      "There are 2 Children",
      "",
      "                                  Index of Names",
      "",
      "SMITH, Ann - c",
      "SMITH, Bob - c",
      "SMITH, John - i",
  };
  std::vector<std::string> lines = h.screen.transcript();
  // The transcript leaves out trailing blanks and lines only blanked over.
  EXPECT_EQ(lines, expected);
  // The prompt has 19 characters, and 24 + 19 + 37 = 80 fills the row, so this pins its column and
  // shows that nothing else is left on the row.
  EXPECT_EQ(h.screen.rowText(25),
            std::string(24, ' ') + "Hit any key to quit" + std::string(37, ' '));
}

TEST(ReportRelatives, PersonWithoutFamilyGetsOnlyHeadingAndIndex) {
  FamilyBuilder f;
  int alone = f.woman("Alone");
  ReportHarness h(f);
  ASSERT_EQ(h.run(alone).end, ReportEnd::Completed);
  ParsedReport report = h.parsed();
  EXPECT_TRUE(report.people.empty());
  EXPECT_TRUE(report.countLines.empty());
  // With no relatives to list the index still gets the starting person, under the code " - i".
  EXPECT_EQ(report.index, std::vector<std::string>{"SMITH, Alone - i"});
}

TEST(ReportRelatives, PedigreeCollapsePrintsTheSharedAncestorOnce) {
  // Sam's parents are first cousins: Old Adam is a great-grandparent twice.
  FamilyBuilder f;
  int adam = f.man("Adam");
  int eve = f.woman("Eve");
  int abel = f.man("Abel");
  int ada = f.woman("Ada");
  f.marry(adam, eve, {abel, ada});
  int abelwife = f.woman("Abelwife");
  int adahusband = f.man("Adahusband");
  int dad = f.man("Dad");
  int mum = f.woman("Mum");
  f.marry(abel, abelwife, {dad});
  // Ada brings Adam and Eve in through the mother as well, after Abel has done so through the
  // father. Abel and Ada are each a grandparent and also the sibling of one; the codes below
  // expect the grandparent.
  f.marry(adahusband, ada, {mum});
  int sam = f.man("Sam");
  f.marry(dad, mum, {sam});
  ReportHarness h(f);
  ASSERT_EQ(h.run(sam).end, ReportEnd::Completed);
  std::map<std::string, Placement> found = Placements(h.parsed());
  EXPECT_EQ(found["Adam"].code, " - ggf");
  EXPECT_EQ(found["Eve"].code, " - ggm");
  EXPECT_EQ(found["Abel"].code, " - gf");
  EXPECT_EQ(found["Ada"].code, " - gm");
  ParsedReport report = h.parsed();
  // Great GrandParents: Adam and Eve once, through the father's line.
  EXPECT_NE(std::find(report.countLines.begin(), report.countLines.end(),
                      "There are 2 Great GrandParents"),
            report.countLines.end());
}

TEST(ReportRelatives, DoubleFirstCousinsArePrintedOnce) {
  FamilyBuilder f;
  int gp1 = f.man("Gpone");
  int gm1 = f.woman("Gmone");
  int gp2 = f.man("Gptwo");
  int gm2 = f.woman("Gmtwo");
  int dad = f.man("Dad");
  int uncle = f.man("Uncle");
  int mum = f.woman("Mum");
  int aunt = f.woman("Aunt");
  f.marry(gp1, gm1, {dad, uncle});
  f.marry(gp2, gm2, {mum, aunt});
  int sam = f.man("Sam");
  f.marry(dad, mum, {sam});
  int cousin = f.woman("Cousin");
  // Cousin is reached through the father's brother and through the mother's sister. Placements
  // reports a second printing as a failure, so looking up the code is enough to check both.
  f.marry(uncle, aunt, {cousin});
  ReportHarness h(f);
  ASSERT_EQ(h.run(sam).end, ReportEnd::Completed);
  std::map<std::string, Placement> found = Placements(h.parsed());
  EXPECT_EQ(found["Cousin"].code, " - 1c");
  EXPECT_EQ(found["Uncle"].code, " - u");
  EXPECT_EQ(found["Aunt"].code, " - a");
}

TEST(ReportRelatives, EarlyAncestorHeadingWhenParentsWerePrintedAlready) {
  // Sam's only recorded parent is his own son (damaged but possible data):
  // the son is printed as a child first, so "Parents" has a heading only.
  FamilyBuilder f;
  int sam = f.man("Sam");
  int son = f.man("Son");
  f.marry(sam, 0, {son});
  // Closes the loop: Sam is the father of Son and Son is the father of Sam. Walking up from Sam
  // therefore meets someone already marked visited.
  f.marry(son, 0, {sam});
  ReportHarness h(f);
  ASSERT_EQ(h.run(sam).end, ReportEnd::Completed);
  std::vector<std::string> lines = h.screen.transcript();
  EXPECT_NE(std::find(lines.begin(), lines.end(), text::centred("Parents")), lines.end());
  ParsedReport report = h.parsed();
  // There is no count line for "Parents", since nobody was placed under that heading.
  EXPECT_EQ(report.countLines, std::vector<std::string>{"There are 1 Children"});
}

TEST(ReportRelatives, DeletedStartPrintsNothingButTheMessage) {
  FamilyBuilder f;
  int gone = f.man("Gone");
  // A sex of 'D' marks a record as deleted; the links and the name stay as they were.
  f.at(gone).sex = 'D';
  ReportHarness h(f);
  ReportOutcome outcome = h.run(gone);
  EXPECT_EQ(outcome.end, ReportEnd::DeletedStart);
  // The message waited for a key (the virtual keyboard answers Enter).
  EXPECT_EQ(h.screen.unexpectedWaits(), 1);
  // The row is blank again after the key, so the message does not stay on the screen.
  EXPECT_EQ(h.screen.rowText(23), std::string(80, ' '));
  EXPECT_TRUE(h.parsed().people.empty());
  EXPECT_FALSE(h.parsed().hasIndexTitle);
  EXPECT_TRUE(std::filesystem::is_empty(h.dir.path()));
}

TEST(ReportRelatives, StartOutsideTheDatabaseIsRefusedUntouched) {
  FamilyBuilder f;
  f.man("John");
  ReportHarness h(f);
  // The database holds one person, so 2 is the first RIN past the end. 40000 does not fit a signed
  // 16-bit word and would become -25536 if it were narrowed before the range check.
  for (int rin : {0, -1, 2, 40000}) {
    ReportOutcome outcome = h.run(rin);
    EXPECT_EQ(outcome.end, ReportEnd::Failed) << rin;
    EXPECT_NE(outcome.message.find("not in the database"), std::string::npos) << rin;
  }
  // The refusal is told in the outcome alone; nothing was shown and no file was made.
  EXPECT_TRUE(h.screen.transcript().empty());
  EXPECT_TRUE(std::filesystem::is_empty(h.dir.path()));
}

TEST(ReportRelatives, KeyWaitingAtStartPrintsNothingAndTouchesNoFile) {
  FamilyBuilder f;
  int john = f.man("John");
  int son = f.man("Son");
  f.marry(john, 0, {son});
  ReportHarness h(f);
  // A ZR.IDX of some earlier program is somebody's file now: left as it is.
  testing_support::writeBytes(h.dir.file("ZR.IDX"), "STALE, Entry - c\r\n");
  // With the printer as destination, the bytes sent before the stop can be checked too.
  h.settings.destination = report::OutputDestination::Printer;
  // The key is queued before the run, so the first poll already finds it.
  h.screen.pushKey('x');
  EXPECT_EQ(h.run(john).end, ReportEnd::Aborted);
  EXPECT_TRUE(h.screen.transcript().empty());
  // A form feed and a line end are all the printer gets; no heading or name comes before the stop.
  EXPECT_EQ(h.printer.bytes(), "\f\r\n");
  EXPECT_EQ(testing_support::readBytes(h.dir.file("ZR.IDX")), "STALE, Entry - c\r\n");
}

TEST(ReportRelatives, StaleIndexFileDoesNotLeakIntoTheIndex) {
  FamilyBuilder f;
  int john = f.man("John");
  ReportHarness h(f);
  // "AAAOLD" sorts ahead of "SMITH", so an entry taken over from this file would show at the top
  // of the index.
  testing_support::writeBytes(h.dir.file("ZR.IDX"), "AAAOLD, Entry - c\r\n");
  ASSERT_EQ(h.run(john).end, ReportEnd::Completed);
  EXPECT_EQ(h.parsed().index, std::vector<std::string>{"SMITH, John - i"});
  EXPECT_EQ(testing_support::readBytes(h.dir.file("ZR.IDX")), "AAAOLD, Entry - c\r\n");
}

TEST(ReportRelatives, LargeFamiliesAreListedWhole) {
  // More children and marriages than fixed lists of 29 and 19 would hold.
  FamilyBuilder f;
  int patriarch = f.man("Patriarch");
  int firstWife = f.woman("Firstwife");
  std::vector<int> children;
  for (int i = 0; i < 35; ++i) children.push_back(f.person("Child" + std::to_string(i), 'M'));
  f.marry(patriarch, firstWife, children);
  for (int i = 0; i < 25; ++i) {
    int wife = f.woman("Wife" + std::to_string(i));
    int child = f.man("Late" + std::to_string(i));
    // Each further marriage brings one child, so the walk has to follow 26 marriages of one man to
    // find everyone.
    f.marry(patriarch, wife, {child});
  }
  ReportHarness h(f);
  ASSERT_EQ(h.run(patriarch).end, ReportEnd::Completed);
  ParsedReport report = h.parsed();
  EXPECT_EQ(report.people.size(), 35u + 25u);
  // One count covers the children of all the marriages: 35 + 25 = 60.
  EXPECT_EQ(report.countLines, std::vector<std::string>{"There are 60 Children"});
  // Eldest first within a marriage, marriages in chain order.
  EXPECT_EQ(report.people.front().text, "Child0 SMITH");
  // The first marriage fills places 0 to 34, so this is its last child, and the children of the
  // later marriages come after.
  EXPECT_EQ(report.people[34].text, "Child34 SMITH");
  EXPECT_EQ(report.people.back().text, "Late24 SMITH");
}

TEST(ReportRelatives, ChainsThatRunInACircleEndAtTheFirstRepeat) {
  FamilyBuilder f;
  int dad = f.man("Dad");
  int a = f.man("Aaron");
  int b = f.man("Boris");
  int c = f.man("Carl");
  f.marry(dad, 0, {a, b, c});
  paf::BuildResult built = paf::buildDatabaseFiles(f.data());
  ASSERT_TRUE(built.status.ok);
  // Children are chained youngest first: Carl -> Boris -> Aaron -> 0. Point
  // Aaron back at Carl, and Dad's marriage chain back at itself.
  std::string& people = built.files.individuals;
  // Records are 92 bytes long and found at RIN * 92, with the next-sibling link at offset 74: for
  // Aaron, RIN 2, that is byte 258. The link was 0 and Carl's RIN is 4, so writing the low byte of
  // the word is enough.
  people[static_cast<size_t>(a * 92 + 74)] = static_cast<char>(c);
  std::string& marriages = built.files.marriages;
  // Marriage records are 28 bytes long, so this is byte 51, the low byte of a link that was 0
  // until now.
  marriages[28 + 23] = 1;  // husbandNextMarriage of marriage 1
  ReportHarness h(f);
  // The harness was made from the intact family; its database must be exchanged before the run for
  // the altered links to count.
  h.db = paf::databaseFromBytes(h.dir.path(), built.files.names, people, marriages);
  ASSERT_EQ(h.run(dad).end, ReportEnd::Completed);
  ParsedReport report = h.parsed();
  // Three people show that the walk took each child once and left both circles.
  ASSERT_EQ(report.people.size(), 3u);
  EXPECT_EQ(report.countLines, std::vector<std::string>{"There are 3 Children"});
}

TEST(ReportRelatives, GenerationsBeyondTheNameTables) {
  // A line of 90 generations: codes and names keep counting past the
  // report's own name table, which ends at generation 51.
  FamilyBuilder f;
  int first = f.man("Gen0");
  int parent = first;
  for (int g = 1; g <= 90; ++g) {
    int child = f.man("Gen" + std::to_string(g));
    f.marry(parent, 0, {child});
    // After the loop `parent` is Gen90, the youngest, from whom the second report starts.
    parent = child;
  }
  ReportHarness h(f);
  ASSERT_EQ(h.run(first).end, ReportEnd::Completed);
  std::map<std::string, Placement> found = Placements(h.parsed());
  // The code of a descendant holds the generation itself, while the heading counts the greats, two
  // fewer: generation 4 is " - 4ggc" under "Second Great GrandChildren", and generation 90 is " -
  // 90ggc" under "Eighty-Eighth".
  EXPECT_EQ(found["Gen4"].code, " - 4ggc");
  EXPECT_EQ(Trimmed(found["Gen4"].section), "Second Great GrandChildren");
  EXPECT_EQ(Trimmed(found["Gen51"].section), "Forty-Ninth Great GrandChildren");
  EXPECT_EQ(Trimmed(found["Gen52"].section), "Fiftieth Great GrandChildren");
  EXPECT_EQ(Trimmed(found["Gen80"].section), "Seventy-Eighth Great GrandChildren");
  EXPECT_EQ(found["Gen90"].code, " - 90ggc");
  EXPECT_EQ(Trimmed(found["Gen90"].section), "Eighty-Eighth Great GrandChildren");

  ReportHarness up(f);
  ASSERT_EQ(up.run(parent).end, ReportEnd::Completed);
  std::map<std::string, Placement> ancestors = Placements(up.parsed());
  // The code of an ancestor counts the greats instead: Gen0 lies 90 generations above Gen90, and
  // 90 - 2 = 88. The same distance is therefore written 90 going down and 88 going up.
  EXPECT_EQ(ancestors["Gen0"].code, " - 88ggf");
  EXPECT_EQ(Trimmed(ancestors["Gen0"].section), "Eighty-Eighth Great GrandParents");
}

TEST(ReportRelatives, DamagedLinksNeverCrashHangOrRepeatAPerson) {
  // Random words written over the link fields of a real family: every link
  // may point anywhere, backwards, at itself or out of range.
  ExtendedFamily family;
  paf::BuildResult built = paf::buildDatabaseFiles(family.f.data());
  ASSERT_TRUE(built.status.ok);
  // A fixed seed repeats the same draws on each run, so a failing round can be run again with the
  // same standard library.
  std::mt19937 random(1234);
  const int people = static_cast<int>(family.f.data().individuals.size());
  const int marriages = static_cast<int>(family.f.data().marriages.size());
  // The range takes in negative links, 0 for no link, every valid RIN and three values just past
  // the end.
  std::uniform_int_distribution<int> value(-3, people + 3);
  for (int round = 0; round < 40; ++round) {
    // Each round starts from fresh copies, so damage does not pile up from one round to the next.
    std::string individuals = built.files.individuals;
    std::string marriageBytes = built.files.marriages;
    for (int k = 0; k < 12; ++k) {
      // Starts at 1 because record 0 belongs to nobody: a record lies at its RIN times 92.
      int rin = 1 + static_cast<int>(random() % static_cast<unsigned>(people));
      // Gives offset 74, 76 or 78, the three links of an individual. The sex is left alone, so no
      // start turns into a deleted person.
      int field = 74 + 2 * static_cast<int>(random() % 3);  // nextSibling, own, parents
      paf::encodeWord(
          static_cast<std::int16_t>(value(random)),
          reinterpret_cast<unsigned char*>(&individuals[static_cast<size_t>(rin * 92 + field)]));
      int number = 1 + static_cast<int>(random() % static_cast<unsigned>(marriages));
      // Byte offsets of the links within a marriage record of 28 bytes; 23 is the husband's next
      // marriage, the one the circle test sets.
      static const int kMarriageLinks[] = {0, 2, 4, 23, 25};
      int link = kMarriageLinks[random() % 5];
      paf::encodeWord(static_cast<std::int16_t>(value(random)),
                      reinterpret_cast<unsigned char*>(
                          &marriageBytes[static_cast<size_t>(number * 28 + link)]));
    }
    ReportHarness h(family.f);
    h.db = paf::databaseFromBytes(h.dir.path(), built.files.names, individuals, marriageBytes);
    int start = 1 + static_cast<int>(random() % static_cast<unsigned>(people));
    // Damaged links are no reason for the report to fail: it must still run to its end. ASSERT
    // ends the test here, since the checks below mean little for a report that stopped early.
    ASSERT_EQ(h.run(start).end, ReportEnd::Completed) << "round " << round;
    ParsedReport report = h.parsed();
    std::set<int> seen;
    for (const PrintedPerson& p : report.people) {
      // insert().second is false when the RIN was in the set already, that is, when a person was
      // printed twice.
      EXPECT_TRUE(seen.insert(p.rin).second) << "round " << round << ": RIN " << p.rin;
      // The start is marked visited before the walks begin, so even a link that leads back to it
      // must not list it.
      EXPECT_NE(p.rin, start) << "round " << round;
    }
    EXPECT_EQ(report.index.size(), report.people.size() + 1) << "round " << round;
  }
}

// Delivers a key at the n-th poll, as if the user pressed one mid-report.
class KeyAfterPolls : public console::VirtualConsole {
 public:
  explicit KeyAfterPolls(int polls) : polls_(polls) {}
  std::string readKeyText(bool wait) override {
    // The order of the test matters: a read that waits must not use up a poll. With 6, five polls
    // go to the base class and the sixth answers "q"; after that the counter is below zero and
    // does not reach 0 again, so the key comes once.
    if (!wait && --polls_ == 0) return "q";
    return VirtualConsole::readKeyText(wait);
  }

 private:
  int polls_;
};

TEST(ReportRelatives, KeyDuringAWalkStopsBeforeTheIndex) {
  ExtendedFamily family;
  ReportHarness h(family.f);
  // Six polls are enough for some people to be shown and too few for the walks to finish, as the
  // checks below require; a change in how often the report polls may call for another number.
  KeyAfterPolls screen(6);
  // The run now writes to this console, so the transcript has to be read from `screen` and not
  // from h.screen.
  h.console = &screen;
  EXPECT_EQ(h.run(family.sam).end, ReportEnd::Aborted);
  ParsedReport report = ParseTranscript(screen.transcript());
  // Without this check a key taken before the first person would pass as well.
  EXPECT_FALSE(report.people.empty());
  EXPECT_FALSE(report.hasIndexTitle);
  // A stopped report leaves nothing behind.
  EXPECT_TRUE(std::filesystem::is_empty(h.dir.path()));
}

// Answers a poll with a key once a line holding `trigger` has been shown, as
// if the user pressed a key on seeing it.
class KeyOnSeeing : public console::VirtualConsole {
 public:
  explicit KeyOnSeeing(std::string trigger) : trigger_(std::move(trigger)) {}
  void writeLine(std::string_view text) override {
    // Remembers that the trigger was shown; the key itself waits for the next poll.
    if (text.find(trigger_) != std::string_view::npos) seen_ = true;
    // The line is still passed on, so the transcript holds it.
    VirtualConsole::writeLine(text);
  }
  std::string readKeyText(bool wait) override {
    // A waiting read is left to the base class, and `given_` limits the answer to one key, so
    // later polls find none.
    if (!wait && seen_ && !given_) {
      given_ = true;
      return "q";
    }
    return VirtualConsole::readKeyText(wait);
  }

 private:
  std::string trigger_;
  bool seen_ = false;
  bool given_ = false;
};

TEST(ReportRelatives, KeyBetweenTwoFamiliesOfTheSiblingStepStopsBeforeTheNext) {
  // The aunts and uncles come from two families, the father's and the
  // mother's; a key pressed while the father's brother is shown ends the
  // report before the mother's sister.
  FamilyBuilder f;
  int grandpa = f.man("Grandpa");
  int grandma = f.woman("Grandma");
  int father = f.man("Father");
  int uncle = f.man("Uncle");
  f.marry(grandpa, grandma, {father, uncle});
  int opa = f.man("Opa");
  int oma = f.woman("Oma");
  int mother = f.woman("Mother");
  int motheraunt = f.woman("Motheraunt");
  f.marry(opa, oma, {mother, motheraunt});
  int sam = f.man("Sam");
  f.marry(father, mother, {sam});
  ReportHarness h(f);
  // This text matches the listed person only: the index would write "SMITH, Uncle", and the
  // section heading says "Aunts and Uncles".
  KeyOnSeeing screen("Uncle SMITH");
  h.console = &screen;
  EXPECT_EQ(h.run(sam).end, ReportEnd::Aborted);
  std::map<std::string, Placement> found = Placements(ParseTranscript(screen.transcript()));
  // Shows that the key came after the first family had begun; the next check shows that the second
  // family was not entered, though both belong to the same section.
  EXPECT_EQ(found.count("Uncle"), 1u);
  EXPECT_EQ(found.count("Motheraunt"), 0u);
  EXPECT_FALSE(ParseTranscript(screen.transcript()).hasIndexTitle);
}

TEST(ReportRelatives, ReadOnlyDirectoryServesTheWholeReport) {
  ExtendedFamily family;
  ReportHarness h(family.f);
  // Nothing can be created, as on write-protected media or a read-only mount.
  testing_support::FaultFileSystem files;
  files.readOnly = true;
  h.fileSystem = &files;
  ReportOutcome outcome = h.run(family.sam);
  EXPECT_EQ(outcome.end, ReportEnd::Completed) << outcome.message;
  // Sam and his 22 listed relatives, the same people as in the table of the first test.
  EXPECT_EQ(h.parsed().index.size(), 23u);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(files.changes.empty()) << files.changes.front();
}

TEST(ReportRelatives, OutputFileOnReadOnlyMediaStopsWithAMessage) {
  FamilyBuilder f;
  int john = f.man("John");
  int son = f.man("Son");
  f.marry(john, 0, {son});
  ReportHarness h(f);
  testing_support::FaultFileSystem files;
  files.readOnly = true;
  h.fileSystem = &files;
  // The destination is a file this time, so the report does need to create something and cannot go
  // on without it.
  h.settings.destination = report::OutputDestination::File;
  h.settings.outputFileName = h.dir.file("OUT.TXT");
  ReportOutcome outcome = h.run(john);
  EXPECT_EQ(outcome.end, ReportEnd::Failed);
  // The message must name the file and, in the next check, the reason the system gave.
  EXPECT_NE(outcome.message.find(h.dir.file("OUT.TXT")), std::string::npos) << outcome.message;
  EXPECT_NE(outcome.message.find("Read-only file system"), std::string::npos);
  std::vector<std::string> lines = h.screen.transcript();
  ASSERT_FALSE(lines.empty());
  // rfind with position 0 can match at the start only, so this asks whether the last line begins
  // with the text.
  EXPECT_EQ(lines.back().rfind("The report stopped: ", 0), 0u) << lines.back();
  EXPECT_FALSE(h.parsed().hasIndexTitle);
}

TEST(ReportRelatives, LinksAndFifosAtTheOldScratchNamesAreHarmless) {
  // Names the report once wrote in the database directory: whatever is
  // planted there now is neither opened, followed, replaced nor removed.
  ExtendedFamily family;
  ReportHarness h(family.f);
  // Lies outside the database directory, so writing through one of the links would change a file
  // that the directory snapshot might not show.
  testing_support::TempDir elsewhere;
  testing_support::writeBytes(elsewhere.file("precious"), "keep me");
  ASSERT_EQ(symlink(elsewhere.file("precious").c_str(), h.dir.file("CHILDREN.DAT").c_str()), 0);
  ASSERT_EQ(symlink(elsewhere.file("precious").c_str(), h.dir.file("ZR.IDX").c_str()), 0);
  // Opening a FIFO normally blocks until its other end is opened, so a report that opened one of
  // these could hang here instead of finishing.
  ASSERT_EQ(mkfifo(h.dir.file("PARENTS.DAT").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(h.dir.file("AUNTS.DAT").c_str(), 0600), 0);
  auto before = testing_support::directorySnapshot(h.dir.path());
  ReportOutcome outcome = h.run(family.sam);
  EXPECT_EQ(outcome.end, ReportEnd::Completed) << outcome.message;
  EXPECT_EQ(h.parsed().index.size(), 23u);
  // The links and FIFOs are still in place as they were, so none was replaced or removed.
  EXPECT_EQ(testing_support::directorySnapshot(h.dir.path()), before);
  EXPECT_EQ(testing_support::readBytes(elsewhere.file("precious")), "keep me");
}

}  // namespace
}  // namespace report
