#include "cli/list_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "cli/listing_test_support.h"
#include "host/real_file_system.h"
#include "testing/damaged_database.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

// Takes the options by value so that it can fill in the directory without changing the caller's
// copy.
ListingRun list(const std::string& directory, ListCommandOptions options) {
  options.database = directory;
  return runListingCall([&](host::FileSystem& files, std::ostream& out, std::ostream& errors) {
    return runListCommand(options, files, out, errors);
  });
}

std::vector<int> rinsOf(const std::string& out) {
  std::vector<int> rins;
  std::istringstream lines(out);
  // std::stoi skips the leading blanks and stops at the full stop, so "     1.  John" gives 1. A
  // line without a number throws and fails the test.
  for (std::string line; std::getline(lines, line);) rins.push_back(std::stoi(line));
  return rins;
}

TEST(ListCommand, EveryoneButTheDeletedInEachOrder) {
  // The fixture: 1 John MÜLLER 12 JAN 1850, 2 Johann Muller 1852, 3 Anna
  // Müller ABT 1850, 4 Jonathan Smith Jr 1851, 5 deleted, 6 Marie Smithson
  // christened 1848, 7 José García 1850, 8 John Smith 1853.
  ListingFixture fixture;
  struct Case {
    std::string sort;
    std::vector<int> rins;
  };
  const std::vector<Case> cases = {
      {"rin", {1, 2, 3, 4, 6, 7, 8}},
      // The index form's bytes: GARCÍA, MULLER, MüLLER, MÜLLER, SMITH, John
      // before SMITH, Jonathan, before SMITHSON.
      {"name", {7, 2, 3, 1, 8, 4, 6}},
      // A year alone sorts before a full date of the same year; equal
      // dates in RIN order; the christening year stands in.
      {"birth", {6, 3, 7, 1, 4, 2, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort);
    ListCommandOptions options;
    options.sort = c.sort;
    ListingRun run = list(fixture.dir.path(), options);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(rinsOf(run.out), c.rins) << run.out;
  }
  // Default options mean RIN order, so the first line is that of RIN 1.
  ListingRun run = list(fixture.dir.path(), {});
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "     1.  John M\u00DCLLER (1850-)");
}

// Long names by name: about the first 32 bytes of the index form, which
// "LONGSURNAMEXXXXX, Abcdefghijklmn" fills exactly, the order is still that
// of the whole texts, and of the RINs for the same text.
TEST(ListCommand, LongNamesInTheOrderOfTheirWholeText) {
  testing_support::FamilyBuilder f("Longsurnamexxxxx");
  struct Name {
    const char* given1;
    const char* given2;
  };
  const Name names[] = {{"Abcdefghijklmn", "Zed"}, {"Abcdefghijklmn", ""},
                        {"Abcdefghijklmn", "Amos"}, {"Abcdefghijklmn", ""},
                        {"Abcdefghijklmn", "Zed"}, {"Abcdefghijklm", ""}};
  for (const Name& name : names) f.at(f.man(name.given1)).given2 = name.given2;
  testing_support::TempDir dir;
  paf::BuildResult built = paf::buildDatabaseFiles(f.data());
  testing_support::writeDatabaseFiles(built.files, dir.path());
  ListCommandOptions options;
  options.sort = "name";
  ListingRun run = list(dir.path(), options);
  EXPECT_EQ(rinsOf(run.out), (std::vector<int>{6, 2, 4, 3, 1, 5})) << run.out;
}

