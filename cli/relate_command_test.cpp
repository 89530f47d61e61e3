#include "cli/relate_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "cli/exit_status.h"
#include "console/line_console.h"
#include "gedcom/database_import.h"
#include "host/real_file_system.h"
#include "inputs/database_opening.h"
#include "paf/database_writer.h"
#include "relate/relationship_finder.h"
#include "testing/family_builder.h"
#include "testing/run_program.h"
#include "testing/temp_dir.h"
#include "testing/way_enumeration.h"

namespace cli {
namespace {

using testing_support::FamilyBuilder;
using testing_support::TempDir;

// A family written to a temporary database directory: grandparents, their
// two sons and a grandson, the grandfather's second wife and their daughter,
// and the wife of the elder son, who had a son by Carl before; Carl had a
// daughter by Olive too.
class RelateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FamilyBuilder f("Reed");
    int grandpa = f.man("Abel", "1800", "1870");
    int grandma = f.woman("Ruth", "1805");
    int john = f.man("John", "1830");
    int paul = f.man("Paul", "1832");
    int wife = f.woman("Jane");
    int tom = f.man("Tom", "1860");
    int second = f.woman("Mary");
    int half = f.woman("Lucy", "1850");
    int stranger = f.man("Ned");
    int carl = f.man("Carl");
    int kit = f.man("Kit");
    int olive = f.woman("Olive");
    int pip = f.woman("Pip");
    f.marry(grandpa, grandma, {john, paul});
    f.at(wife).marriageOrder = {4, 2};
    f.marry(john, wife, {tom});
    f.marry(grandpa, second, {half});
    f.marry(carl, wife, {kit});
    f.at(carl).marriageOrder = {4, 5};
    f.marry(carl, olive, {pip});
    (void)stranger;
    ASSERT_TRUE(paf::writeDatabase(files, dir.path(), f.data()).status.ok);
  }

  int relate(const std::string& first, const std::string& second, const std::string& svg = "") {
    out.str("");
    errors.str("");
    console::LineConsole screen(out);
    RelateCommandOptions options;
    options.database = dir.path();
    options.first = first;
    options.second = second;
    options.svgFile = svg;
    return runRelateCommand(options, files, screen, errors);
  }

  TempDir dir;
  host::RealFileSystem files;
  std::ostringstream out;
  std::ostringstream errors;
};

TEST_F(RelateFixture, NephewWithCommonAncestorsAndPath) {
  ASSERT_EQ(relate("4", "6"), kExitOk);
  EXPECT_EQ(out.str(),
            "How 6 is related to 4:\n"
            "     6.  Tom REED (1860-)\n"
            "     4.  Paul REED (1832-)\n"
            "\n"
            "Nieces and Nephews - n: nephew\n"
            "  Up from 4:\n"
            "       4.  Paul REED (1832-)\n"
            "  Common ancestors:\n"
            "       1.  Abel REED (1800-1870)\n"
            "       2.  Ruth REED (1805-)\n"
            "  Down to 6:\n"
            "       3.  John REED (1830-)\n"
            "       6.  Tom REED (1860-)\n"
            "\n"
            "Coefficient of relationship 1/4 (0.25): they are expected to share 25% of their "
            "DNA.\n");
  EXPECT_EQ(errors.str(), "");
}

TEST_F(RelateFixture, HalfSiblingIsMarkedAndNotInTheReport) {
  ASSERT_EQ(relate("3", "8"), kExitOk);
  EXPECT_NE(out.str().find("Not in the report: the report of 3 does not list 8.\n"
                           "\n"
                           "Siblings (half) - hs: half-sister\n"
                           "  Up from 3:\n"
                           "       3.  John REED (1830-)\n"
                           "  Common ancestor:\n"
                           "       1.  Abel REED (1800-1870)\n"
                           "  Down to 8:\n"
                           "       8.  Lucy REED (1850-)\n"),
            std::string::npos)
      << out.str();
}

