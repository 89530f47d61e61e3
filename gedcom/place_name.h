#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace gedcom {

inline constexpr std::size_t kPlaceLevels = 4;

// A place's levels as read, viewing the value (a fourth level joined from
// several is a text of its own).
struct PlaceLevels {
  std::size_t count = 0;  // levels in use, at most four
  bool joined = false;    // a fifth and later went into the fourth
  // Level i, smallest first.
  std::string_view level(std::size_t i) const {
    return joined && i == kPlaceLevels - 1 ? std::string_view(joinedFourth) : levels[i];
  }

  std::array<std::string_view, kPlaceLevels> levels;
  std::string joinedFourth;
};

// A PLAC value: its comma-separated jurisdictions, smallest first, trimmed;
// a fifth and later joined into the fourth with ", ". Empty jurisdictions
// keep their places; empty ones at the end are dropped. The levels view
// `value`: it must outlive them.
PlaceLevels readPlace(std::string_view value);

// The PLAC value of up to four levels: "Brenford, Hale Co, Vermont, USA";
// empty levels at the end left out.
std::string placeValue(const std::vector<std::string>& levels);

}  // namespace gedcom
