#include "cli/check_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "cli/listing_test_support.h"
#include "testing/damaged_database.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

ListingRun check(const std::string& directory, bool json = false,
                 CheckCommandOptions options = {}) {
  options.database = directory;
  options.json = json;
  return runListingCall([&](host::FileSystem& files, std::ostream& out, std::ostream& errors) {
    return runCheckCommand(options, files, out, errors);
  });
}

// The sound family with its half-child's record cut loose from its
// parents' marriage and its aunt's own marriage out of range.
std::string damagedDatabase(testing_support::TempDir& dir) {
  testing_support::SoundFamily family;
  paf::DatabaseFiles files = family.files();
  testing_support::putMarriageWord(files, family.secondMarriage, &paf::MarriageRecord::firstChild,
                                   0);
  testing_support::putIndividualWord(files, family.aunt, &paf::IndividualRecord::ownMarriage, 40);
  testing_support::putIndividualWord(files, family.child, &paf::IndividualRecord::ownMarriage, -2);
  testing_support::writeDatabaseFiles(files, dir.path());
  return dir.path();
}

TEST(CheckCommand, SoundDatabaseSaysSoAndEndsWithZero) {
  testing_support::TempDir dir;
  testing_support::SoundFamily family;
  testing_support::writeDatabaseFiles(family.files(), dir.path());
  ListingRun run = check(dir.path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out, "Nothing wrong found in 9 individuals, 3 marriages and 10 names.\n");
}

TEST(CheckCommand, DamageGroupedAndCounted) {
  testing_support::TempDir dir;
  ListingRun run = check(damagedDatabase(dir));
  EXPECT_EQ(run.status, 1) << run.errors;
  // Within a kind the lines follow the record numbers, and the closing line adds up the groups: 2
  // + 1 = 3 problems of 2 kinds.
  EXPECT_EQ(run.out,
            "Links out of range: 2\n"
            "  individual 4: own marriage 40 (marriages are 1 to 3)\n"
            "  individual 6: own marriage -2 (marriages are 1 to 3)\n"
            "\n"
            "Children their parents' marriage does not list: 1\n"
            "  individual 9: parents' marriage 3 does not list this child\n"
            "\n"
            "3 problems of 2 kinds in 9 individuals, 3 marriages and 10 names.\n");
}

TEST(CheckCommand, JsonCountsEachKindAndListsEveryProblem) {
  testing_support::TempDir dir;
  ListingRun run = check(damagedDatabase(dir), true);
  EXPECT_EQ(run.status, 1) << run.errors;
  // Parsed into the plain json type, which sorts keys by name. That is why the expected strings
  // have "child-not-listed" before "link-out-of-range", and "detail" first, though the command
  // writes them in another order.
  nlohmann::json document = nlohmann::json::parse(run.out);
  EXPECT_EQ(document["individuals"], 9);
  EXPECT_EQ(document["counts"].dump(), R"({"child-not-listed":1,"link-out-of-range":2})");
  // An ASSERT, since the index 2 below is only valid with three problems.
  ASSERT_EQ(document["problems"].size(), 3u);
  EXPECT_EQ(document["problems"][2].dump(),
            R"({"detail":"parents' marriage 3 does not list this child","kind":"child-not-listed",)"
            R"("number":9,"record":"individual 9"})");
}

TEST(CheckCommand, DoubtfulFactsFollowUnderTheirOwnHeadingsAndLeaveTheStatusAlone) {
  // Sound files with a mother of 15 and a great age at death, checked in
  // 2027 with the limits given.
  testing_support::TempDir dir;
  testing_support::FamilyBuilder f;
  int father = f.man("Adam", "1800", "1895");
  int mother = f.woman("Eve", "1810", "1860");
  f.marry(father, mother, {f.man("Cain", "1825", "1880")});
  paf::BuildResult built = paf::buildDatabaseFiles(f.data());
  ASSERT_TRUE(built.status.ok);
  testing_support::writeDatabaseFiles(built.files, dir.path());
  CheckCommandOptions options;
  options.limits.thisYear = 2027;
  options.limits.minMotherAge = 16;
  ListingRun run = check(dir.path(), false, options);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out,
            "Nothing wrong found in 3 individuals, 1 marriage and 4 names.\n"
            "\n"
            "Age at death over 90: 1\n"
            "  individual 1: Adam SMITH: dies at 95\n"
            "\n"
            "Mother under 16 at a child's birth: 1\n"
            "  individual 2: Eve SMITH: 15 at the birth of 3 Cain SMITH\n"
            "\n"
            "2 doubtful facts of 2 kinds.\n");
  nlohmann::json document = nlohmann::json::parse(check(dir.path(), true, options).out);
  EXPECT_EQ(document["problems"].size(), 0u);
  EXPECT_EQ(document["plausibility"]["counts"].dump(), R"({"old-age":1,"young-mother":1})");
  EXPECT_EQ(document["plausibility"]["doubts"][1]["title"], "Mother under 16 at a child's birth");
  EXPECT_EQ(document["plausibility"]["doubts"][1]["record"], "individual 2");
}

