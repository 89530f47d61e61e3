/*
 * Keeps the family links of people and marriages in arrays indexed by RIN and marriage number.
 * After load every entry is filled; after attach the entries hold only unread markers, and
 * readPerson and readMarriage replace them one at a time. An attached database must outlive its
 * use here, since only its address is kept.
 */
#include "report/family_table.h"

#include <algorithm>

#include "paf/packed_date.h"

namespace report {

// A year of 0 counts as missing: with no birth year and a christening in 1802, born is 1802.
// Burial stands in for death the same way.
PersonFacts personFacts(const paf::IndividualRecord& record) {
  PersonFacts facts;
  facts.names = paf::personNames(record);
  int born = paf::dateYear(record.birthDate);
  if (born == 0) born = paf::dateYear(record.christeningDate);
  int died = paf::dateYear(record.deathDate);
  if (died == 0) died = paf::dateYear(record.burialDate);
  facts.born = static_cast<std::uint16_t>(born);
  facts.died = static_cast<std::uint16_t>(died);
  facts.sex = record.sex;
  return facts;
}

PersonLinks personLinks(const paf::IndividualRecord& record) {
  return {record.nextSibling, record.ownMarriage, record.parentsMarriage, record.sex};
}

MarriageFacts marriageFacts(const paf::MarriageRecord& record) {
  return {record.husband, record.wife, record.firstChild, record.husbandNextMarriage,
          record.wifeNextMarriage};
}

void FamilyTable::load(const paf::Database& db, std::int32_t individualCount,
                       std::int32_t marriageCount) {
  attached_ = nullptr;
  // One more than the count, so that a RIN is its own index: 5 individuals give entries 0 to 5. A
  // negative count leaves entry 0 alone.
  const size_t people = static_cast<size_t>(std::max(individualCount, 0)) + 1;
  links_.resize(people);
  facts_.resize(people);
  marriages_.resize(static_cast<size_t>(std::max(marriageCount, 0)) + 1);
  paf::IndividualRecord individual;
  for (size_t rin = 0; rin < people; ++rin) {
    paf::readIndividual(db, static_cast<std::int32_t>(rin), individual);
    links_[rin] = personLinks(individual);
    facts_[rin] = personFacts(individual);
  }
  paf::MarriageRecord marriage;
  for (size_t number = 0; number < marriages_.size(); ++number) {
    paf::readMarriage(db, static_cast<std::int32_t>(number), marriage);
    marriages_[number] = marriageFacts(marriage);
  }
}

void FamilyTable::attach(const paf::Database& db, std::int32_t individualCount,
                         std::int32_t marriageCount) {
  attached_ = &db;
  // Stays empty while attached, because readPerson fills in the links but no names or years.
  facts_.clear();
  PersonLinks unreadPerson;
  unreadPerson.sex = kUnreadSex;
  MarriageFacts unreadMarriage;
  unreadMarriage.firstChild = kUnreadChild;
  links_.assign(static_cast<size_t>(std::max(individualCount, 0)) + 1, unreadPerson);
  marriages_.assign(static_cast<size_t>(std::max(marriageCount, 0)) + 1, unreadMarriage);
}

void FamilyTable::readPerson(std::int32_t rin) const {
  // The whole record, read in order, costs less than its links picked out
  // of it: the record's bytes come into the cache together.
  paf::readIndividual(*attached_, rin, individual_);
  links_[static_cast<size_t>(rin)] = personLinks(individual_);
}

void FamilyTable::readMarriage(std::int32_t number) const {
  paf::readMarriage(*attached_, number, marriage_);
  marriages_[static_cast<size_t>(number)] = marriageFacts(marriage_);
}

// The records individual_ and marriage_ are not exchanged, as they only hold the latest read on
// its way into the arrays.
void FamilyTable::swap(FamilyTable& other) noexcept {
  links_.swap(other.links_);
  facts_.swap(other.facts_);
  marriages_.swap(other.marriages_);
  std::swap(attached_, other.attached_);
}

}  // namespace report
