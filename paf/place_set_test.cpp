#include "paf/place_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace paf {
namespace {

InternedPlace place(std::array<text::TextNumber, 4> levels, std::uint8_t count) {
  InternedPlace p;
  p.levels = levels;
  p.count = count;
  return p;
}

// A place is the same place only with the same levels and the same count
// of levels given: an empty level given is not a level left out.
TEST(PlaceSet, EachPlaceOnceByItsLevelsAndTheirCount) {
  PlaceSet places;
  EXPECT_EQ(places.add(InternedPlace{}), 0u);
  const InternedPlace distinct[] = {
      place({1, 2, 3, 0}, 3), place({1, 2, 0, 0}, 2),
      place({1, 2, 0, 0}, 3),                          // a third level given empty
      place({0, 0, 0, 0}, 1),                          // one empty level
      place({2, 1, 0, 0}, 2), place({1, 2, 3, 4}, 9),  // more levels than are kept
  };
  std::vector<PlaceNumber> numbers;
  for (const InternedPlace& p : distinct) numbers.push_back(places.add(p));
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    EXPECT_EQ(numbers[i], i + 1);
    EXPECT_EQ(places.add(distinct[i]), numbers[i]) << "again: " << i;
    EXPECT_EQ(places.place(numbers[i]), distinct[i]) << i;
  }
  EXPECT_EQ(places.size(), numbers.size() + 1);
  EXPECT_EQ(places.place(0), InternedPlace{});
}

// Many places, added twice over: every number stays that of its place while
// the table grows, and a place added again is never kept twice.
TEST(PlaceSet, NumbersHoldWhileTheTableGrows) {
  PlaceSet places;
  constexpr text::TextNumber kPlaces = 5000;
  for (int round = 0; round < 2; ++round) {
    for (text::TextNumber i = 1; i <= kPlaces; ++i) {
      ASSERT_EQ(places.add(place({i, i % 7, 0, 0}, 2)), i) << "round " << round;
    }
  }
  EXPECT_EQ(places.size(), kPlaces + 1);
  EXPECT_EQ(places.place(1234), place({1234, 1234 % 7, 0, 0}, 2));
}

}  // namespace
}  // namespace paf
