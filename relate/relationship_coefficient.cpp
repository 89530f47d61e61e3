#include "relate/relationship_coefficient.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

namespace relate {

RelationshipCoefficient CoefficientOf(const std::vector<Relationship>& ways) {
  // The sum kept exactly as a count of each power of 1/2, then carried into
  // one binary fraction: bits[e] set means (1/2)^e is in it.
  std::map<int, std::uint64_t> counts;
  RelationshipCoefficient result;
  for (const Relationship& r : ways) {
    bool couple = r.up > 0 && r.down > 0 && !r.half;
    int exponent = r.up + r.down - (couple ? 1 : 0);
    ++counts[exponent];
    result.value += std::ldexp(1.0, -exponent);
  }
  if (counts.empty()) {
    result.fraction = "0";
    return result;
  }
  std::map<int, bool> bits;
  for (auto e = counts.rbegin(); e != counts.rend(); ++e) {
    std::uint64_t count = e->second;
    if (count % 2 == 1) bits[e->first] = true;
    if (count / 2 != 0) counts[e->first - 1] += count / 2;
  }
  int largest = bits.rbegin()->first;  // the denominator is 2^largest
  int smallest = bits.begin()->first;  // the numerator's top bit
  if (largest > 62 || largest - smallest > 62) return result;
  std::uint64_t numerator = 0;
  for (const auto& [exponent, set] : bits) {
    if (set) numerator += std::uint64_t{1} << (largest - exponent);
  }
  std::int64_t shift = largest;
  while (shift < 0) {
    // A sum of 2 or more (inbred data): a whole number.
    numerator <<= 1;
    ++shift;
  }
  result.fraction = std::to_string(numerator) + "/" + std::to_string(std::uint64_t{1} << shift);
  if (shift == 0) result.fraction = std::to_string(numerator);
  return result;
}

std::string CoefficientSentence(const RelationshipCoefficient& coefficient, bool complete) {
  char value[64];
  std::snprintf(value, sizeof value, "%.6g", coefficient.value);
  // A percentage to two places, or three significant digits below 1%.
  double percent = coefficient.value * 100;
  char digits[64];
  std::snprintf(digits, sizeof digits, percent >= 1 ? "%.2f" : "%.3g", percent);
  std::string share = digits;
  if (percent >= 1) {
    while (share.back() == '0') share.pop_back();
    if (share.back() == '.') share.pop_back();
  }
  share += "%";
  std::string exact = coefficient.fraction.empty() || coefficient.fraction == value
                          ? std::string(value)
                          : coefficient.fraction + " (" + value + ")";
  std::string atLeast = complete ? "" : "at least ";
  return "Coefficient of relationship " + atLeast + exact + ": they are expected to share " +
         atLeast + share + " of their DNA.";
}

}  // namespace relate
