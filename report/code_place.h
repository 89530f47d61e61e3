#pragma once

#include <optional>
#include <string_view>

namespace report {

// Where a relative stands from the starting individual: the common ancestor
// `up` generations above, the relative `down` generations below that
// ancestor. A child is {0, 1}, a grandparent {2, 0}, a sibling {1, 1}, a
// first cousin once removed {2, 3} or {3, 2}.
struct KinshipPlace {
  int up = 0;
  int down = 0;
  bool operator==(const KinshipPlace&) const = default;
};

// The place a code stands for; `siblingsUp` is the `up` of the siblings,
// aunts and uncles whose descendants the code's section holds, which tells
// which of the two places a cousin's code names. Nothing for the starting
// individual, a spouse, a code the report never makes, or a cousin's code
// that fits neither place.
std::optional<KinshipPlace> CodePlace(std::string_view code, int siblingsUp);

}  // namespace report
