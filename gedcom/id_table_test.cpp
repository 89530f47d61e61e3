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
  // sets of letters than get arrays of their own.
  std::vector<std::string> ids = {
      "I1",      "I2",      "F1",  "I01",        "I0",        "0",   "1", "123",
      "I131071", "I131072", "I 1", "ABCDEFGHI1", "ABCDEFGH1", "@#x", "",  "I99999999999999999999"};
  for (char letter = 'A'; letter <= 'L'; ++letter) ids.push_back(std::string(1, letter) + "7");
  IdTable<int> table;
  testing_support::insertEachKeyOnce(table, ids);
  testing_support::expectEachKeyKept(table, ids);
  for (const char* missing : {"I3", "F2", "I001", "F0", "M7", "I131073", "2", "X"}) {
    EXPECT_EQ(table.find(missing), nullptr) << missing;
  }
}

}  // namespace
}  // namespace gedcom
