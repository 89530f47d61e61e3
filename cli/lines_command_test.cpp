/*
 * Runs the lines command on a small family written to a temporary directory and checks its status,
 * its text and its JSON. The fixture adds a deleted person to that family, so that the refusals
 * can be tried on the same database as the lines. One test compares the full text, one reads the
 * JSON with the living hidden, and one covers a person with no ancestors and RINs that must be
 * refused.
 */
#include "cli/lines_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "cli/listing_test_support.h"
#include "testing/damaged_database.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

struct LinesFixture {
  // Members are initialized in the order they are declared, before this body runs: the family
  // first, then `deleted`, which adds a man to it, then the directory. So he already exists when
  // the files are made, and his sex is then overwritten in them with 'D', the mark of a deleted
  // record.
  LinesFixture() {
    paf::DatabaseFiles files = family.files();
    testing_support::putIndividualSex(files, deleted, 'D');
    testing_support::writeDatabaseFiles(files, dir.path());
  }
  // The options come by value, so the database and RIN set here do not reach the caller's copy.
  ListingRun lines(const std::string& rin, LinesCommandOptions options = {}) {
    options.database = dir.path();
    options.rin = rin;
    return runListingCall([&](host::FileSystem& files, std::ostream& out, std::ostream& errors) {
      return runLinesCommand(options, files, out, errors);
    });
  }
  testing_support::SoundFamily family;
  int deleted = family.f.man("Gone");
  testing_support::TempDir dir;
};

// Half SMITH shares the father but not the mother, so he is in the Y chromosome list and not in
// the mitochondrial one. Second SMITH, a sister, is the reverse. Child SMITH is in both.
TEST(LinesCommand, BothLinesAndWhoSharesThemWithTheReportsCodes) {
  LinesFixture fixture;
  LinesCommandOptions options;
  options.sharing = true;
  ListingRun run = fixture.lines(std::to_string(fixture.family.child), options);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out,
            "Father's line of Child SMITH, RIN 6: 2 generations\n"
            "\n"
            "     6.  Child SMITH (1855-) - i\n"
            "     3.  Father SMITH (1830-1900) - f\n"
            "     1.  Grandpa SMITH (1800-1870) - gf\n"
            "\n"
            "Mother's line of Child SMITH, RIN 6: 1 generation\n"
            "\n"
            "     6.  Child SMITH (1855-) - i\n"
            "     5.  Mother SMITH (1835-1860) - m\n"
            "\n"
            "Men sharing the Y chromosome of Grandpa SMITH, RIN 1 (his descendants through "
            "men): 4\n"
            "\n"
            "     1.  Grandpa SMITH (1800-1870) - gf\n"
            "     3.  Father SMITH (1830-1900) - f\n"
            "     6.  Child SMITH (1855-) - i\n"
            "     9.  Half SMITH (1865-) - hb\n"
            "\n"
            "People sharing the mitochondrial DNA of Mother SMITH, RIN 5 (her descendants "
            "through women): 3\n"
            "\n"
            "     5.  Mother SMITH (1835-1860) - m\n"
            "     6.  Child SMITH (1855-) - i\n"
            "     7.  Second SMITH (1858-) - s\n");
}

TEST(LinesCommand, JsonAndTheLivingHidden) {
  LinesFixture fixture;
  LinesCommandOptions options;
  options.json = true;
  options.sharing = true;
  // Counted in 1900, the children born in the 1850s and 1860s are living.
  options.privacy = {paf::LivingMode::Hide, 1900, 100};
  ListingRun run = fixture.lines(std::to_string(fixture.family.halfChild), options);
  ASSERT_EQ(run.status, 0) << run.errors;
  nlohmann::json document = nlohmann::json::parse(run.out);
  // Hiding changes the name shown, yet the lines are still followed through the hidden person, as
  // the checks below show.
  EXPECT_EQ(document["start"]["surname"], "Living");
  // Stops the test here if the size is wrong, since the checks below index into the array.
  ASSERT_EQ(document["paternal"].size(), 3u);
  EXPECT_EQ(document["paternal"][1]["rin"], fixture.family.father);
  EXPECT_EQ(document["paternal"][1]["code"], "f");
  // Place 0 is the starting person, so place 1 is the mother, here the father's second wife.
  EXPECT_EQ(document["maternal"][1]["rin"], fixture.family.secondWife);
  EXPECT_EQ(document["y_chromosome"]["founder"], fixture.family.grandpa);
  EXPECT_EQ(document["y_chromosome"]["people"].size(), 4u);
  EXPECT_EQ(document["mitochondrial"]["founder"], fixture.family.secondWife);
  // The founder and her one child, who is the starting person and so has the code 'i', without the
  // ' - ' of the text form.
  ASSERT_EQ(document["mitochondrial"]["people"].size(), 2u);
  EXPECT_EQ(document["mitochondrial"]["people"][1]["code"], "i");
}

TEST(LinesCommand, NoLineToFollowAndRinsThatAreNoPerson) {
  LinesFixture fixture;
  LinesCommandOptions options;
  options.sharing = true;
  // Grandma has no parents recorded, so her father's line holds only herself. She is not a man, so
  // that line has no founder either, which gives the second message checked below. The status is
  // still 0.
  ListingRun run = fixture.lines(std::to_string(fixture.family.grandma), options);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.out.find("Father's line of Grandma SMITH, RIN 2: nobody recorded\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Men sharing the Y chromosome: no man on the father's line\n"),
            std::string::npos)
      << run.out;
  // Zero, a number past the last record, a deleted record and text that is no number. Each must
  // give status 1, a message on the error stream and nothing on the output.
  for (const std::string& rin :
       std::vector<std::string>{"0", "11", std::to_string(fixture.deleted), "x"}) {
    SCOPED_TRACE(rin);
    ListingRun refused = fixture.lines(rin);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.out.empty());
    EXPECT_NE(refused.errors.find("kinfolio: "), std::string::npos);
  }
}

}  // namespace
}  // namespace cli
