#include "gedcom/place_name.h"

#include "gedcom/value_words.h"

namespace gedcom {

PlaceLevels readPlace(std::string_view value) {
  PlaceLevels place;
  std::size_t at = 0;
  while (true) {
    std::size_t comma = value.find(',', at);
    std::string_view level = trimmed(
        value.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (place.count < kPlaceLevels) {
      place.levels[place.count++] = level;
    } else if (!level.empty()) {
      if (!place.joined) place.joinedFourth = place.levels[kPlaceLevels - 1];
      place.joined = true;
      if (!place.joinedFourth.empty()) place.joinedFourth += ", ";
      place.joinedFourth += level;
    }
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  while (place.count > 0 && place.level(place.count - 1).empty()) --place.count;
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
