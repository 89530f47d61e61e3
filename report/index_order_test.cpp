#include "report/index_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace report {
namespace {

std::vector<std::int32_t> OrderOf(const std::vector<std::string>& lines) {
  std::vector<IndexEntry> elements;
  for (const std::string& line : lines) elements.push_back(MakeIndexElement(line));
  return IndexPrintOrder(elements);
}

TEST(IndexPrintOrder, FollowsTheElementsBytesAndKeepsEqualOnesInTheirOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::int32_t> order;
  };
  const std::vector<Case> cases = {
      {"no entries", {}, {}},
      {"equal entries in the order added",
       {"HALE, Ann - 2c", "ABBOT, Tom - i", "HALE, Ann - 2c", "HALE, Ann - 2c"},
       {1, 0, 2, 3}},
      // Names alike past the first 32 bytes still sort on the rest.
      {"long names that differ late",
       {"WORTHINGTON-SMYTHE, Alexandra Bea - 5c6r", "WORTHINGTON-SMYTHE, Alexandra Bea - 5c2r",
        "WORTHINGTON-SMYTHE, Alexandra Bea - 5c6r"},
       {1, 0, 2}},
      // The padding blank sorts above a control character and below '!'.
      {"padding compares as a blank", {"SMITH, Al!", "SMITH, Al", "SMITH, Al\x10"}, {2, 1, 0}},
      {"bytes above 127 after ASCII",
       {"\x8e"
        "BERG, Jo - c",
        "ZOLA, Em - c"},
       {1, 0}},
      {"capitals before small letters", {"SMITH, bob - c", "SMITH, Bob - c"}, {1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OrderOf(c.lines), c.order) << c.what;
  }
}

}  // namespace
}  // namespace report
