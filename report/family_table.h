#pragma once

#include <cstdint>
#include <vector>

#include "paf/database.h"
#include "paf/name_table.h"

namespace report {

// What the walks and the line writer use of one individual record.
struct PersonFacts {
  paf::PersonNames names;
  // The year of birth, else of christening; of death, else of burial; 0
  // when neither is known (years run 1 to 4095).
  std::uint16_t born = 0;
  std::uint16_t died = 0;
  std::int16_t nextSibling = 0;
  std::int16_t ownMarriage = 0;
  std::int16_t parentsMarriage = 0;
  char sex = 0;

  friend bool operator==(const PersonFacts&, const PersonFacts&) = default;
};

// What the walks use of one marriage record.
struct MarriageFacts {
  std::int16_t husband = 0;
  std::int16_t wife = 0;
  std::int16_t firstChild = 0;
  std::int16_t husbandNextMarriage = 0;
  std::int16_t wifeNextMarriage = 0;

  friend bool operator==(const MarriageFacts&, const MarriageFacts&) = default;
};

// Those fields of every record a report may visit, decoded once per report
// in one pass over each file: the walks visit people in family order, which
// in a database typed in over the years lies all over INDIV2.DAT, and a
// small array of these stays in the cache where the records do not. A
// number the file does not hold reads as all zeros, as readIndividual and
// readMarriage give it.
class FamilyTable {
 public:
  // Individuals 0 to individualCount and marriages 0 to marriageCount
  // (number 0 all zeros); the memory of an earlier load is reused.
  void load(const paf::Database& db, std::int32_t individualCount, std::int32_t marriageCount);

  // `rin` and `number` must lie in 0 to the counts loaded.
  const PersonFacts& person(std::int32_t rin) const { return people_[static_cast<size_t>(rin)]; }
  const MarriageFacts& marriage(std::int32_t number) const {
    return marriages_[static_cast<size_t>(number)];
  }

 private:
  std::vector<PersonFacts> people_;
  std::vector<MarriageFacts> marriages_;
};

// The facts of one record as the table holds them.
PersonFacts personFacts(const paf::IndividualRecord& record);

}  // namespace report
