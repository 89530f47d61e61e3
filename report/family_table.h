#pragma once

#include <cstdint>
#include <vector>

#include "paf/database.h"
#include "paf/name_table.h"

namespace report {

// What the walks follow of one individual record: read for every person
// they pass, so kept apart from what only a printed line needs, sixteen bytes
// a person.
struct PersonLinks {
  std::int32_t nextSibling = 0;
  std::int32_t ownMarriage = 0;
  std::int32_t parentsMarriage = 0;
  char sex = 0;

  friend bool operator==(const PersonLinks&, const PersonLinks&) = default;
};

// What the line writer uses of one individual record.
struct PersonFacts {
  paf::PersonNames names;
  // The year of birth, else of christening; of death, else of burial; 0
  // when neither is known (years run 1 to 4095).
  std::uint16_t born = 0;
  std::uint16_t died = 0;
  char sex = 0;  // for the index's mark of it

  friend bool operator==(const PersonFacts&, const PersonFacts&) = default;
};

// What the walks use of one marriage record.
struct MarriageFacts {
  std::int32_t husband = 0;
  std::int32_t wife = 0;
  std::int32_t firstChild = 0;
  std::int32_t husbandNextMarriage = 0;
  std::int32_t wifeNextMarriage = 0;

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

  // The links alone, each record decoded when first asked for: for walks
  // that print nothing and may end after a few people (the facts stay
  // unread). The database must outlive the table.
  void attach(const paf::Database& db, std::int32_t individualCount, std::int32_t marriageCount);

  // `rin` and `number` must lie in 0 to the counts loaded.
  const PersonLinks& links(std::int32_t rin) const {
    const PersonLinks& person = links_[static_cast<size_t>(rin)];
    if (person.sex == kUnreadSex && attached_ != nullptr) readPerson(rin);
    return person;
  }
  // Only after load().
  const PersonFacts& facts(std::int32_t rin) const { return facts_[static_cast<size_t>(rin)]; }
  const MarriageFacts& marriage(std::int32_t number) const {
    const MarriageFacts& marriage = marriages_[static_cast<size_t>(number)];
    if (marriage.firstChild == kUnreadChild && attached_ != nullptr) readMarriage(number);
    return marriage;
  }

  void swap(FamilyTable& other) noexcept;

 private:
  void readPerson(std::int32_t rin) const;
  void readMarriage(std::int32_t number) const;

  // When attached, a record not read yet holds these in its sex or first
  // child, so one look at the entry tells; a record that holds such a value
  // itself is only read again each time.
  static constexpr char kUnreadSex = static_cast<char>(0xFF);
  static constexpr std::int32_t kUnreadChild = -1;

  mutable std::vector<PersonLinks> links_;
  std::vector<PersonFacts> facts_;
  mutable std::vector<MarriageFacts> marriages_;
  const paf::Database* attached_ = nullptr;
  // Each record read goes here first (a record set up anew for each read
  // would cost more than decoding it).
  mutable paf::IndividualRecord individual_;
  mutable paf::MarriageRecord marriage_;
};

// The links and facts of one record as the table holds them.
PersonLinks personLinks(const paf::IndividualRecord& record);
PersonFacts personFacts(const paf::IndividualRecord& record);
MarriageFacts marriageFacts(const paf::MarriageRecord& record);

}  // namespace report
