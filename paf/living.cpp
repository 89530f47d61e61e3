/*
 * Judges who counts as living from recorded dates, then from close family. countsAsLiving settles
 * one person, asking recentFamily only when no life-start year is known. livingPeople first
 * applies that rule to every usable record, then works through a list of people whose living
 * status still has to spread, using forEachCloseRelative to reach their undated relatives. The
 * first pass has to finish before the spreading, which looks up relatives of any RIN in the
 * records it loaded.
 */
#include "paf/living.h"

namespace paf {
namespace {

bool recentStart(const IndividualRecord& person, int firstYear) {
  int year = lifeStartYear(person);
  // Year 0 means unknown and has to be ruled out by itself, since a large window could bring
  // firstYear down to 0 or below.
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
  // A chain without repeats cannot be longer than the number of marriages, so the step limit cuts
  // off only loops.
  for (std::int32_t steps = 0; m >= 1 && m <= marriages && steps < marriages; ++steps) {
    readMarriage(db, m, family);
    bool husband = family.husband == rin || (family.wife != rin && person.sex == 'M');
    std::int32_t spouse = husband ? family.wife : family.husband;
    if (spouse >= 1 && spouse <= people && readIndividual(db, spouse, other) && other.sex != 'D' &&
        recentStart(other, firstYear)) {
      return true;
    }
    std::int32_t child = family.firstChild;
    for (std::int32_t k = 0; child >= 1 && child <= people && k < people; ++k) {
      readIndividual(db, child, other);
      // A deleted child is passed over as evidence, but its sibling link below is still followed.
      if (other.sex != 'D' && recentStart(other, firstYear)) return true;
      child = other.nextSibling;
    }
    m = husband ? family.husbandNextMarriage : family.wifeNextMarriage;
  }
  return false;
}

// The parents, spouses and children of individual `rin`, each call of
// `visit` one of them (0 and RINs out of range left out). Chains are
// followed at most as far as the files have records.
template <typename Visit>
void forEachCloseRelative(const Database& db, std::int32_t rin, const IndividualRecord& person,
                          Visit visit) {
  const std::int32_t people = usableIndividualCount(db);
  const std::int32_t marriages = usableMarriageCount(db);
  // Visitors may use the RIN as an index without checking it, because this keeps it from 1 to the
  // usable count. It also keeps out a record linked to itself.
  auto valid = [&](std::int32_t other) { return other >= 1 && other <= people && other != rin; };
  MarriageRecord family;
  IndividualRecord child;
  if (person.parentsMarriage >= 1 && person.parentsMarriage <= marriages) {
    readMarriage(db, person.parentsMarriage, family);
    if (valid(family.husband)) visit(family.husband);
    if (valid(family.wife)) visit(family.wife);
  }
  std::int32_t m = person.ownMarriage;
  for (std::int32_t steps = 0; m >= 1 && m <= marriages && steps < marriages; ++steps) {
    readMarriage(db, m, family);
    bool husband = family.husband == rin || (family.wife != rin && person.sex == 'M');
    std::int32_t spouse = husband ? family.wife : family.husband;
    if (valid(spouse)) visit(spouse);
    std::int32_t next = family.firstChild;
    for (std::int32_t k = 0; next >= 1 && next <= people && k < people; ++k) {
      // The same relative can be visited more than once, through two marriages or a looping chain,
      // so `visit` has to tolerate repeats.
      if (valid(next)) visit(next);
      readIndividual(db, next, child);
      next = child.nextSibling;
    }
    m = husband ? family.husbandNextMarriage : family.wifeNextMarriage;
  }
}

}  // namespace

bool undated(const IndividualRecord& person) {
  return !hasDate(person.birthDate) && !hasDate(person.christeningDate) &&
         !hasDate(person.deathDate) && !hasDate(person.burialDate);
}

std::vector<std::uint8_t> livingPeople(const Database& db, int thisYear, int years) {
  const std::int32_t count = usableIndividualCount(db);
  // One slot more than there are people lets a RIN be the index directly; slot 0 stays 0.
  std::vector<std::uint8_t> living(static_cast<std::size_t>(count) + 1, 0);
  std::vector<IndividualRecord> people(static_cast<std::size_t>(count) + 1);
  std::vector<std::int32_t> spreading;
  for (std::int32_t rin = 1; rin <= count; ++rin) {
    IndividualRecord& person = people[static_cast<std::size_t>(rin)];
    readIndividual(db, rin, person);
    if (countsAsLiving(db, rin, person, thisYear, years)) {
      living[static_cast<std::size_t>(rin)] = 1;
      spreading.push_back(rin);
    }
  }
  // Living spreads to undated parents, spouses and children, and on from
  // them; each person is taken once.
  while (!spreading.empty()) {
    std::int32_t rin = spreading.back();
    spreading.pop_back();
    forEachCloseRelative(db, rin, people[static_cast<std::size_t>(rin)], [&](std::int32_t other) {
      const IndividualRecord& relative = people[static_cast<std::size_t>(other)];
      // Someone with a date of their own was already settled by the first pass and also blocks the
      // spread: a mother born in 1890 is neither marked nor used to reach her other relatives.
      if (living[static_cast<std::size_t>(other)] || relative.sex == 'D' || !undated(relative)) return;
      // Marked together with the push, so nobody enters the list twice and the loop ends even when
      // relatives link back to each other.
      living[static_cast<std::size_t>(other)] = 1;
      spreading.push_back(other);
    });
  }
  return living;
}

int lifeStartYear(const IndividualRecord& person) {
  int year = dateYear(person.birthDate);
  return year != 0 ? year : dateYear(person.christeningDate);
}

bool hasDate(const PackedDate& date) {
  DateParts parts = decodeDate(date);
  // A partial date is enough: "12 JAN" without a year still counts as a recorded death.
  return parts.year != 0 || parts.month != 0 || parts.day != 0;
}

bool countsAsLiving(const Database& db, std::int32_t rin, const IndividualRecord& person,
                    int thisYear, int years) {
  if (person.sex == 'D' || hasDate(person.deathDate) || hasDate(person.burialDate)) return false;
  // The first year is itself inside the window: 2026 with 100 years gives 1926, so a birth in 1926
  // counts and one in 1925 does not.
  int firstYear = thisYear - years;
  // A known year decides alone, so someone born in 1900 is not made living by a child born in
  // 1990.
  if (lifeStartYear(person) != 0) return recentStart(person, firstYear);
  return recentFamily(db, rin, person, firstYear);
}

}  // namespace paf
