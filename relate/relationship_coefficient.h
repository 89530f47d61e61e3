#pragma once

#include <string>
#include <vector>

#include "relate/relationship_finder.h"

namespace relate {

// What the ways two people are related add up to: each way through one
// common ancestor (a half relationship, or one an ancestor of the other)
// adds (1/2)^(up + down), each way through a couple twice that. For people
// whose common ancestors are not inbred this is the expected share of their
// DNA that they have from those ancestors.
struct RelationshipCoefficient {
  double value = 0;
  // The exact sum, "9/64", when its denominator is at most 2^62; else "".
  std::string fraction;
};

// The sum over `ways` (FindWays' list).
RelationshipCoefficient CoefficientOf(const std::vector<Relationship>& ways);

// "Coefficient of relationship 9/64 (0.140625): they are expected to share
// 14.06% of their DNA." With `complete` false not every way beyond the
// generations the search followed whole is in the sum: "at least".
std::string CoefficientSentence(const RelationshipCoefficient& coefficient, bool complete);

}  // namespace relate
