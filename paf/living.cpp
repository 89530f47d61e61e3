/*
 * Judges from the records whether a person may still be alive. A deleted mark or a death or burial
 * date settles the answer as no; otherwise the person's own start year decides, and only when that
 * is unknown (0) are spouses and children read from the database.
 */
#include "paf/living.h"

namespace paf {
namespace {

bool recentStart(const IndividualRecord& person, int firstYear) {
  int year = lifeStartYear(person);
  // The test for 0 matters when the window reaches back to year 0 or earlier, where an unknown
  // year would otherwise pass.
  return year != 0 && year >= firstYear;
}

// Whether a spouse or a child of individual `rin` started life from
// `firstYear` on. Chains are followed at most as far as the files have
// records, so damaged links that loop end the walk.
bool recentFamily(const Database& db, std::int32_t rin, const IndividualRecord& person,
                  int firstYear) {
  const std::int32_t people = usableIndividualCount(db);
  const std::int32_t marriages = usableMarriageCount(db);
  MarriageRecord family;
  IndividualRecord other;
  std::int32_t m = person.ownMarriage;
  for (std::int32_t steps = 0; m >= 1 && m <= marriages && steps < marriages; ++steps) {
    readMarriage(db, m, family);
    // A marriage naming `rin` on neither side is read by sex: 'M' takes the husband's side,
    // anything else the wife's. The same choice picks the next link below.
    bool husband = family.husband == rin || (family.wife != rin && person.sex == 'M');
    std::int32_t spouse = husband ? family.wife : family.husband;
    if (spouse >= 1 && spouse <= people && readIndividual(db, spouse, other) && other.sex != 'D' &&
        recentStart(other, firstYear)) {
      return true;
    }
    std::int32_t child = family.firstChild;
    for (std::int32_t k = 0; child >= 1 && child <= people && k < people; ++k) {
      readIndividual(db, child, other);
      if (other.sex != 'D' && recentStart(other, firstYear)) return true;
      child = other.nextSibling;
    }
    m = husband ? family.husbandNextMarriage : family.wifeNextMarriage;
  }
  return false;
}

}  // namespace

int lifeStartYear(const IndividualRecord& person) {
  int year = dateYear(person.birthDate);
  return year != 0 ? year : dateYear(person.christeningDate);
}

bool hasDate(const PackedDate& date) {
  DateParts parts = decodeDate(date);
  return parts.year != 0 || parts.month != 0 || parts.day != 0;
}

bool countsAsLiving(const Database& db, std::int32_t rin, const IndividualRecord& person,
                    int thisYear, int years) {
  if (person.sex == 'D' || hasDate(person.deathDate) || hasDate(person.burialDate)) return false;
  int firstYear = thisYear - years;
  // A known year is final: born 1900 with a child of 1990, asked in 2026, fails 1900 >= 1926
  // without a look at the family.
  if (lifeStartYear(person) != 0) return recentStart(person, firstYear);
  return recentFamily(db, rin, person, firstYear);
}

}  // namespace paf
