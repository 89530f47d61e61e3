/*
 * Runs the stats command on a small family written to a temporary directory and checks the text,
 * the JSON document and the web page. The fixture writes the database when constructed, and its
 * stats() supplies the path and the year for each run, so a test sets only the options it is
 * about.
 */
#include "cli/stats_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "cli/listing_test_support.h"
#include "testing/damaged_database.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

struct StatsFixture {
  StatsFixture() {
    // A name a page must not take as markup.
    family.f.at(family.aunt).given1 = "<b>Aunt";
    // The name has to be changed before this call, as the files are made from `family` as it
    // stands now.
    testing_support::writeDatabaseFiles(family.files(), dir.path());
  }
  // Takes the options by value, so a test can reuse its own copy for several runs. The fixed year
  // keeps the result independent of the clock.
  ListingRun stats(StatsCommandOptions options = {}) {
    options.database = dir.path();
    options.thisYear = 2027;
    return runListingCall([&](host::FileSystem& files, std::ostream& out, std::ostream& errors) {
      return runStatsCommand(options, files, out, errors);
    });
  }
  testing_support::SoundFamily family;
  testing_support::TempDir dir;
};

TEST(StatsCommand, TextAndJsonTellTheSameFigures) {
  StatsFixture fixture;
  ListingRun text = fixture.stats();
  ASSERT_EQ(text.status, 0) << text.errors;
  for (const char* line :
       {"People                       9\n", "  men                        4\n",
        "  women                      5\n", "Families                     3\n",
        "Generations                  3\n", "Without parents              4\n", "      9  Smith\n",
        // Of two marriages with two children, the first first.
        "      2  marriage 1: 1 Grandpa SMITH and 2 Grandma SMITH\n"
        "       2  marriage 2: 3 Father SMITH and 5 Mother SMITH\n",
        " 1800s         9       3          5     63.6  78 (4 <b>Aunt SMITH)\n"
        " 1900s         0       2          0\n"}) {
    // The padding and line ends are part of the match. The 1900s line must end right after its 0,
    // which shows that trailing blanks were stripped.
    EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;
  }
  StatsCommandOptions options;
  options.json = true;
  // The default of 10 lists both marriages with two children; 1 must keep the first of the two.
  options.top = 1;
  ListingRun json = fixture.stats(options);
  ASSERT_EQ(json.status, 0) << json.errors;
  nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["people"], 9);
  EXPECT_EQ(document["generations"], 3);
  EXPECT_EQ(document["largest_families"].size(), 1u);
  EXPECT_EQ(document["largest_families"][0]["marriage"], fixture.family.grandparents);
  EXPECT_EQ(document["centuries"][0]["longest_rin"], fixture.family.aunt);
  // Five lifespans total 318 years, and 318.0 / 5 gives the same double as the literal, so exact
  // comparison works.
  EXPECT_EQ(document["centuries"][0]["average_lifespan"], 63.6);
  EXPECT_EQ(document["surnames"][0]["name"], "Smith");
}

TEST(StatsCommand, APageOfChartsWrittenOnceAndNeverOverAFile) {
  StatsFixture fixture;
  StatsCommandOptions options;
  options.htmlFile = fixture.dir.file("stats.html");
  ListingRun run = fixture.stats(options);
  ASSERT_EQ(run.status, 0) << run.errors;
  std::string page = testing_support::readBytes(options.htmlFile);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("&lt;b&gt;Aunt"), std::string::npos);
  // Together with the check above: the name is present, and only in escaped form.
  EXPECT_EQ(page.find("<b>Aunt"), std::string::npos);
  EXPECT_NE(page.find("<h2>Births and deaths by century</h2>"), std::string::npos);
  EXPECT_NE(page.find("</html>\n"), std::string::npos);

  // The same path a second time must be refused and the first page left byte for byte as it was.
  ListingRun again = fixture.stats(options);
  EXPECT_EQ(again.status, 2);
  EXPECT_NE(again.errors.find("already exists"), std::string::npos) << again.errors;
  EXPECT_EQ(testing_support::readBytes(options.htmlFile), page);
  // Nor over a file the run reads.
  options.htmlFile = fixture.dir.file("kindra.cfg");
  EXPECT_EQ(fixture.stats(options).status, 2);
}

}  // namespace
}  // namespace cli
