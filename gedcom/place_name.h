#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace gedcom {

inline constexpr std::size_t kPlaceLevels = 4;

// A place's levels as read, viewing the value.
struct PlaceLevels {
  std::size_t count = 0;          // levels in use, at most four
  std::size_t droppedLevels = 0;  // smaller levels beyond the largest four, left out
  // Level i, smallest first.
  std::string_view level(std::size_t i) const { return levels[i]; }

  std::array<std::string_view, kPlaceLevels> levels;
};

// A PLAC value: its comma-separated jurisdictions, smallest first, trimmed.
// Empty levels at the end are dropped; of the rest the largest four (the
// last four) are kept, and the smaller ones before them that are not empty
// are counted as dropped. Empty levels between keep their places. The
// levels view `value`: it must outlive them.
PlaceLevels readPlace(std::string_view value);

// The PLAC value of up to four levels: "Brenford, Hale Co, Vermont, USA";
// empty levels at the end left out.
std::string placeValue(const std::vector<std::string>& levels);

}  // namespace gedcom
