/*
 * Runs the listing of ends of lines on small families and compares what it prints. The endsOfLines
 * helper sets the options as a command would and returns the status with both streams, so each
 * test can look at output and errors separately.
 */
#include "cli/ends_of_lines_output.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "testing/damaged_database.h"
#include "testing/family_builder.h"

namespace cli {
namespace {

struct Listed {
  int status = 0;
  std::string out;
  std::string errors;
};

// Only the RIN and the choice of JSON are set; the other options keep their defaults. The RIN is
// passed as text so that malformed ones can be tried as well.
Listed endsOfLines(const paf::Database& db, const std::string& rin, bool json = false) {
  ListCommandOptions options;
  options.endsOfLines = rin;
  options.json = json;
  std::ostringstream out;
  std::ostringstream errors;
  int status = runEndsOfLines(options, db, out, errors);
  return {status, out.str(), errors.str()};
}

TEST(EndsOfLinesOutput, EachEndWithItsCodeAndLineThenEachGenerationKnown) {
  // Grandpa and grandma's parents are not recorded; the mother's are not
  // either: three ends, two generations.
  testing_support::SoundFamily family;
  paf::Database db = testing_support::databaseOf(family.files());
  Listed listed = endsOfLines(db, std::to_string(family.child));
  ASSERT_EQ(listed.status, 0) << listed.errors;
  // The father is known but is no end, having parents himself, so generation 1 counts two people
  // and one end. Only his two parents are known of the four possible grandparents, which gives
  // 50.0 %.
  EXPECT_EQ(listed.out,
            "Ends of lines of Child SMITH, RIN 6: 3 ancestors without parents\n"
            "\n"
            "Parents\n"
            "\n"
            "     5.  Mother SMITH (1835-1860) - m  (6 > 5)\n"
            "\n"
            "GrandParents\n"
            "\n"
            "     1.  Grandpa SMITH (1800-1870) - gf  (6 > 3 > 1)\n"
            "     2.  Grandma SMITH (1805-1880) - gm  (6 > 3 > 2)\n"
            "\n"
            "Ancestors known, generation by generation:\n"
            "\n"
            "   1: 2 of 2 known, 100.0 %, 2 people, 1 end of line\n"
            "   2: 2 of 4 known,  50.0 %, 2 people, 2 ends of lines\n");

  // The JSON lists the ends in the same order as the text, so index 1 is the grandfather, after
  // the mother. His code comes without the dash of the text.
  nlohmann::json document = nlohmann::json::parse(endsOfLines(db, "6", true).out);
  ASSERT_EQ(document["ends"].size(), 3u);
  EXPECT_EQ(document["ends"][1]["rin"], family.grandpa);
  EXPECT_EQ(document["ends"][1]["code"], "gf");
  EXPECT_EQ(document["ends"][1]["line"], nlohmann::json::array({6, 3, 1}));
  EXPECT_EQ(document["generations"][1]["known"], 2);
  EXPECT_EQ(document["generations"][1]["possible"], 4);

  // A person without parents is not counted as an end of his own line: the count is 0 and the
  // listing still succeeds.
  Listed founder = endsOfLines(db, std::to_string(family.grandpa));
  EXPECT_EQ(founder.status, 0);
  EXPECT_NE(founder.out.find(": 0 ancestors without parents\n\nNo ancestor is recorded.\n"),
            std::string::npos)
      << founder.out;
  // Zero, a number that belongs to nobody here and a word that is no number are all refused before
  // anything is written to the output.
  for (const char* rin : {"0", "99", "x"}) {
    Listed refused = endsOfLines(db, rin);
    EXPECT_EQ(refused.status, 1) << rin;
    EXPECT_TRUE(refused.out.empty());
  }
}

// A line of fourteen generations: the generation that the text report heads
// with its own "Twelvth" is spelled correctly here.
TEST(EndsOfLinesOutput, GenerationsAreSpelledCorrectly) {
  testing_support::FamilyBuilder f;
  int line = f.man("Start");
  int start = line;
  // Each turn gives the last person a father and no mother (the 0), then moves up to him. Only the
  // topmost man is left without parents, so the listing has a single heading, for generation 14.
  // Generation 2 is the grandparents, so 14 - 2 = 12 makes it the twelfth great.
  for (int g = 1; g <= 14; ++g) {
    int parent = f.man("Up" + std::to_string(g));
    f.marry(parent, 0, {line});
    line = parent;
  }
  Listed listed = endsOfLines(f.database("/fixture"), std::to_string(start));
  ASSERT_EQ(listed.status, 0) << listed.errors;
  EXPECT_NE(listed.out.find("\nTwelfth Great GrandParents\n"), std::string::npos) << listed.out;
  EXPECT_EQ(listed.out.find("Twelvth"), std::string::npos) << listed.out;
}

}  // namespace
}  // namespace cli
