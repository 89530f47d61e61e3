#include "report/index_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace report {
namespace {

// The entries in the order of the lines, each line given back as the
// array would give it.
std::vector<std::int32_t> OrderOf(const std::vector<std::string>& lines) {
  std::vector<IndexEntry> elements;
  for (const std::string& line : lines) elements.push_back(MakeIndexElement(line));
  IndexOrder order(static_cast<std::uint32_t>(elements.size()),
                   [&](std::uint32_t k) { return elements[k]; });
  std::vector<IndexEntry> sorted = elements;
  // As the array sorts them: byte for byte as unsigned values.
  std::stable_sort(sorted.begin(), sorted.end(), [](const IndexEntry& a, const IndexEntry& b) {
    return std::memcmp(a.data(), b.data(), a.size()) < 0;
  });
  std::vector<std::int32_t> entries;
  for (std::uint32_t line = 0; line < sorted.size(); ++line) {
    entries.push_back(order.entryOf(line, sorted[line]));
  }
  return entries;
}

TEST(IndexOrder, FollowsTheElementsBytesAndKeepsEqualOnesInTheirOrder) {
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

TEST(IndexOrder, NamesNoOneForALineBeyondTheEntriesOrOneThatBeginsOtherwise) {
  std::vector<IndexEntry> elements = {MakeIndexElement("SMITH, Ann - i")};
  IndexOrder order(1, [&](std::uint32_t k) { return elements[k]; });
  EXPECT_EQ(order.entryOf(0, elements[0]), 0);
  EXPECT_EQ(order.entryOf(0, MakeIndexElement("SMITH, Bob - c")), -1);
  EXPECT_EQ(order.entryOf(1, elements[0]), -1);
}

}  // namespace
}  // namespace report
