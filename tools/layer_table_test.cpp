/*
 * Checks parseLayerTable through small READMEs built in memory, comparing the resolved sets as
 * text and the errors word for word. The tests cover readable tables, rows that must be refused,
 * and READMEs where the table or its columns are missing.
 */
#include "tools/layer_table.h"

#include <gtest/gtest.h>

#include <string>

namespace layers {
namespace {

// Puts the rows between two decoy tables, one in an earlier section and one in a later, so a
// reader that ignores headings would pick up `usage/` or `late/`. Each row must bring its own line
// end.
std::string readmeWith(const std::string& rows) {
  return "# Project\n\n## Usage\n\n| folder | may use |\n|---|---|\n| `usage/` | nothing |\n\n"
         "## Layout\n\nEach folder is one layer.\n\n"
         "| folder | what is there | may use |\n|---|---|---|\n" +
         rows + "\n## After\n\n| `late/` | x | nothing |\n";
}

// Names come out in the set's sorted order, each followed by a space. A layer that may use nothing
// gives "", which differs from "(no layer)".
std::string uses(const LayerTable& table, const std::string& folder) {
  auto found = table.mayUse.find(folder);
  if (found == table.mayUse.end()) return "(no layer)";
  std::string text;
  for (const std::string& other : found->second) text += other + " ";
  return text;
}

// "and below" covers each folder named in the cell: `work/` gets `data/` and `pool/`, then base,
// io and screen through `data/`. `top/` gets the other layers but not `bench/`, whose cell is
// empty.
TEST(LayerTable, ReadsEachWayOfSayingWhatAFolderMayUse) {
  LayerTable table =
      parseLayerTable(readmeWith("| `base/` | the bottom | nothing |\n"
                                 "| `io/` | files | `base/` |\n"
                                 "| `screen/` | the screen | `io/`, `base/` |\n"
                                 "| `data/` | records | `screen/` and below |\n"
                                 "| `pool/` | memory | `base/` |\n"
                                 "| `work/` | reports | `data/`, `pool/` and below |\n"
                                 "| `top/` | the program | everything |\n"
                                 "| `bench/` | the benchmarks | |\n"));
  // The message is evaluated only on failure, so front() is not called on an empty vector.
  EXPECT_TRUE(table.errors.empty()) << table.errors.front();
  EXPECT_EQ(uses(table, "base"), "");
  EXPECT_EQ(uses(table, "io"), "base ");
  EXPECT_EQ(uses(table, "screen"), "base io ");
  EXPECT_EQ(uses(table, "data"), "base io screen ");
  EXPECT_EQ(uses(table, "work"), "base data io pool screen ");
  EXPECT_EQ(uses(table, "top"), "base data io pool screen work ");
  // Listed, but not a layer: an empty cell is not "nothing".
  EXPECT_EQ(uses(table, "bench"), "(no layer)");
  EXPECT_TRUE(table.folders.count("bench"));
  // Only the Layout section's table is read.
  EXPECT_FALSE(table.folders.count("usage"));
  EXPECT_FALSE(table.folders.count("late"));
}

TEST(LayerTable, WordingItCannotReadIsAnErrorNotAGuess) {
  struct Case {
    const char* rows;
    const char* error;
  };
  // Just the first error is compared. The pair that both say "and below" yields two: the walk
  // reports "b/ and a/" first, then the final pass adds "a/ and b/".
  const Case cases[] = {
      {"| `a/` | x | nothing |\n| `b/` | x | `a/` or so |\n", "b/: cannot read \"`a/` or so\""},
      {"| `a/` | x | nothing |\n| `b/` | x | a/ |\n", "b/: cannot read \"a/\""},
      {"| `a/` | x | `c/` |\n", "a/ may use c/, which is not a layer of the table"},
      {"| `a/` | x | `b/` |\n| `b/` | x | `a/` |\n", "a/ and b/ may use each other"},
      {"| `a/` | x | everything |\n| `b/` | x | `a/` and below |\n",
       "a/ and b/ may use each other"},
      {"| `a/` | x | `b/` and below |\n| `b/` | x | `a/` and below |\n",
       "b/ and a/ may use each other"},
      {"| `a/` | x | and below |\n", "a/: cannot read \"and below\""},
      {"| `a/` | x | nothing |\n| `b/` | x | `a/`, nothing |\n",
       "b/: cannot read \"`a/`, nothing\""},
      {"| `a/` | x | nothing everything |\n", "a/: cannot read \"nothing everything\""},
      {"| a | x | nothing |\n", "a Layout row names no folder: a"},
      {"| `a/` | x |\n", "a Layout row has too few cells: | `a/` | x |"},
  };
  for (const Case& c : cases) {
    LayerTable table = parseLayerTable(readmeWith(c.rows));
    // ASSERT leaves the test here, since front() below needs at least one error.
    ASSERT_FALSE(table.errors.empty()) << c.rows;
    EXPECT_EQ(table.errors.front(), c.error) << c.rows;
  }
}

TEST(LayerTable, AReadmeWithoutTheTableSaysSo) {
  EXPECT_EQ(parseLayerTable("# Project\n\n## Layout\n\nNo table.\n").errors.front(),
            "no table under the \"## Layout\" heading");
  // Here the table is found, but its headings "dir" and "uses" match neither column name.
  EXPECT_EQ(parseLayerTable("## Layout\n\n| dir | uses |\n|---|---|\n| `a/` | nothing |\n")
                .errors.front(),
            "the Layout table has no \"folder\" or no \"may use\" column");
}

}  // namespace
}  // namespace layers