TEST(ListCommand, PeopleWithNoParents) {
  testing_support::SoundFamily family;
  struct Case {
    const char* name;
    int fathersParents;  // the father's parents' marriage
    bool grandparentsDeleted;
    std::vector<int> rins;
  };
  const std::vector<Case> cases = {
      {"sound", 1, false, {1, 2, 5, 8}},
      {"no parents' marriage", 0, false, {1, 2, 3, 5, 8}},
      {"a marriage beyond the file", 99, false, {1, 2, 3, 5, 8}},
      {"a marriage of deleted parents", 1, true, {3, 4, 5, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    paf::DatabaseFiles files = family.files();
    testing_support::putIndividualWord(files, family.father,
                                       &paf::IndividualRecord::parentsMarriage, c.fathersParents);
    if (c.grandparentsDeleted) {
      for (int rin : {family.grandpa, family.grandma}) {
        testing_support::putIndividualSex(files, rin, 'D');
      }
    }
    testing_support::TempDir dir;
    testing_support::writeDatabaseFiles(files, dir.path());
    ListCommandOptions options;
    options.noParents = true;
    ListingRun run = list(dir.path(), options);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(rinsOf(run.out), c.rins) << run.out;
  }
}

TEST(ListCommand, TheLivingCountedInTheGivenYear) {
  testing_support::FamilyBuilder f;
  int old = f.man("Old", "1900");
  int young = f.woman("Young", "1990");
  int dead = f.man("Dead", "1990", "2010");
  int unknown = f.man("Unknown");
  int child = f.woman("Child", "1995");
  f.marry(unknown, young, {child});
  testing_support::TempDir dir;
  paf::BuildResult built = paf::buildDatabaseFiles(f.data());
  testing_support::writeDatabaseFiles(built.files, dir.path());
  ListCommandOptions options;
  options.onlyLiving = true;
  options.privacy.thisYear = 2026;
  EXPECT_EQ(rinsOf(list(dir.path(), options).out), (std::vector<int>{young, unknown, child}));
  options.noParents = true;
  EXPECT_EQ(rinsOf(list(dir.path(), options).out), (std::vector<int>{young, unknown}));
  options.noParents = false;
  // From 1995 on: Young has left the window, Child (born 1995) has not and
  // keeps her yearless father in it.
  options.privacy.thisYear = 2095;
  EXPECT_EQ(rinsOf(list(dir.path(), options).out), (std::vector<int>{unknown, child}));
  (void)old;
  (void)dead;
}

// --living shows the living as every other command does; the filter is
// --only-living, and the orders are those of what is shown.
TEST(ListCommand, TheLivingShownAsPrivacySays) {
  testing_support::FamilyBuilder f;
  int old = f.man("Zeb", "1900", "1970");
  int young = f.woman("Amy", "1990");
  int child = f.woman("Cora", "1950");
  f.marry(old, young, {child});
  testing_support::TempDir dir;
  paf::BuildResult built = paf::buildDatabaseFiles(f.data());
  testing_support::writeDatabaseFiles(built.files, dir.path());
  struct Case {
    paf::LivingMode mode;
    bool onlyLiving;
    std::string sort;
    std::string out;
  };
  const Case cases[] = {
      {paf::LivingMode::Show, false, "birth",
       "     1.  Zeb SMITH (1900-1970)\n     3.  Cora SMITH (1950-)\n     2.  Amy SMITH (1990-)\n"},
      // Hidden: no name, no years, and so no place in the order by birth.
      {paf::LivingMode::Hide, false, "birth",
       "     1.  Zeb SMITH (1900-1970)\n     2.  Living\n     3.  Living\n"},
      {paf::LivingMode::Hide, true, "rin", "     2.  Living\n     3.  Living\n"},
      {paf::LivingMode::Initials, true, "name", "     2.  A. SMITH\n     3.  C. SMITH\n"},
  };
  for (const Case& c : cases) {
    ListCommandOptions options;
    options.privacy.mode = c.mode;
    options.privacy.thisYear = 2026;
    options.onlyLiving = c.onlyLiving;
    options.sort = c.sort;
    ListingRun run = list(dir.path(), options);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out, c.out) << c.sort;
  }
}

TEST(ListCommand, JsonHoldsEachPersonAsTheReportShowsOne) {
  ListingFixture fixture;
  ListCommandOptions options;
  options.json = true;
  options.sort = "name";
  ListingRun run = list(fixture.dir.path(), options);
  ASSERT_EQ(run.status, 0) << run.errors;
  // This kind of JSON object sorts its keys, so `document` can vouch for values but not for their
  // order. The order is checked on the raw text, up to the first closing brace, which ends the
  // first person.
  nlohmann::json document = nlohmann::json::parse(run.out);
  ASSERT_EQ(document["people"].size(), 7u);
  // Names in UTF-8, keys in the report's order.
  EXPECT_EQ(run.out.substr(0, run.out.find('}') + 1),
            "{\"people\":[{\"rin\":7,\"surname\":\"Garc\u00eda\",\"given\":[\"Jos\u00e9\"],"
            "\"title\":\"\",\"years\":\"1850-\"}");
  // By name the RINs run 7, 2, 3, 1, 8, 4, 6, so index 5 is RIN 4, Jonathan Smith Jr.
  EXPECT_EQ(document["people"][5]["title"], "Jr");
}

TEST(ListCommand, NobodyBadSortAndNoDatabase) {
  ListingFixture fixture;
  ListCommandOptions options;
  options.onlyLiving = true;
  options.privacy.thisYear = 2026;
  ListingRun nobody = list(fixture.dir.path(), options);
  EXPECT_EQ(nobody.status, 1);
  EXPECT_EQ(nobody.out, "");
  EXPECT_EQ(nobody.errors, "kinfolio: nobody found\n");

  options = {};
  options.json = true;
  options.onlyLiving = true;
  options.privacy.thisYear = 2026;
  ListingRun emptyJson = list(fixture.dir.path(), options);
  EXPECT_EQ(emptyJson.status, 1);
  EXPECT_EQ(emptyJson.out, "{\"people\":[]}\n");

  options = {};
  options.sort = "age";
  ListingRun badSort = list(fixture.dir.path(), options);
  EXPECT_EQ(badSort.status, 2);
  EXPECT_NE(badSort.errors.find("--sort"), std::string::npos);

  ListingRun missing = list(fixture.dir.file("nowhere"), {});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
}

}  // namespace
}  // namespace cli
