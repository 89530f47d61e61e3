/*
 * Tests the view table with keys that would merge if hashing or comparing skipped a byte, then
 * tests the comparison alone by changing one byte at a time.
 */
#include "text/view_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/keyed_table_checks.h"

namespace text {
namespace {

TEST(ViewTable, EachKeyOnceThroughGrowth) {
  // Keys of every length around the eight-byte steps, many sharing a prefix,
  // so that a hash or a comparison looking at too few bytes would merge two.
  std::vector<std::string> keys = {""};
  for (int i = 0; i < 3000; ++i) keys.push_back("I" + std::to_string(i));
  for (std::size_t length = 1; length <= 20; ++length) {
    keys.push_back(std::string(length, 'a'));
    keys.push_back(std::string(length - 1, 'a') + 'b');
  }
  // Made after the last key is added: the table keeps views, and a vector that grows can move the
  // strings they point into.
  ViewTable<int> table;
  testing_support::insertEachKeyOnce(table, keys);
  EXPECT_EQ(table.size(), keys.size());
  testing_support::expectEachKeyKept(table, keys);
  EXPECT_EQ(table.size(), keys.size());
  ASSERT_EQ(table.entries().size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(table.entries()[i].key, keys[i]) << "entries in the order stored";
  }
  for (const char* missing : {"I3000", "I", "aaaaaaaaaaaaaaaaaaaaa", "c"}) {
    EXPECT_EQ(table.find(missing), nullptr) << missing;
  }
}

TEST(ViewTable, SameViewLooksAtEveryByte) {
  for (std::size_t length = 0; length <= 20; ++length) {
    std::string text(length, 'a');
    EXPECT_TRUE(sameView(text, std::string(text))) << length;
    EXPECT_FALSE(sameView(text, text + 'a')) << length;
    for (std::size_t at = 0; at < length; ++at) {
      // Bytes with the top bit set matter for texts of 1 to 3 bytes, which are widened and joined
      // by shifts: a sign-extended byte would set the bits of its higher neighbours.
      for (char other : {'b', '\x80', '\xff'}) {
        std::string changed = text;
        changed[at] = other;
        EXPECT_FALSE(sameView(text, changed)) << length << " " << at;
        EXPECT_TRUE(sameView(changed, std::string(changed))) << length << " " << at;
      }
    }
  }
}

}  // namespace
}  // namespace text
