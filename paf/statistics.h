#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "paf/database.h"
#include "paf/living.h"

namespace paf {

// Births, deaths and lifespans of one century ("1800s": the years 1800 to
// 1899). Births and deaths count by the year of the event (christening and
// burial standing in); lifespans count by the century of birth, for those
// whose birth and death years are both known.
struct CenturyFigures {
  int century = 0;  // the first year: 1800
  std::int32_t births = 0;
  std::int32_t deaths = 0;
  std::int32_t lifespans = 0;
  std::int64_t lifeYears = 0;  // the lifespans' sum
  int longest = 0;
  std::int32_t longestRin = 0;
};

// A name text (code page 437) and how many people bear it.
struct NameCount {
  std::string text;
  std::int32_t people = 0;
};

struct FamilySize {
  std::int32_t marriage = 0;
  std::int32_t husband = 0;
  std::int32_t wife = 0;
  std::int32_t children = 0;
};

// What a family historian asks of a whole database. Deleted records are
// left out of everything.
struct Statistics {
  std::int32_t people = 0;
  std::int32_t men = 0;
  std::int32_t women = 0;
  std::int32_t sexNotRecorded = 0;
  std::int32_t living = 0;    // counted as living (paf/living.h)
  std::int32_t families = 0;  // marriages naming a husband, a wife or a child
  // The longest line of descent the parent links make, in generations of
  // people (a person with neither parents nor children is 1).
  int generations = 0;
  int earliestYear = 0;  // of any event; 0 when none is dated
  int latestYear = 0;
  std::vector<CenturyFigures> centuries;    // earliest first, only those with a figure
  std::vector<NameCount> surnames;          // most borne first, ties by text
  std::vector<NameCount> givenNames;        // first given names
  std::vector<FamilySize> largestFamilies;  // most children first, ties by number
  std::int32_t withoutParents = 0;
  std::int32_t withoutDates = 0;  // no birth, christening, death or burial date
  std::int32_t withoutName = 0;   // no surname and no given name
};

// The statistics of the database, the living counted in `thisYear` with a
// window of `livingYears`; the lists of names and families keep `top`
// entries. Costs a few passes over the records.
Statistics computeStatistics(const Database& db, int thisYear, int livingYears = kLivingYears,
                             std::size_t top = 10);

}  // namespace paf
