#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "paf/database.h"
#include "paf/privacy.h"

namespace paf {

// The kinds of damage a database can carry, in the order a check lists them.
enum class DamageKind {
  HeaderCount,         // a header count that disagrees with the file's size
  LinkOutOfRange,      // a link to a record number the file does not hold
  LinkToDeleted,       // a link from a live record to a deleted individual
  DeletedStillLinked,  // a deleted individual that still names a family
  MarriageChainLoop,   // a chain of next marriages that comes back on itself
  ChildrenChainLoop,   // a chain of next siblings that comes back on itself
  ChildNotListed,      // a child whose parents' marriage does not list it
  ChildListedByOther,  // a marriage lists a child who names other parents
  AncestryCycle,       // someone who is his or her own ancestor
  NameTreeOrder,       // a name in the wrong place of the name tree
  NameTreeLoop,        // a name tree link back to a name already in the tree
  ImpossibleDate,      // a month above 13, a day the month does not have
  NoName,              // a live individual with no surname and no given name
};

inline constexpr int kDamageKinds = static_cast<int>(DamageKind::NoName) + 1;

// Which file a damaged record is in.
enum class DamagedFile { Individuals, Marriages, Names };

// One thing wrong: the record it is found in (number 0 for a file's header)
// and what is wrong with it. `detail` is plain text; a name's text in it is
// in the database's code page.
struct Damage {
  DamageKind kind;
  DamagedFile file;
  std::int32_t number;
  std::string detail;
};

// Everything wrong with the database, grouped by kind in the order of
// DamageKind, within a kind by file and record number. A loop or a cycle is
// told once, at its smallest record. Empty for a sound database. Reads the
// snapshot only; costs a few passes over the records.
//
// With the living hidden (or shown by initials), every problem is still
// found, but the impossible dates of people who count as living are not
// told, and a text of the name table that only their records use is named
// by its number alone.
std::vector<Damage> checkDatabase(const Database& db, const Privacy& privacy = {});

// "Links out of range"; and "link-out-of-range" for scripts.
std::string_view damageTitle(DamageKind kind);
std::string_view damageKey(DamageKind kind);

// "individual 5", "marriage 3", "name 12", "INDIV2.DAT header".
std::string damagedRecordName(const Damage& damage);

}  // namespace paf
