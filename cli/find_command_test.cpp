/*
 * Runs the find command on a fixture's database and compares its status, output and messages. Most
 * checks are tables of cases: find() fills the options and runs the command, and rinsOf() reduces
 * the printed lines to their RINs, so that the cases state who is found and in which order, while
 * one test compares a whole line.
 */
#include "cli/find_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/listing_test_support.h"

namespace cli {
namespace {

ListingRun find(ListingFixture& fixture, std::vector<std::string> words, std::string born = "",
                std::string sex = "") {
  FindCommandOptions options;
  options.database = fixture.dir.path();
  options.words = std::move(words);
  options.born = std::move(born);
  options.sex = std::move(sex);
  // The lambda leaves the files and both streams to runListingCall(), which returns what was
  // printed together with the status.
  return runListingCall(fixture,
                        [&](host::FileSystem& files, std::ostream& out, std::ostream& errors) {
                          return runFindCommand(options, files, out, errors);
                        });
}

// The RINs of the lines printed, in order.
std::vector<int> rinsOf(const std::string& out) {
  std::vector<int> rins;
  std::size_t at = 0;
  while (at < out.size()) {
    std::size_t end = out.find('\n', at);
    // The number ends at the first period: a line starting "     7." gives "     7", and stoi()
    // skips the blanks before the digit.
    rins.push_back(std::stoi(out.substr(at, out.find('.', at) - at)));
    // A last line without a line end also finishes the loop.
    at = end == std::string::npos ? out.size() : end + 1;
  }
  return rins;
}

TEST(FindCommand, WordsIgnoringCaseAndAccentsWholeWordsFirst) {
  struct Case {
    std::vector<std::string> words;
    std::string born;
    std::string sex;
    std::vector<int> rins;
  };
  // The order of the RINs is part of each expectation. "john" finds 1 and 8, while the shorter
  // "joh" also finds 2, whose name only starts that way. With several words every one must match,
  // so "john" and "muller" together leave 1 alone.
  const std::vector<Case> cases = {
      {{"muller"}, "", "", {1, 2, 3}},
      {{"M\u00DCLLER"}, "", "", {1, 2, 3}},
      {{"m\u00FCl"}, "", "", {1, 2, 3}},
      {{"john"}, "", "", {1, 8}},
      {{"joh"}, "", "", {1, 2, 8}},
      {{"jo"}, "", "", {1, 2, 4, 7, 8}},
      {{"smith"}, "", "", {4, 8, 6}},  // Smithson after every Smith; Mary is deleted
      {{"smith", "jo"}, "", "", {4, 8}},
      {{"john", "smi"}, "", "", {8}},
      {{"jo", "smith"}, "", "", {4, 8}},
      {{"jr", "SMITH"}, "", "", {4}},  // the title counts
      {{"john", "muller"}, "", "", {1}},
      {{"jos\u00E9 garcia"}, "", "", {7}},  // one argument of two words
      {{"garcia", "jos"}, "", "", {7}},
      {{"muller"}, "1850", "", {1, 3}},  // ABT 1850 is in 1850
      {{"muller"}, "1851-1860", "", {2}},
      {{"smith"}, "1848", "", {6}},  // the christening year stands in
      {{"muller"}, "", "f", {3}},
      {{"jo"}, "1850-1852", "M", {1, 2, 4}},
      {{"smith"}, "1849-1852", "", {4}},
      {{"john"}, "1853-1853", "", {8}},
  };
  for (const Case& c : cases) {
    // Each case gets a fixture of its own, so nothing printed by one case can reach the next.
    ListingFixture fixture;
    ListingRun run = find(fixture, c.words, c.born, c.sex);
    EXPECT_EQ(run.status, 0) << c.words[0];
    EXPECT_EQ(rinsOf(run.out), c.rins) << c.words[0] << " " << c.born << " " << c.sex;
    EXPECT_EQ(run.errors, "");
  }
}

TEST(FindCommand, LinesAsTheReportPrintsThem) {
  ListingFixture fixture;
  ListingRun run = find(fixture, {"garc\u00EDa"});
  EXPECT_EQ(run.out, "     7.  Jos\u00E9 GARC\u00EDA (1850-)\n");
}

TEST(FindCommand, Refusals) {
  struct Case {
    std::vector<std::string> words;
    std::string born;
    std::string sex;
    int status;
    std::string errors;
  };
  const std::string bornError =
      "kinfolio: --born wants YEAR or FROM-TO (such as 1850 or 1840-1860), not '";
  // Status 1 belongs to a valid query that matches nobody, status 2 to options refused before the
  // search. Standard output stays empty in both.
  const std::vector<Case> cases = {
      {{"mullers"}, "", "", 1, "kinfolio: nobody found\n"},
      {{"ller"}, "", "", 1, "kinfolio: nobody found\n"},  // not the start of a word
      {{"mary"}, "", "", 1, "kinfolio: nobody found\n"},  // deleted
      {{"muller"}, "1900", "", 1, "kinfolio: nobody found\n"},
      {{"-", "!"}, "", "", 2, "kinfolio: find needs at least one word of a name\n"},
      {{"muller"}, "1860-1850", "", 2, bornError + "1860-1850'\n"},
      {{"muller"}, "18x0", "", 2, bornError + "18x0'\n"},
      {{"muller"}, "0", "", 2, bornError + "0'\n"},
      {{"muller"}, "-1850", "", 2, bornError + "-1850'\n"},
      {{"muller"}, "1850-", "", 2, bornError + "1850-'\n"},
      {{"muller"}, "", "x", 2, "kinfolio: --sex wants M or F, not 'x'\n"},
  };
  for (const Case& c : cases) {
    ListingFixture fixture;
    ListingRun run = find(fixture, c.words, c.born, c.sex);
    EXPECT_EQ(run.status, c.status) << c.errors;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.errors, c.errors);
  }
}

TEST(FindCommand, DamagedRecordsAreNotListed) {
  ListingFixture fixture([](std::string& individuals) {
    setIndividualWord(individuals, 1, 0, 30000);  // a surname beyond NAME2.DAT
    setIndividualWord(individuals, 3, 16, -2);    // a birth place below 0
    // Ten characters replace ten, so the bytes after them keep their places.
    individuals.replace(1, 10, "        10");     // three records more than there are
  });
  ListingRun run = find(fixture, {"muller"});
  EXPECT_EQ(run.status, 0);
  // The same word finds 1, 2 and 3 in the undamaged database. Here the two damaged records drop
  // out, and the run still succeeds with the one that is left.
  EXPECT_EQ(rinsOf(run.out), (std::vector<int>{2}));
}

}  // namespace
}  // namespace cli
