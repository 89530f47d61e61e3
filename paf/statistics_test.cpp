/*
 * Checks computeStatistics in two ways: against figures counted again from the links and data of
 * generated families, and against a hand-made group of five people whose totals can be worked out
 * by eye. Both pass 2027 as the current year, so the count of the living does not depend on the
 * day of the run.
 */
#include "paf/statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "testing/pedigree_links.h"
#include "testing/random_pedigree.h"

namespace paf {
namespace {

TEST(Statistics, CountsAsTheFamilyWasBuiltOverGeneratedFamilies) {
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    testing_support::FamilyBuilder family = testing_support::randomPedigree(seed, 500);
    const NewDatabase& data = family.data();
    testing_support::PedigreeLinks links = testing_support::pedigreeLinks(data);
    Statistics s = computeStatistics(family.database(""), 2027);
    const int people = static_cast<int>(data.individuals.size());
    int men = 0;
    int women = 0;
    int orphans = 0;
    for (int rin = 1; rin <= people; ++rin) {
      char sex = links.sex[static_cast<std::size_t>(rin)];
      men += sex == 'M';
      women += sex == 'F';
      orphans += links.father[static_cast<std::size_t>(rin)] == 0 &&
                 links.mother[static_cast<std::size_t>(rin)] == 0;
    }
    EXPECT_EQ(s.people, people);
    EXPECT_EQ(s.men, men);
    EXPECT_EQ(s.women, women);
    EXPECT_EQ(s.sexNotRecorded, people - men - women);
    EXPECT_EQ(s.withoutParents, orphans);
    EXPECT_EQ(s.families, static_cast<std::int32_t>(data.marriages.size()));
    // The longest line of descent, by following every line up.
    std::function<int(int)> depth = [&](int rin) -> int {
      // Ends only if no one is their own ancestor. A person without parents gives 1 + max(0, 0) =
      // 1, the same base as s.generations.
      if (rin == 0) return 0;
      return 1 + std::max(depth(links.father[static_cast<std::size_t>(rin)]),
                          depth(links.mother[static_cast<std::size_t>(rin)]));
    };
    int longest = 0;
    for (int rin = 1; rin <= people; ++rin) longest = std::max(longest, depth(rin));
    EXPECT_EQ(s.generations, longest);
    // Births by century, from the typed years.
    std::map<int, int> births;
    for (const NewIndividual& person : data.individuals) {
      // A person without a birth year would be counted under 0 here but not by computeStatistics,
      // so the comparison needs every generated person to have one.
      births[dateYear(person.birthDate) / 100 * 100] += 1;
    }
    std::map<int, int> counted;
    for (const CenturyFigures& c : s.centuries) {
      // A century with deaths alone has no entry in births, so it is left out here too.
      if (c.births != 0) counted[c.century] = c.births;
    }
    EXPECT_EQ(counted, births);
    ASSERT_FALSE(s.largestFamilies.empty());
    std::size_t most = 0;
    for (const NewMarriage& m : data.marriages) most = std::max(most, m.children.size());
    // Only the number of children is compared, as several families may share it.
    EXPECT_EQ(s.largestFamilies.front().children, static_cast<std::int32_t>(most));
  }
}

TEST(Statistics, LifespansNamesAndThoseWithoutDatesOrNames) {
  testing_support::FamilyBuilder f("Webb");
  int old = f.man("John", "1801", "1899");
  f.woman("Mary", "1850", "1900");
  f.man("John", "ABT 1890");  // no death: no lifespan
  f.person("", ' ');          // no date
  f.at(4).surname = "";       // and no name
  f.man("Abel", "1805", "1850");
  f.at(5).surname = "Ames";
  Statistics s = computeStatistics(f.database(""), 2027);
  ASSERT_EQ(s.centuries.size(), 2u);
  const CenturyFigures& c = s.centuries.front();
  EXPECT_EQ(c.century, 1800);
  // The births of 1801, 1850, 1890 and 1805; ABT does not keep a year from counting.
  EXPECT_EQ(c.births, 4);
  EXPECT_EQ(c.deaths, 2);
  // The death of 1900 counts in the 1900s; the lifespan in the century of
  // birth.
  EXPECT_EQ(s.centuries.back().century, 1900);
  EXPECT_EQ(s.centuries.back().births, 0);
  EXPECT_EQ(s.centuries.back().deaths, 1);
  EXPECT_EQ(c.lifespans, 3);
  // 1899 - 1801, 1900 - 1850 and 1850 - 1805.
  EXPECT_EQ(c.lifeYears, 98 + 50 + 45);
  EXPECT_EQ(c.longest, 98);
  EXPECT_EQ(c.longestRin, old);
  ASSERT_EQ(s.surnames.size(), 2u);
  EXPECT_EQ(s.surnames[0].text, "Webb");
  EXPECT_EQ(s.surnames[0].people, 3);
  EXPECT_EQ(s.surnames[1].text, "Ames");
  EXPECT_EQ(s.givenNames.front().text, "John");
  EXPECT_EQ(s.givenNames.front().people, 2);
  EXPECT_EQ(s.withoutDates, 1);
  EXPECT_EQ(s.withoutName, 1);
  EXPECT_EQ(s.earliestYear, 1801);
  EXPECT_EQ(s.latestYear, 1900);
  // The second John has no death date, but he was born about 137 years before 2027.
  EXPECT_EQ(s.living, 0);
  // Nobody here is linked to a parent, so each person is a line of one.
  EXPECT_EQ(s.generations, 1);
}

}  // namespace
}  // namespace paf