TEST(CheckCommand, DoubtsAboutTheLivingKeptPrivateAreNotShown) {
  // A living mother of ten: doubtful, and nobody's business with hide.
  testing_support::TempDir dir;
  testing_support::FamilyBuilder f;
  int father = f.man("Adam", "1985");
  int mother = f.woman("Eve", "1990");
  f.marry(father, mother, {f.man("Cain", "2000")});
  paf::BuildResult built = paf::buildDatabaseFiles(f.data());
  ASSERT_TRUE(built.status.ok);
  testing_support::writeDatabaseFiles(built.files, dir.path());
  CheckCommandOptions options;
  options.limits.thisYear = 2027;
  EXPECT_NE(
      check(dir.path(), false, options).out.find("Eve SMITH: 10 at the birth of 3 Cain SMITH"),
      std::string::npos);
  options.privacy = {paf::LivingMode::Hide, 2027, 100};
  ListingRun hidden = check(dir.path(), false, options);
  EXPECT_EQ(hidden.status, 0) << hidden.errors;
  EXPECT_EQ(hidden.out.find("Eve"), std::string::npos) << hidden.out;
  EXPECT_EQ(hidden.out.find("doubtful"), std::string::npos) << hidden.out;
}

TEST(CheckCommand, NeverWritesAndAnUnreadableDatabaseIsTwo) {
  testing_support::TempDir dir;
  std::string db = damagedDatabase(dir);
  std::string before = testing_support::readBytes(dir.file("INDIV2.DAT"));
  check(db);
  EXPECT_EQ(testing_support::readBytes(dir.file("INDIV2.DAT")), before);
  // Three database files were written, so a count of 3 shows that the check left no extra file
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(db), {}), 3);

  // A directory that does not exist must give status 2, leave the output empty and have its name
  // in the error text.
  ListingRun missing = check(dir.file("nowhere"));
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.errors.find("nowhere"), std::string::npos);
}

// A GEDCOM file is checked as it was read, and what its reading left out
// as faults of the file is told before the family and sets the status.
TEST(CheckCommand, FaultsTheReadingOfAGedcomFileLeftOutAreToldAndCount) {
  testing_support::TempDir dir;
  const std::string sound =
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @I1@ INDI\n1 NAME Adam /Smith/\n1 SEX M\n1 FAMS @F1@\n"
      "0 @I2@ INDI\n1 NAME Eve /Smith/\n1 SEX F\n1 FAMS @F1@\n"
      "0 @I3@ INDI\n1 NAME Cain /Smith/\n1 FAMC @F1@\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n";
  const std::string faulty =
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @I1@ INDI\n1 NAME Adam /Smith/\n1 SEX M\n1 FAMS @F1@\n"
      "0 @I2@ INDI\n1 NAME Eve /Smith/\n1 SEX F\n1 FAMS @F1@\n1 FAMC @F9@\n"
      "0 @I3@ INDI\n1 NAME Cain /Smith/\n1 FAMC @F1@\n1 FAMS @F1@\nnot a line\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n";
  testing_support::writeBytes(dir.file("sound.ged"), sound);
  testing_support::writeBytes(dir.file("faulty.ged"), faulty);

  ListingRun clean = check(dir.file("sound.ged"));
  EXPECT_EQ(clean.status, 0) << clean.errors;
  EXPECT_EQ(clean.out, "Nothing wrong found in 3 individuals, 1 marriage and 4 names.\n");

  ListingRun run = check(dir.file("faulty.ged"));
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_EQ(run.out,
            "Faults of the GEDCOM file, left out when it was read: 3\n"
            "  lines not of GEDCOM form, dropped with the lines under them: 1 (first at line 16)\n"
            "  pointers to no record, dropped: 1 (first at line 11)\n"
            "  FAMS links to a family that does not name the person, dropped: 1 "
            "(first at line 15)\n"
            "\n"
            "Nothing wrong found in 3 individuals, 1 marriage and 4 names as read, after leaving "
            "out 3 faults of the file (above).\n");

  nlohmann::json document = nlohmann::json::parse(check(dir.file("faulty.ged"), true).out);
  ASSERT_EQ(document["reading"].size(), 3u);
  EXPECT_EQ(document["reading"][1].dump(),
            R"({"count":1,"fault":"pointers to no record, dropped","firstLine":11})");
  EXPECT_EQ(document["problems"].size(), 0u);
}

}  // namespace
}  // namespace cli
