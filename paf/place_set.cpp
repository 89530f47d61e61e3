/*
 * Numbers distinct places by appending each new one to places_ and finding it again through
 * slots_, a linearly probed hash index that grow rebuilds from places_ alone.
 */
#include "paf/place_set.h"

namespace paf {
namespace {

// A power of two, since size - 1 is the probe mask; doubling keeps it so.
constexpr std::size_t kFirstSlots = 64;

std::uint64_t placeHash(const InternedPlace& place) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;
  std::uint64_t hash = place.count;
  for (text::TextNumber level : place.levels) {
    hash = (hash ^ level) * kMultiplier;
    hash ^= hash >> 29;
  }
  return hash ^ (hash >> 32);
}

}  // namespace

PlaceSet::PlaceSet() : places_(1), slots_(kFirstSlots, 0) {}

PlaceNumber PlaceSet::add(const InternedPlace& place) {
  // Number 0 marks a free slot, so the empty place must never enter the table.
  if (place == places_[0]) return 0;
  std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = placeHash(place) & mask;; slot = (slot + 1) & mask) {
    PlaceNumber number = slots_[slot];
    if (number == 0) break;
    if (places_[number] == place) return number;
  }
  auto number = static_cast<PlaceNumber>(places_.size());
  places_.push_back(place);
  // Kept at most half full, so that a search ends soon at an empty slot.
  if (places_.size() * 2 > slots_.size()) {
    // The new place is already in places_, so grow indexes it too; first at 33 entries, as 66 >
    // 64.
    grow();
  } else {
    for (std::size_t slot = placeHash(place) & mask;; slot = (slot + 1) & mask) {
      if (slots_[slot] == 0) {
        slots_[slot] = number;
        break;
      }
    }
  }
  return number;
}

// Twice the slots, every place placed again.
void PlaceSet::grow() {
  slots_.assign(slots_.size() * 2, 0);
  std::size_t mask = slots_.size() - 1;
  // Stored places are distinct, so any free slot will do without comparing.
  for (PlaceNumber number = 1; number < places_.size(); ++number) {
    std::size_t slot = placeHash(places_[number]) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = number;
  }
}

}  // namespace paf
