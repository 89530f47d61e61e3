#pragma once

// The places of a database's events kept once each and numbered: a large
// family names the same few thousand places for a million events, so a
// person holds a number for each of his four events rather than four
// levels of each.

#include <array>
#include <cstdint>
#include <vector>

#include "text/text_set.h"

namespace paf {

// One place as given: its levels' texts, level 1 first (0 beyond those
// given), and how many levels were given, of which up to four are kept (a
// count past 255 is kept as 255).
struct InternedPlace {
  std::array<text::TextNumber, 4> levels{};
  std::uint8_t count = 0;
  friend bool operator==(const InternedPlace&, const InternedPlace&) = default;
};

// 0 for no place (no level given); place n is the n-th distinct place added.
using PlaceNumber = std::uint32_t;

class PlaceSet {
 public:
  PlaceSet();

  // The place's number, after keeping it when it is new.
  PlaceNumber add(const InternedPlace& place);

  // The place of a number given by add; the empty place for 0.
  const InternedPlace& place(PlaceNumber number) const { return places_[number]; }

  // How many numbers there are, 0 included: the numbers are 0 to size() - 1.
  std::size_t size() const { return places_.size(); }

 private:
  void grow();

  std::vector<InternedPlace> places_;  // entry 0 the empty place
  std::vector<PlaceNumber> slots_;     // open addressing; 0 for an empty slot
};

}  // namespace paf
