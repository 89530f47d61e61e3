#include "gedcom/place_name.h"

#include "gedcom/value_words.h"

namespace gedcom {

PlaceLevels readPlace(std::string_view value) {
  PlaceLevels place;
  // The value without the empty levels at its end.
  std::size_t last = value.find_last_not_of(", \t\n");
  if (last == std::string_view::npos) return place;
  value = value.substr(0, last + 1);
  std::size_t at = 0;
  while (true) {
    std::size_t comma = value.find(',', at);
    std::string_view level = trimmed(
        value.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (place.count == kPlaceLevels) {
      // A fifth level: the smallest kept so far makes room for it.
      if (!place.levels[0].empty()) ++place.droppedLevels;
      for (std::size_t i = 1; i < kPlaceLevels; ++i) place.levels[i - 1] = place.levels[i];
      --place.count;
    }
    place.levels[place.count++] = level;
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  return place;
}

std::string placeValue(const std::vector<std::string>& levels) {
  std::size_t last = levels.size();
  while (last > 0 && levels[last - 1].empty()) --last;
  std::string value;
  for (std::size_t i = 0; i < last; ++i) {
    if (i > 0) value += ", ";
    value += levels[i];
  }
  return value;
}

}  // namespace gedcom
