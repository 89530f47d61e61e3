#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace gedcom {

inline constexpr std::size_t kPlaceLevels = 4;

struct PlaceLevels {
  std::array<std::string, kPlaceLevels> levels;  // smallest first
  std::size_t count = 0;                         // levels in use, at most four
  bool joined = false;                           // a fifth and later went into the fourth
};

// A PLAC value: its comma-separated jurisdictions, smallest first, trimmed;
// a fifth and later joined into the fourth with ", ". Empty jurisdictions
// keep their places; empty ones at the end are dropped.
PlaceLevels readPlace(std::string_view value);

// The PLAC value of up to four levels: "Brenford, Hale Co, Vermont, USA";
// empty levels at the end left out.
std::string placeValue(const std::vector<std::string>& levels);

}  // namespace gedcom
