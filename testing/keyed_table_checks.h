#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

// Checks of a table from text keys to int values with insert(key, value),
// giving the stored value and whether the key was new, and find(key),
// giving the stored value or nullptr.

// Inserts each of `keys` (all different) with its index as its value, and
// checks that each was new and holds that value.
template <class Table>
void insertEachKeyOnce(Table& table, const std::vector<std::string>& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    auto [value, fresh] = table.insert(keys[i], static_cast<int>(i));
    ASSERT_TRUE(fresh) << keys[i];
    EXPECT_EQ(*value, static_cast<int>(i)) << keys[i];
  }
}

// Checks that each of `keys`, inserted as insertEachKeyOnce does, is kept:
// inserting it again is refused and gives the first value, and find gives
// that value too.
template <class Table>
void expectEachKeyKept(Table& table, const std::vector<std::string>& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    auto [value, fresh] = table.insert(keys[i], -1);
    EXPECT_FALSE(fresh) << keys[i];
    EXPECT_EQ(*value, static_cast<int>(i)) << keys[i];
    const int* found = table.find(keys[i]);
    ASSERT_NE(found, nullptr) << keys[i];
    EXPECT_EQ(*found, static_cast<int>(i)) << keys[i];
  }
}

}  // namespace testing_support