TEST_F(RelateFixture, MarriageLinksAndStrangers) {
  ASSERT_EQ(relate("4", "5"), kExitOk);
  EXPECT_NE(out.str().find("Not related by blood; linked through one marriage:\n"
                           "5 is a spouse of 3 (Spouses of Siblings - sp: sister-in-law).\n"
                           "How 3 is related to 4:\n\nSiblings - b: brother\n"),
            std::string::npos)
      << out.str();
  ASSERT_EQ(relate("5", "8"), kExitOk);
  EXPECT_NE(
      out.str().find(
          "5 is a spouse of 3, to whom 8 is related as:\n\nSiblings (half) - hs: half-sister\n"),
      std::string::npos)
      << out.str();
  ASSERT_EQ(relate("3", "5"), kExitOk);
  EXPECT_NE(out.str().find("5 is a spouse of 3 (Spouses - sp: wife), by marriage 2.\n"),
            std::string::npos)
      << out.str();
  ASSERT_EQ(relate("3", "9"), kExitOk);
  EXPECT_NE(out.str().find("Not related by blood, nor linked through one marriage.\n"),
            std::string::npos);
  ASSERT_EQ(relate("3", "3"), kExitOk);
  EXPECT_NE(out.str().find("They are the same person.\n"), std::string::npos);
}

