#pragma once

#include <cstdint>
#include <vector>

#include "paf/database.h"
#include "paf/records.h"

namespace paf {

// How many years back a birth still makes someone count as living.
inline constexpr int kLivingYears = 100;

// The year a life is known to start by: the birth year, else the
// christening year; 0 when neither date has a year.
int lifeStartYear(const IndividualRecord& person);

// Whether a date is recorded at all: a year, a month or a day.
bool hasDate(const PackedDate& date);

// Whether individual `rin` counts as living in `thisYear`: no death date and
// no burial date, and a life-start year from thisYear - years on (a later
// year too); or, with no such year at all, a spouse or a child whose
// life-start year is from thisYear - years on. Deleted records never count.
bool countsAsLiving(const Database& db, std::int32_t rin, const IndividualRecord& person,
                    int thisYear, int years = kLivingYears);

// Whether the person has no birth, christening, death or burial date at all.
bool undated(const IndividualRecord& person);

// Who counts as living in `thisYear`, indexed by RIN (0 to the usable
// individual count): everyone countsAsLiving says, and then everyone
// undated whose parent, spouse or child counts as living, near or far (an
// undated child of a living man is living, and so is that child's undated
// spouse). Deleted records never count.
std::vector<std::uint8_t> livingPeople(const Database& db, int thisYear,
                                       int years = kLivingYears);

}  // namespace paf
