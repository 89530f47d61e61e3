/*
 * Checks the search for ends of lines against a plain recursive climb that visits each pedigree
 * place separately. Generated families supply the parent links for the climb and the database for
 * the search, and the two results are compared by generation, by person and by line. A small
 * family with a cycle is checked against fixed results instead.
 */
#include "report/ends_of_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "testing/pedigree_links.h"
#include "testing/random_pedigree.h"

namespace report {
namespace {

using testing_support::PedigreeLinks;

// Every pedigree place of `start`'s ancestors, found by following every
// path up: per generation, how many places are filled and by whom.
struct Places {
  std::map<int, double> known;
  std::map<int, std::set<int>> people;
  std::map<int, int> nearest;  // ancestor -> nearest generation
};

// Keeps no record of whom it has visited, so an ancestor reached by two paths is counted twice in
// `known` but once in `people`. It ends only when the links hold no cycle.
void climb(const PedigreeLinks& links, int rin, int generation, Places& places) {
  for (int parent :
       {links.father[static_cast<std::size_t>(rin)], links.mother[static_cast<std::size_t>(rin)]}) {
    if (parent == 0) continue;
    places.known[generation + 1] += 1;
    places.people[generation + 1].insert(parent);
    auto [at, fresh] = places.nearest.emplace(parent, generation + 1);
    // Paths are followed depth first, so a longer one may arrive first and a shorter one must
    // lower the generation.
    if (!fresh && at->second > generation + 1) at->second = generation + 1;
    climb(links, parent, generation + 1, places);
  }
}

bool noParents(const PedigreeLinks& links, int rin) {
  return links.father[static_cast<std::size_t>(rin)] == 0 &&
         links.mother[static_cast<std::size_t>(rin)] == 0;
}

TEST(EndsOfLines, AsEveryPathUpFindsThemOverGeneratedFamilies) {
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    testing_support::FamilyBuilder family = testing_support::randomPedigree(seed, 300);
    PedigreeLinks links = testing_support::pedigreeLinks(family.data());
    paf::Database db = family.database("");
    const int count = static_cast<int>(links.sex.size()) - 1;
    for (int start = 1; start <= count; start += 3) {
      Places places;
      climb(links, start, 0, places);
      EndsOfLines found = FindEndsOfLines(db, start);
      ASSERT_EQ(found.generations.size(), places.known.size()) << start;
      for (const GenerationCompleteness& g : found.generations) {
        // Exact comparison of doubles works here because both sides are sums of whole numbers.
        EXPECT_EQ(g.known, places.known[g.generation]) << start << " " << g.generation;
        EXPECT_EQ(g.possible, std::ldexp(1.0, g.generation));
        const std::set<int>& people = places.people[g.generation];
        EXPECT_EQ(g.people, static_cast<std::int32_t>(people.size()));
        int ends = 0;
        for (int rin : people) ends += noParents(links, rin) ? 1 : 0;
        EXPECT_EQ(g.ends, ends);
      }
      std::set<int> expectedEnds;
      for (auto [rin, generation] : places.nearest) {
        if (noParents(links, rin)) expectedEnds.insert(rin);
      }
      std::set<int> ends;
      int previous = 0;
      for (const LineEnd& end : found.ends) {
        ends.insert(end.rin);
        EXPECT_EQ(end.generation, places.nearest[end.rin]);
        // Ends must come in order of generation; those of the same generation may stand in any
        // order here.
        EXPECT_GE(end.generation, previous);
        previous = end.generation;
        // The line is a chain of parents from the start to the end.
        ASSERT_EQ(end.line.size(), static_cast<std::size_t>(end.generation) + 1);
        EXPECT_EQ(end.line.front(), start);
        EXPECT_EQ(end.line.back(), end.rin);
        for (std::size_t i = 1; i < end.line.size(); ++i) {
          auto child = static_cast<std::size_t>(end.line[i - 1]);
          EXPECT_TRUE(links.father[child] == end.line[i] || links.mother[child] == end.line[i]);
        }
      }
      EXPECT_EQ(ends, expectedEnds) << start;
      // The set would hide an end listed twice, so the sizes are compared as well.
      EXPECT_EQ(found.ends.size(), expectedEnds.size());
    }
  }
}

// Adam's parents are Carl and Dora, and Carl's are Adam and Beth. The generations therefore
// alternate: Carl and Dora, Adam and Beth, then the same again, until the limit of four for four
// people. Dora is first reached in generation 1 and Beth in 2, which gives their order, and
// meeting them again in 3 and 4 adds no further ends.
TEST(EndsOfLines, AnAncestryCycleEnds) {
  testing_support::AncestryCycle cycle;
  EndsOfLines found = FindEndsOfLines(cycle.f.database(""), cycle.adam);
  // Beth and Dora have no parents; the cycle through Adam and Carl repeats
  // until the walk gives up after as many generations as there are people.
  ASSERT_EQ(found.ends.size(), 2u);
  EXPECT_EQ(found.ends[0].rin, cycle.dora);
  EXPECT_EQ(found.ends[1].rin, cycle.beth);
  EXPECT_EQ(found.generations.size(), 4u);
}

}  // namespace
}  // namespace report
