/*
 * Climbs from one person a generation at a time, counting how many pedigree places each ancestor
 * fills and noting those without parents. Arrays indexed by RIN carry the state between
 * generations: the place counts are rebuilt for each one, while the first-reached links and
 * generations are set once and kept. Those links are later followed back to give the line to each
 * end.
 */
#include "report/ends_of_lines.h"

#include <cmath>

#include "paf/family_links.h"

namespace report {
namespace {

constexpr std::int32_t kNotReached = -1;

// The line from `start` to `rin` along the first-reached links.
std::vector<std::int32_t> LineTo(const std::vector<std::int32_t>& reachedFrom, std::int32_t start,
                                 std::int32_t rin) {
  std::vector<std::int32_t> line;
  // `rin` must have been reached already. Each link leads to someone reached earlier, so the chain
  // comes back to `start`.
  for (std::int32_t at = rin; at != start; at = reachedFrom[static_cast<std::size_t>(at)]) {
    line.push_back(at);
  }
  line.push_back(start);
  return {line.rbegin(), line.rend()};
}

}  // namespace

EndsOfLines FindEndsOfLines(const paf::Database& db, std::int32_t start) {
  EndsOfLines result;
  const std::int32_t count = paf::usableIndividualCount(db);
  if (start < 1 || start > count) return result;
  const auto size = static_cast<std::size_t>(count) + 1;
  // For each person reached: whom it was first reached from; and, for the
  // generation being built, in how many pedigree places it stands.
  std::vector<std::int32_t> reachedFrom(size, kNotReached);
  std::vector<int> firstGeneration(size, 0);
  std::vector<double> places(size, 0);
  // Linking the start to itself marks it as reached, so a cycle that returns to it cannot
  // overwrite the link and LineTo still ends there.
  reachedFrom[static_cast<std::size_t>(start)] = start;
  std::vector<std::int32_t> generation{start};
  places[static_cast<std::size_t>(start)] = 1;
  paf::IndividualRecord person;
  for (int g = 1; !generation.empty() && g <= count; ++g) {
    std::vector<std::int32_t> parents;
    std::vector<double> childPlaces;
    childPlaces.reserve(generation.size());
    for (std::int32_t rin : generation)
      childPlaces.push_back(places[static_cast<std::size_t>(rin)]);
    // The counts are copied out and cleared before any parent is added, since in a cycle one
    // person can stand in both generations.
    for (std::int32_t rin : generation) places[static_cast<std::size_t>(rin)] = 0;
    for (std::size_t i = 0; i < generation.size(); ++i) {
      paf::readIndividual(db, generation[i], person);
      paf::Parents both = paf::parentsOf(db, person);
      for (std::int32_t parent : {both.father, both.mother}) {
        if (parent == 0) continue;
        auto k = static_cast<std::size_t>(parent);
        // Zero means not yet met in this generation. If two people with one place each share a
        // father, he is pushed once and his count becomes 2.
        if (places[k] == 0) parents.push_back(parent);
        places[k] += childPlaces[i];
        if (reachedFrom[k] == kNotReached) {
          reachedFrom[k] = generation[i];
          firstGeneration[k] = g;
        }
      }
    }
    if (parents.empty()) break;
    GenerationCompleteness completeness;
    completeness.generation = g;
    completeness.possible = std::ldexp(1.0, g);
    completeness.people = static_cast<std::int32_t>(parents.size());
    for (std::int32_t parent : parents) {
      completeness.known += places[static_cast<std::size_t>(parent)];
      paf::readIndividual(db, parent, person);
      paf::Parents theirs = paf::parentsOf(db, person);
      bool end = theirs.father == 0 && theirs.mother == 0;
      if (end) ++completeness.ends;
      // An end met again farther up was listed where it stood nearest.
      if (end && firstGeneration[static_cast<std::size_t>(parent)] == g) {
        result.ends.push_back({parent, g, LineTo(reachedFrom, start, parent)});
      }
    }
    result.generations.push_back(completeness);
    generation = std::move(parents);
  }
  return result;
}

}  // namespace report
