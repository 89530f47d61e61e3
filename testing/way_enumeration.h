#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "paf/database.h"

namespace testing_support {

// One way two people are related, as a plain search of every path of
// parent links finds it: the lines from each person up to the common
// ancestors, each from its person up to the child of the common ancestors
// (empty when the person is the common ancestor), the second line reversed
// (the child down to the second person). Through a couple (two children of
// one marriage) the ancestors are the couple, husband first; through one
// person with two marriages (half) or to an ancestor, that one person.
struct EnumeratedWay {
  int up = 0;
  int down = 0;
  bool half = false;
  std::vector<std::int32_t> ancestors;
  std::vector<std::int32_t> upPath;
  std::vector<std::int32_t> downPath;
  auto operator<=>(const EnumeratedWay&) const = default;
};

// Every way with both lines at most `generations` long, sorted: each pair of
// paths up the parent links, one from each person, that end at one person
// and share no one else; the two pairs through a couple count as one way.
// Reads the records themselves, link by link, with no help from the report.
std::vector<EnumeratedWay> EnumerateWays(const paf::Database& db, std::int32_t first,
                                         std::int32_t second, int generations);

}  // namespace testing_support
