#include "gedcom/id_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/keyed_table_checks.h"

namespace gedcom {
namespace {

TEST(IdTable, EveryIdOnceWhereverItIsKept) {
  // Numbered ids of several letters and none, ids that look numbered but
  // are not (a leading zero, a number too large, too many letters), and more
  // sets of letters than get arrays of their own; in a table made for a few
  // records and in one made for a million, whose arrays take larger numbers.
  std::vector<std::string> ids = {
      "I1",       "I2",       "F1",       "I01",        "I0",          "0",
      "1",        "123",      "I131071",  "I131072",    "I 1",         "ABCDEFGHI1",
      "ABCDEFGH1", "@#x",     "",         "I999999",    "I1000000",    "I1999999",
      "I2000000", "F2000001", "I4294967295", "I4294967296", "I99999999999999999999"};
  for (char letter = 'A'; letter <= 'L'; ++letter) ids.push_back(std::string(1, letter) + "7");
  for (std::size_t expected : {std::size_t{0}, std::size_t{1000000}}) {
    SCOPED_TRACE(expected);
    IdTable<int> table(expected);
    testing_support::insertEachKeyOnce(table, ids);
    testing_support::expectEachKeyKept(table, ids);
    for (const char* missing : {"I3", "F2", "I001", "F0", "M7", "I131073", "2", "X", "I1999998",
                                "I2000001", "I4294967294", "I1000000000"}) {
      EXPECT_EQ(table.find(missing), nullptr) << missing;
    }
  }
}

}  // namespace
}  // namespace gedcom
