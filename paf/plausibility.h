#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "paf/database.h"

namespace paf {

// The limits beyond which the facts of a sound database look wrong. The
// defaults are the ones family historians' verification tools use.
struct PlausibilityLimits {
  int maxAge = 90;               // age at death; also: born that long ago, no death
  int maxChristeningDelay = 10;  // years from birth to christening
  int minMotherAge = 17;         // at a child's birth
  int maxMotherAge = 48;
  int minFatherAge = 18;
  int maxFatherAge = 65;
  int maxSpouseAgeDifference = 30;  // years between the spouses' births
  int maxChildrenSpan = 25;         // years from the eldest's birth to the youngest's
  int maxChildren = 15;             // children of one marriage
  int thisYear = 0;                 // the year "born over maxAge years ago" counts from
};

// The kinds of doubtful facts, in the order a check lists them.
enum class DoubtKind {
  DeathBeforeBirth,        // death or burial before birth or christening
  ChristeningBeforeBirth,  // christened before being born
  BurialBeforeDeath,       // buried before dying
  LateChristening,         // christened more than maxChristeningDelay years after birth
  OldAge,                  // died older than maxAge
  OldWithoutDeath,         // no death or burial (date or place), born more than maxAge years ago
  YoungMother,             // under minMotherAge at a child's birth
  OldMother,               // over maxMotherAge at a child's birth
  YoungFather,             // under minFatherAge at a child's birth
  OldFather,               // over maxFatherAge at a child's birth
  BornAfterMotherDied,     // a child born after the mother's death
  BornAfterFatherDied,     // a child born more than a year after the father's death
  ParentYoungerThanChild,  // a parent born after the child
  SpouseAgeDifference,     // spouses born more than maxSpouseAgeDifference years apart
  ChildrenSpan,            // children's births over more than maxChildrenSpan years
  ManyChildren,            // more than maxChildren children in one marriage
  FemaleHusband,           // a marriage's husband recorded as female
  MaleWife,                // a marriage's wife recorded as male
  NotConnected,            // no parent, spouse or child recorded
  EnteredTwice,  // another record with the same name, sex and birth date, no other death
};

inline constexpr int kDoubtKinds = static_cast<int>(DoubtKind::EnteredTwice) + 1;

// One doubtful fact: the record it is told at (an individual, or a marriage
// for the kinds about a couple or their children) and the facts that make
// it doubtful; appendDoubtDetail words them.
struct Doubt {
  DoubtKind kind;
  bool marriage = false;  // `number` is a marriage number, else a RIN
  std::int32_t number = 0;
  // The other people named: the child at whose birth, the parent who had
  // died, the husband and the wife; 0 for none.
  std::int32_t other = 0;
  std::int32_t second = 0;
  // The ages, years, counts it tells.
  int value = 0;
  int secondValue = 0;
  std::vector<std::int32_t> alike;  // EnteredTwice: the other records
};

// Every doubtful fact of the live records, grouped by kind in the order of
// DoubtKind, within a kind by record number. Dates are compared only where
// they tell the order for certain: a date qualified "before" or "after" is
// left out, a year alone is compared as a year, and "about" dates as they
// stand. The christening stands in for a missing birth, the burial for a
// missing death. Reads the snapshot only; the cost grows with the records.
std::vector<Doubt> checkPlausibility(const Database& db, const PlausibilityLimits& limits);

// "Mother under 17 at a child's birth" (the limit in the title), and
// "young-mother" for scripts.
std::string doubtTitle(DoubtKind kind, const PlausibilityLimits& limits);
std::string_view doubtKey(DoubtKind kind);

// What is doubtful, in the database's code page, after `out`: for an
// individual the name first ("Mary SMITH: 15 at the birth of 40 John
// SMITH"), for a marriage the people it concerns.
void appendDoubtDetail(const Database& db, const Doubt& doubt, std::string& out);

}  // namespace paf