// People not related by blood but by marriage, as the report's in-law and
// step sections and the spouses listed after them name them.
TEST_F(RelateFixture, InLawsAndStepRelatives) {
  struct Case {
    const char* first;
    const char* second;
    const char* expected;
  } cases[] = {
      {"5", "4",
       "Not related by blood; linked through one marriage:\n"
       "Brothers- and Sisters-in-law - bil: brother-in-law, a brother of a spouse of 5\n"
       "  Through:\n"
       "       3.  John REED (1830-)\n"},
      {"5", "2",
       "Parents-in-law - mil: mother-in-law, the mother of a spouse of 5\n"
       "  Through:\n"
       "       3.  John REED (1830-)\n"},
      {"5", "7", "Spouses of Parents-in-law - sp: wife, a wife of 1, a father-in-law of 5\n"},
      {"3", "11", "Stepchildren - stc: stepson, a son of a spouse of 3 by another marriage\n"},
      {"6", "10",
       "Not related by blood; linked by marriage in 2 ways, first as the report of 6 with "
       "in-laws and step-relatives lists 10:\n"
       "Step-parents - stf: stepfather, a husband of a parent of 6, not a parent\n"
       "  Through:\n"
       "       5.  Jane REED\n"},
      {"6", "10", "\n10 is a spouse of 5 (Spouses of Parents - sp: stepfather).\n"},
      {"6", "13",
       "Step-siblings - sts: stepsister, a daughter of a step-parent of 6 by a marriage with "
       "someone not a parent\n"
       "  Through:\n"
       "       5.  Jane REED\n"
       "      10.  Carl REED\n"},
      {"6", "12", "Spouses of Step-parents - sp: wife, a wife of 10, a stepfather of 6\n"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(relate(c.first, c.second), kExitOk);
    EXPECT_NE(out.str().find(c.expected), std::string::npos) << c.first << " " << c.second << ":\n"
                                                             << out.str();
  }
}

// Dad and Mum's marriage recorded twice, Me a child of the first record and
// Sis of the second: the report of Me lists no sister (the same couple
// twice is no second marriage), but relate finds her a half-sister. Bob,
// the brother of Me's wife, married Sis.
TEST_F(RelateFixture, TheWayTheReportListsAPersonByComesFirst) {
  FamilyBuilder f("Ward");
  int dad = f.man("Dan");
  int mum = f.woman("Meg");
  int me = f.man("Max");
  int sis = f.woman("Sue");
  int wifesFather = f.man("Will");
  int wife = f.woman("Wendy");
  int bob = f.man("Bob");
  f.marry(dad, mum, {me});
  f.marry(dad, mum, {sis});
  f.marry(wifesFather, 0, {wife, bob});
  f.marry(me, wife, {});
  f.marry(bob, sis, {});
  TempDir other;
  ASSERT_TRUE(paf::writeDatabase(files, other.path(), f.data()).status.ok);
  console::LineConsole screen(out);
  RelateCommandOptions options;
  options.database = other.path();
  options.first = std::to_string(me);
  options.second = std::to_string(bob);
  ASSERT_EQ(runRelateCommand(options, files, screen, errors), kExitOk) << errors.str();
  std::string text = out.str();
  std::size_t inLaw = text.find("Brothers- and Sisters-in-law - bil: brother-in-law");
  std::size_t spouse =
      text.find("7 is a spouse of 4 (Spouses of Siblings - sp: husband of a half-sister)");
  EXPECT_NE(text.find("linked by marriage in 2 ways, first as the report of 3 with in-laws and "
                      "step-relatives lists 7:"),
            std::string::npos)
      << text;
  ASSERT_NE(inLaw, std::string::npos) << text;
  ASSERT_NE(spouse, std::string::npos) << text;
  EXPECT_LT(inLaw, spouse) << text;
}

// Removed cousins a generation above and below, and a section the text
// report spells its own way: relate names them as the outputs beyond the
// report do.
TEST(RelateTitles, SpelledAndRemovedCousinsToldApart) {
  FamilyBuilder f("Ash");
  int top = f.man("Top");
  int left = f.man("Left");
  int right = f.man("Right");
  f.marry(top, 0, {left, right});
  int leftChild = f.man("LeftChild");
  f.marry(left, 0, {leftChild});
  int rightChild = f.man("RightChild");
  f.marry(right, 0, {rightChild});
  int grandchild = f.man("Grandchild");
  f.marry(rightChild, 0, {grandchild});
  int line = top;
  for (int g = 1; g <= 12; ++g) {
    int parent = f.man("Up" + std::to_string(g));
    f.marry(parent, 0, {line});
    line = parent;
  }
  TempDir dir;
  host::RealFileSystem files;
  ASSERT_TRUE(paf::writeDatabase(files, dir.path(), f.data()).status.ok);
  struct Case {
    int first, second;
    const char* title;
  } cases[] = {
      {grandchild, leftChild,
       "First Cousins Once Removed (older generation) - 1c1r: first cousin once removed\n"},
      {leftChild, grandchild,
       "First Cousins Once Removed (younger generation) - 1c1r: first cousin once removed\n"},
      {leftChild, line, "Twelfth Great GrandParents - 12ggf: 12th great-grandfather\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    std::ostringstream errors;
    console::LineConsole screen(out);
    RelateCommandOptions options;
    options.database = dir.path();
    options.first = std::to_string(c.first);
    options.second = std::to_string(c.second);
    ASSERT_EQ(runRelateCommand(options, files, screen, errors), kExitOk) << errors.str();
    EXPECT_NE(out.str().find(c.title), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("Twelvth"), std::string::npos) << out.str();
  }
}

TEST_F(RelateFixture, BadRinsAndDatabases) {
  struct Case {
    const char* first;
    const char* second;
    int status;
    const char* message;
  } cases[] = {
      {"3", "14", kExitSomeFailed,
       "kinfolio: RIN 14 is not in the database (RINs must be between 1 and 13)\n"},
      {"0", "3", kExitSomeFailed,
       "kinfolio: RIN 0 is not in the database (RINs must be between 1 and 13)\n"},
      {"x3", "3", kExitSomeFailed, "kinfolio: 'x3' is not a RIN\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(relate(c.first, c.second), c.status) << c.first << " " << c.second;
    EXPECT_EQ(errors.str(), c.message);
    EXPECT_EQ(out.str(), "");
  }
  console::LineConsole screen(out);
  RelateCommandOptions options;
  options.database = dir.file("NONE");
  options.first = "1";
  options.second = "2";
  EXPECT_EQ(runRelateCommand(options, files, screen, errors), kExitUsage);
  EXPECT_NE(errors.str().find("does not exist"), std::string::npos) << errors.str();
}

TEST_F(RelateFixture, PictureIsWrittenAsANewFileOnly) {
  std::string picture = dir.file("nephew.svg");
  ASSERT_EQ(relate("4", "6", picture), kExitOk) << errors.str();
  EXPECT_EQ(out.str(), "");
  std::string svg;
  ASSERT_TRUE(files.readFile(picture, svg).ok);
  EXPECT_TRUE(svg.starts_with("<?xml")) << svg;
  EXPECT_NE(svg.find("Tom REED is the nephew of Paul REED."), std::string::npos) << svg;

  // A file there already, or one the database consists of, is left alone.
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {picture, picture + " already exists; it is not overwritten"},
      {dir.file("NAME2.DAT"), "is the same file as"},
  };
  for (const Case& c : cases) {
    std::string before;
    ASSERT_TRUE(files.readFile(c.path, before).ok) << c.path;
    EXPECT_EQ(relate("4", "6", c.path), kExitUsage) << c.path;
    EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
    std::string after;
    ASSERT_TRUE(files.readFile(c.path, after).ok);
    EXPECT_EQ(after, before) << c.path;
  }

  // A directory that is not there: nothing could be created.
  EXPECT_EQ(relate("4", "6", dir.file("missing/picture.svg")), kExitUsage);
  EXPECT_NE(errors.str(), "");
}

// Each way a marriage links two people is drawn as a panel: the line of
// descent it goes through, with the marriages that join it to the two above
// the words; a way that draws the same as an earlier one is drawn once.
// Each way the text names is drawn, with its title and words as the text
// gives them, the person asked about among the boxes (and the first person
// where a marriage of theirs is the way), a spouse joined by a marriage
// line.
TEST_F(RelateFixture, PictureDrawsEachWayAMarriageLinksThePair) {
  struct Case {
    const char* first;
    const char* second;
    std::vector<std::string> expected;
  } cases[] = {
      // Step-sister: the step-parent's line to her, the step-parent married
      // to a parent.
      {"6",
       "13",
       {"Step-siblings - sts",
        "10 is a spouse of 5, a parent of 6:", "Pip REED is the stepsister of Tom REED."}},
      // Wife of a step-parent: the line to the parent he married, he and his
      // wife beside it.
      {"6",
       "12",
       {"Spouses of Step-parents - sp", "10 is a spouse of 5, and 12 is a spouse of 10:",
        "Olive REED is a wife of Carl REED, the stepfather of Tom REED.", "RIN 6<"}},
      // Stepson: the spouse's line to him, the spouse married to 3.
      {"3",
       "11",
       {"Stepchildren - stc", "3 is a spouse of 5:", "Kit REED is the stepson of John REED.",
        "RIN 3<"}},
      // Step-father, also the husband of a parent: both ways the text names.
      {"6",
       "10",
       {"1 of 2: Step-parents - stf", "2 of 2: Spouses of Parents - sp",
        "Carl REED is the stepfather of Tom REED.", "RIN 6<"}},
      // Mother-in-law: the spouse's mother, not "Parents - m".
      {"5",
       "2",
       {"Parents-in-law - mil", "Ruth REED is the mother-in-law of Jane REED.", "RIN 5<"}},
  };
  for (const Case& c : cases) {
    std::string picture = dir.file(std::string(c.first) + "-" + c.second + ".svg");
    ASSERT_EQ(relate(c.first, c.second, picture), kExitOk) << errors.str();
    std::string svg;
    ASSERT_TRUE(files.readFile(picture, svg).ok);
    std::vector<std::string> parts = c.expected;
    parts.push_back(std::string("RIN ") + c.second + "<");
    parts.push_back("class=\"line marriage\"");
    for (const std::string& part : parts) {
      EXPECT_NE(svg.find(part), std::string::npos)
          << c.first << " " << c.second << ": " << part << "\n"
          << svg;
    }
    EXPECT_EQ(svg.find("nor linked through one marriage"), std::string::npos) << svg;
  }
}

// First cousins who married: the marriage comes first in the text, then the
// blood way; the JSON holds both and the coefficient, to standard output or
// to a new file.
class MarriedCousins : public ::testing::Test {
 protected:
  void SetUp() override {
    FamilyBuilder f("Moss");
    int grandpa = f.man("Amos", "1790");
    int grandma = f.woman("Bea", "1795");
    int son = f.man("Cal", "1820");
    int daughter = f.woman("Dora", "1822");
    int sonWife = f.woman("Eve");
    int daughterHusband = f.man("Fred");
    groom = f.man("Gil", "1850");
    bride = f.woman("Hope", "1852");
    f.marry(grandpa, grandma, {son, daughter});
    f.marry(son, sonWife, {groom});
    f.marry(daughterHusband, daughter, {bride});
    wedding = f.marry(groom, bride, {});
    ASSERT_TRUE(paf::writeDatabase(files, dir.path(), f.data()).status.ok);
  }

  int relate(std::int32_t first, std::int32_t second, bool json, const std::string& file) {
    out.str("");
    errors.str("");
    console::LineConsole screen(out);
    RelateCommandOptions options;
    options.database = dir.path();
    options.first = std::to_string(first);
    options.second = std::to_string(second);
    options.json = json;
    options.outputFile = file;
    return runRelateCommand(options, files, screen, errors);
  }

  TempDir dir;
  host::RealFileSystem files;
  std::ostringstream out;
  std::ostringstream errors;
  int groom = 0;
  int bride = 0;
  int wedding = 0;
};

TEST_F(MarriedCousins, TheMarriageIsNamedBeforeTheBloodWays) {
  ASSERT_EQ(relate(bride, groom, false, ""), kExitOk);
  std::string text = out.str();
  std::string spouse = std::to_string(groom) + " is a spouse of " + std::to_string(bride) +
                       " (Spouses - sp: husband), by marriage " + std::to_string(wedding) + ".\n";
  size_t married = text.find(spouse);
  size_t cousins = text.find("First Cousins - 1c: first cousin\n");
  ASSERT_NE(married, std::string::npos) << text;
  ASSERT_NE(cousins, std::string::npos) << text;
  EXPECT_LT(married, cousins);
  EXPECT_NE(text.find("Coefficient of relationship 1/8 (0.125)"), std::string::npos) << text;

  // The picture says both under its heading.
  RelateCommandOptions options;
  options.database = dir.path();
  options.first = std::to_string(bride);
  options.second = std::to_string(groom);
  options.svgFile = dir.path() + "/ways.svg";
  console::LineConsole screen(out);
  ASSERT_EQ(runRelateCommand(options, files, screen, errors), kExitOk) << errors.str();
  std::string svg;
  ASSERT_TRUE(files.readFile(options.svgFile, svg).ok);
  EXPECT_NE(svg.find("<text class=\"summary\" x=\"16\" y=\"60\" text-anchor=\"start\">" +
                     std::to_string(groom) + " is a spouse of " + std::to_string(bride) +
                     ", by marriage " + std::to_string(wedding) +
                     ". Coefficient of relationship 1/8 (0.125): they are expected to share "
                     "12.5% of their DNA.</text>"),
            std::string::npos)
      << svg;
}

TEST_F(MarriedCousins, JsonHoldsTheMarriageEachWayAndTheCoefficient) {
  std::string file = dir.path() + "/ways.json";
  ASSERT_EQ(relate(groom, bride, true, file), kExitOk) << errors.str();
  EXPECT_EQ(out.str(), "");  // no lines printed
  std::string bytes;
  ASSERT_TRUE(files.readFile(file, bytes).ok);
  nlohmann::json document = nlohmann::json::parse(bytes);
  EXPECT_EQ(document["first"]["rin"], groom);
  EXPECT_EQ(document["second"]["rin"], bride);
  EXPECT_EQ(document["spouse"]["marriage"], wedding);
  EXPECT_EQ(document["spouse"]["words"], "wife");
  ASSERT_EQ(document["ways"].size(), 1u);
  const nlohmann::json& way = document["ways"][0];
  EXPECT_EQ(way["code"], "1c");
  EXPECT_EQ(way["words"], "first cousin");
  EXPECT_EQ(way["up"], 2);
  EXPECT_EQ(way["down"], 2);
  EXPECT_EQ(way["half"], false);
  EXPECT_EQ(way["reported"], true);
  ASSERT_EQ(way["ancestors"].size(), 2u);
  EXPECT_EQ(way["ancestors"][0]["rin"], 1);
  EXPECT_EQ(way["ancestors"][1]["rin"], 2);
  ASSERT_EQ(way["up_path"].size(), 2u);
  EXPECT_EQ(way["up_path"][0]["rin"], groom);
  EXPECT_EQ(way["up_path"][1]["given"][0], "Cal");
  ASSERT_EQ(way["down_path"].size(), 2u);
  EXPECT_EQ(way["down_path"][1]["rin"], bride);
  EXPECT_EQ(document["coefficient"]["fraction"], "1/8");
  EXPECT_EQ(document["coefficient"]["complete"], true);
  EXPECT_DOUBLE_EQ(document["dna_share"].get<double>(), 0.125);
  EXPECT_TRUE(document["searched_whole"]["up"].is_null());
  EXPECT_TRUE(document["searched_whole"]["cut_at"].is_null());

  // The file is new: one that is there is never replaced.
  ASSERT_EQ(relate(bride, groom, true, file), kExitUsage);
  EXPECT_NE(errors.str(), "");
  std::string after;
  ASSERT_TRUE(files.readFile(file, after).ok);
  EXPECT_EQ(after, bytes);

  // To standard output, as a process; -o alone is refused.
  testing_support::ProgramRun run = testing_support::runProgram(
      KINFOLIO_PROGRAM,
      {"relate", dir.path(), std::to_string(bride), std::to_string(groom), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  nlohmann::json printed = nlohmann::json::parse(run.out);
  EXPECT_EQ(printed["ways"][0]["words"], "first cousin");
  EXPECT_EQ(printed["spouse"]["words"], "husband");
  run = testing_support::runProgram(
      KINFOLIO_PROGRAM, {"relate", dir.path(), "1", "2", "-o", dir.path() + "/alone.json"});
  EXPECT_EQ(run.status, 2);
  EXPECT_FALSE(files.fileExists(dir.path() + "/alone.json"));
}

// Two people married to each other and not related by blood: the JSON
// names the marriage among the ways by marriage.
TEST_F(MarriedCousins, JsonOfSpousesNotRelatedByBloodListsTheWaysByMarriage) {
  std::string file = dir.path() + "/spouses.json";
  ASSERT_EQ(relate(1, 2, true, file), kExitOk) << errors.str();
  std::string bytes;
  ASSERT_TRUE(files.readFile(file, bytes).ok);
  nlohmann::json document = nlohmann::json::parse(bytes);
  EXPECT_TRUE(document["ways"].empty());
  EXPECT_EQ(document["spouse"]["marriage"], 1);
  ASSERT_FALSE(document["by_marriage"].empty());
  EXPECT_EQ(document["by_marriage"][0]["kind"], "spouse");
  EXPECT_EQ(document["by_marriage"][0]["words"], "wife");
  EXPECT_EQ(document["coefficient"]["fraction"], "0");

  // Eve, the wife of Dora's brother, as the text words her.
  std::string inLawFile = dir.path() + "/in-law.json";
  ASSERT_EQ(relate(4, 5, true, inLawFile), kExitOk) << errors.str();
  ASSERT_TRUE(files.readFile(inLawFile, bytes).ok);
  nlohmann::json inLaw = nlohmann::json::parse(bytes);
  ASSERT_FALSE(inLaw["by_marriage"].empty()) << bytes;
  EXPECT_EQ(inLaw["by_marriage"][0]["kind"], "spouse_of_relative");
  EXPECT_EQ(inLaw["by_marriage"][0]["words"], "sister-in-law");
}

// Two sibling ladders from the children of one couple, four rungs each: a
// person at the foot of each is related to the other in 256 ways through
// the couple, more than relate lists. It lists those of the first line to
// each ancestor and says so, and the coefficient is a lower bound.
TEST(RelateWays, AListTooLongSaysWhereItWasCut) {
  FamilyBuilder f("Rung");
  int founder = f.man("Founder");
  int founderWife = f.woman("Founderwife");
  std::vector<int> top = {f.man("Ason"), f.woman("Adaughter"), f.man("Bson"), f.woman("Bdaughter")};
  f.marry(founder, founderWife, top);
  std::vector<int> ends;
  for (size_t side = 0; side < 2; ++side) {
    int husband = top[2 * side];
    int wife = top[2 * side + 1];
    for (int g = 1; g <= 4; ++g) {
      int son = f.man("Son" + std::to_string(g));
      int daughter = f.woman("Daughter" + std::to_string(g));
      f.marry(husband, wife, {son, daughter});
      husband = son;
      wife = daughter;
    }
    ends.push_back(husband);
  }
  TempDir dir;
  host::RealFileSystem files;
  ASSERT_TRUE(paf::writeDatabase(files, dir.path(), f.data()).status.ok);
  std::ostringstream out;
  std::ostringstream errors;
  console::LineConsole screen(out);
  RelateCommandOptions options;
  options.database = dir.path();
  options.first = std::to_string(ends[0]);
  options.second = std::to_string(ends[1]);
  ASSERT_EQ(runRelateCommand(options, files, screen, errors), kExitOk);
  std::string text = out.str();
  EXPECT_NE(text.find("\nThey are related in more ways of 10 generations up and down than a list "
                      "holds; those listed follow one line to each ancestor.\n"
                      "Coefficient of relationship at least "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Fourth Cousins - 4c: fourth cousin\n"), std::string::npos) << text;
}

// The `count` people nearest `start` by parent and child steps, `start`
// first, breadth first, parents before children.
std::vector<std::int32_t> NearestByParentAndChildSteps(const paf::Database& db, std::int32_t start,
                                                       size_t count) {
  std::int32_t people = paf::usableIndividualCount(db);
  std::vector<std::vector<std::int32_t>> neighbours(static_cast<size_t>(people) + 1);
  for (std::int32_t child = 1; child <= people; ++child) {
    paf::IndividualRecord record;
    paf::readIndividual(db, child, record);
    if (record.parentsMarriage < 1 || record.parentsMarriage > paf::usableMarriageCount(db)) {
      continue;
    }
    paf::MarriageRecord marriage;
    paf::readMarriage(db, record.parentsMarriage, marriage);
    for (std::int32_t parent : {std::int32_t{marriage.husband}, std::int32_t{marriage.wife}}) {
      if (parent < 1 || parent > people) continue;
      neighbours[static_cast<size_t>(child)].push_back(parent);
      neighbours[static_cast<size_t>(parent)].push_back(child);
    }
  }
  std::vector<std::int32_t> order = {start};
  std::vector<bool> seen(static_cast<size_t>(people) + 1);
  seen[static_cast<size_t>(start)] = true;
  for (size_t i = 0; i < order.size() && order.size() < count; ++i) {
    for (std::int32_t next : neighbours[static_cast<size_t>(order[i])]) {
      if (seen[static_cast<size_t>(next)] || order.size() == count) continue;
      seen[static_cast<size_t>(next)] = true;
      order.push_back(next);
    }
  }
  return order;
}

// A published royal tree with heavy pedigree collapse, imported in file
// order: between each two of the 30 people nearest its first person, relate
// finds every way a search of every path of up to ten generations finds.
TEST(RelateWays, EveryWayInARoyalTreeAsASearchOfEveryPathFindsThem) {
  std::string gedcom = std::string(KINFOLIO_GEDCOM_CORPUS) + "/royal92.ged";
  if (!std::filesystem::exists(gedcom)) GTEST_SKIP() << gedcom << " is not there";
  TempDir dir;
  host::RealFileSystem files;
  std::string db = dir.path() + "/royal";
  gedcom::DatabaseImport imported = gedcom::importIntoDirectory(files, gedcom, db);
  ASSERT_TRUE(imported.status.ok) << imported.status.message;
  inputs::OpenedDatabase opened = inputs::openDatabaseDirectory(files, db);
  ASSERT_EQ(opened.failure, inputs::OpenFailure::None);
  std::vector<std::int32_t> people = NearestByParentAndChildSteps(opened.database, 1, 30);
  ASSERT_EQ(people.size(), 30u);
  constexpr int kGenerations = 10;
  int pairs = 0;
  int differing = 0;
  int ways = 0;
  int cut = 0;
  for (std::int32_t a : people) {
    for (std::int32_t b : people) {
      if (a == b) continue;
      ++pairs;
      relate::FoundWays found = relate::FindWays(opened.database, a, b);
      for (int limit : {found.upLimit, found.downLimit}) {
        ASSERT_TRUE(limit < 0 || limit >= kGenerations) << a << " -> " << b;
      }
      // A list cut short holds every way of fewer generations up plus down.
      auto kept = [&](int up, int down) {
        return up <= kGenerations && down <= kGenerations &&
               (found.cutAt < 0 || up + down < found.cutAt);
      };
      if (found.cutAt >= 0) ++cut;
      std::vector<testing_support::EnumeratedWay> listed;
      for (const relate::Relationship& r : found.ways) {
        if (kept(r.up, r.down)) {
          listed.push_back({r.up, r.down, r.half, r.ancestors, r.upPath, r.downPath});
        }
      }
      std::sort(listed.begin(), listed.end());
      std::vector<testing_support::EnumeratedWay> expected =
          testing_support::EnumerateWays(opened.database, a, b, kGenerations);
      ways += static_cast<int>(expected.size());
      std::erase_if(expected, [&](const auto& w) { return !kept(w.up, w.down); });
      if (listed != expected) {
        ++differing;
        ADD_FAILURE() << a << " -> " << b << ": " << listed.size() << " ways of up to "
                      << kGenerations << " generations, the search of every path finds "
                      << expected.size();
      }
    }
  }
  EXPECT_EQ(pairs, 870);
  EXPECT_EQ(differing, 0);
  std::cout << "royal92: " << differing << " of " << pairs << " pairs differ; " << ways
            << " ways of up to " << kGenerations << " generations; " << cut
            << " pairs' lists cut short\n";
}

}  // namespace
}  // namespace cli
