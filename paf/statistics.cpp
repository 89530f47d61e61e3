/*
 * Computes the figures in one loop over the individuals and one over the marriages. The first loop
 * also collects name counts by number and each person's parents; mostBorne then turns the counts
 * into ranked texts, and longestLine turns the parents into a number of generations. The parents
 * vector is indexed by RIN with slot 0 unused, and a marriage of -1 in it marks a deleted record,
 * so longestLine can run only after the loop has filled it.
 */
#include "paf/statistics.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "paf/family_links.h"
#include "paf/name_table.h"

namespace paf {
namespace {

int yearOf(const PackedDate& date, const PackedDate& standIn) {
  int year = dateYear(date);
  return year != 0 ? year : dateYear(standIn);
}

// The most borne names of a count by name number, as texts.
std::vector<NameCount> mostBorne(const Database& db,
                                 const std::unordered_map<std::int32_t, std::int32_t>& counts,
                                 std::size_t top) {
  std::vector<NameCount> names;
  names.reserve(counts.size());
  for (const auto& [number, people] : counts) names.push_back({nameText(db, number), people});
  // The same text under two numbers (a damaged or hand-made name table)
  // counts once.
  std::sort(names.begin(), names.end(),
            [](const NameCount& a, const NameCount& b) { return a.text < b.text; });
  // Sorting has put equal texts side by side, so comparing with the last merged entry is enough:
  // Webb under two numbers with 2 and 3 people becomes one Webb with 5.
  std::vector<NameCount> merged;
  for (NameCount& name : names) {
    if (!merged.empty() && merged.back().text == name.text) {
      merged.back().people += name.people;
    } else {
      merged.push_back(std::move(name));
    }
  }
  // The stable sort leaves names with equal counts in text order. The cut to top comes last, or a
  // name split over two numbers could be dropped before its counts are added.
  std::stable_sort(merged.begin(), merged.end(),
                   [](const NameCount& a, const NameCount& b) { return a.people > b.people; });
  if (merged.size() > top) merged.resize(top);
  return merged;
}

// The longest line of descent: each person's generation is one more than
// the greater of the parents'. Worked out without recursion, taking people
// once their parents are done; people in an ancestry cycle (damaged data)
// never get that far and are left out. The children of each parent are
// kept in one array (counted, then placed), not a list each.
int longestLine(std::int32_t people, const std::vector<Parents>& parents) {
  const auto size = static_cast<std::size_t>(people) + 1;
  std::vector<std::uint8_t> waitingFor(size, 0);
  // After the running sum below, the children of parent p lie in children from index firstChild[p]
  // up to, but not including, firstChild[p + 1]. With 2 children for parent 1 and 1 for parent 3
  // among 3 people, the counts 0 0 2 0 1 become 0 0 2 2 3.
  std::vector<std::uint32_t> firstChild(size + 1, 0);
  // Used twice, to count and to place; both passes must accept the same links, or children would
  // be written outside their parent's range. Links to nobody, to oneself and to deleted records
  // are skipped.
  auto eachParent = [&](auto&& f) {
    for (std::int32_t rin = 1; rin <= people; ++rin) {
      const Parents& p = parents[static_cast<std::size_t>(rin)];
      if (p.marriage < 0) continue;
      for (std::int32_t parent : {p.father, p.mother}) {
        if (parent != 0 && parent != rin &&
            parents[static_cast<std::size_t>(parent)].marriage >= 0) {
          f(rin, static_cast<std::size_t>(parent));
        }
      }
    }
  };
  eachParent([&](std::int32_t rin, std::size_t parent) {
    ++waitingFor[static_cast<std::size_t>(rin)];
    ++firstChild[parent + 1];
  });
  for (std::size_t i = 1; i <= size; ++i) firstChild[i] += firstChild[i - 1];
  std::vector<std::int32_t> children(firstChild[size]);
  // The write position of each parent is a copy, since firstChild is needed unchanged for reading.
  std::vector<std::uint32_t> placed(firstChild.begin(), firstChild.end() - 1);
  eachParent([&](std::int32_t rin, std::size_t parent) { children[placed[parent]++] = rin; });

  std::vector<int> generation(size, 0);
  std::vector<std::int32_t> ready;
  for (std::int32_t rin = 1; rin <= people; ++rin) {
    auto k = static_cast<std::size_t>(rin);
    if (parents[k].marriage >= 0 && waitingFor[k] == 0) {
      ready.push_back(rin);
      generation[k] = 1;
    }
  }
  int longest = 0;
  while (!ready.empty()) {
    auto rin = static_cast<std::size_t>(ready.back());
    ready.pop_back();
    longest = std::max(longest, generation[rin]);
    for (std::uint32_t i = firstChild[rin]; i < firstChild[rin + 1]; ++i) {
      auto c = static_cast<std::size_t>(children[i]);
      // A father in generation 3 and a mother in 1 give a child in 4, whichever parent is taken
      // first.
      generation[c] = std::max(generation[c], generation[rin] + 1);
      // The count reaches 0 with the last parent done, so the generation is final when the child
      // is pushed. Descendants of a cycle never reach 0 either and stay out.
      if (--waitingFor[c] == 0) ready.push_back(children[i]);
    }
  }
  return longest;
}

}  // namespace

Statistics computeStatistics(const Database& db, int thisYear, int livingYears, std::size_t top) {
  Statistics s;
  const std::int32_t people = usableIndividualCount(db);
  std::map<int, CenturyFigures> centuries;
  std::unordered_map<std::int32_t, std::int32_t> surnames;
  std::unordered_map<std::int32_t, std::int32_t> givenNames;
  std::vector<Parents> parents(static_cast<std::size_t>(people) + 1);
  std::vector<std::uint8_t> living = livingPeople(db, thisYear, livingYears);
  IndividualRecord person;
  auto century = [&](int year) -> CenturyFigures& {
    // 1899 / 100 * 100 is 1800. The entry is made on first use, so only centuries with a figure
    // exist, and the map keeps them in order.
    CenturyFigures& figures = centuries[year / 100 * 100];
    figures.century = year / 100 * 100;
    return figures;
  };
  auto seeYear = [&](int year) {
    if (year == 0) return;
    if (s.earliestYear == 0 || year < s.earliestYear) s.earliestYear = year;
    s.latestYear = std::max(s.latestYear, year);
  };
  for (std::int32_t rin = 1; rin <= people; ++rin) {
    readIndividual(db, rin, person);
    if (person.sex == 'D') {
      parents[static_cast<std::size_t>(rin)].marriage = -1;  // not a person
      continue;
    }
    ++s.people;
    if (person.sex == 'M') {
      ++s.men;
    } else if (person.sex == 'F') {
      ++s.women;
    } else {
      ++s.sexNotRecorded;
    }
    if (living[static_cast<std::size_t>(rin)]) ++s.living;
    Parents& mine = parents[static_cast<std::size_t>(rin)];
    mine = parentsOf(db, person);
    if (mine.father == 0 && mine.mother == 0) ++s.withoutParents;
    if (!hasDate(person.birthDate) && !hasDate(person.christeningDate) &&
        !hasDate(person.deathDate) && !hasDate(person.burialDate)) {
      ++s.withoutDates;
    }
    if (person.surname == 0 && person.given1 == 0 && person.given2 == 0 && person.given3 == 0) {
      ++s.withoutName;
    }
    if (person.surname != 0) ++surnames[person.surname];
    if (person.given1 != 0) ++givenNames[person.given1];
    for (const PackedDate* date :
         {&person.birthDate, &person.christeningDate, &person.deathDate, &person.burialDate}) {
      seeYear(dateYear(*date));
    }
    int born = yearOf(person.birthDate, person.christeningDate);
    int died = yearOf(person.deathDate, person.burialDate);
    if (born != 0) ++century(born).births;
    if (died != 0) ++century(died).deaths;
    // Years out of order give no lifespan; birth and death in the same year give one of 0.
    if (born != 0 && died != 0 && died >= born) {
      CenturyFigures& figures = century(born);
      int span = died - born;
      ++figures.lifespans;
      figures.lifeYears += span;
      // A longestRin of 0 means none yet, which lets a first span of 0 be recorded. The strict
      // comparison keeps the lowest RIN among equals.
      if (figures.longestRin == 0 || span > figures.longest) {
        figures.longest = span;
        figures.longestRin = rin;
      }
    }
  }
  for (const auto& [first, figures] : centuries) s.centuries.push_back(figures);
  s.surnames = mostBorne(db, surnames, top);
  s.givenNames = mostBorne(db, givenNames, top);

  const std::int32_t marriages = usableMarriageCount(db);
  MarriageRecord family;
  std::vector<std::int32_t> children;
  std::vector<FamilySize> sizes;
  for (std::int32_t number = 1; number <= marriages; ++number) {
    readMarriage(db, number, family);
    childrenOf(db, number, children);
    // A spouse number that is not usable counts as no spouse; a marriage left with neither spouse
    // nor child is no family.
    FamilySize size{number, checkRin(db, family.husband) == RinCheck::Usable ? family.husband : 0,
                    checkRin(db, family.wife) == RinCheck::Usable ? family.wife : 0,
                    static_cast<std::int32_t>(children.size())};
    if (size.husband == 0 && size.wife == 0 && size.children == 0) continue;
    ++s.families;
    sizes.push_back(size);
  }
  // The marriages were added by rising number, so the stable sort leaves ties in that order.
  std::stable_sort(sizes.begin(), sizes.end(), [](const FamilySize& a, const FamilySize& b) {
    return a.children > b.children;
  });
  if (sizes.size() > top) sizes.resize(top);
  s.largestFamilies = std::move(sizes);
  s.generations = longestLine(people, parents);
  return s;
}

}  // namespace paf
