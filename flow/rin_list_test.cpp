/*
 * Checks how a RIN list is split, and that an entry which is no number keeps its text.
 */
#include "flow/rin_list.h"

#include <gtest/gtest.h>

namespace flow {
namespace {

TEST(RinList, SplitsOnLineEndsBlanksAndCommas) {
  std::vector<RinEntry> entries = parseRinList("12 15\r\n\r\n7,8 ,  9\n  \n44");
  std::vector<std::int64_t> numbers;
  for (const RinEntry& e : entries) {
    EXPECT_TRUE(e.isNumber) << e.text;
    numbers.push_back(e.number);
  }
  EXPECT_EQ(numbers, (std::vector<std::int64_t>{12, 15, 7, 8, 9, 44}));
  EXPECT_TRUE(parseRinList("").empty());
  EXPECT_TRUE(parseRinList(" \r\n , \n   ").empty());
}

TEST(RinList, KeepsTextThatIsNotANumberForTheMessage) {
  // The last entry has 14 digits, over parseRin's limit of 12, so it is refused although it holds
  // nothing but digits. A signed entry still counts as a number.
  std::vector<RinEntry> entries = parseRinList("3 x7 -2 +5 99999999999999");
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_TRUE(entries[0].isNumber);
  EXPECT_FALSE(entries[1].isNumber);
  EXPECT_EQ(entries[1].text, "x7");
  EXPECT_EQ(entries[2].number, -2);
  EXPECT_EQ(entries[3].number, 5);
  EXPECT_FALSE(entries[4].isNumber);
}

}  // namespace
}  // namespace flow
