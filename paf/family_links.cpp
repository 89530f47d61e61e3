/*
 * Walks the numbered links between person and marriage records to find parents, own marriages and
 * children. Links come straight from the stored records, so each walk checks a number against the
 * usable count before reading by it, and ChainGuard stops a chain that loops. allChildrenOf joins
 * the two walks: marriagesOf gives the marriages, childrenOf the children of each.
 */
#include "paf/family_links.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace paf {
namespace {

bool usablePerson(const Database& db, std::int32_t rin) {
  return checkRin(db, rin) == RinCheck::Usable;
}

// The links of one chain met so far: a few are looked for in a list, a long
// chain (only damaged data makes one) in a set, so no chain costs more
// than its length.
class ChainGuard {
 public:
  // False when the chain has met `link` before.
  bool add(std::int32_t link) {
    if (count_ < kFew) {
      if (std::find(few_.begin(), few_.begin() + count_, link) != few_.begin() + count_) {
        return false;
      }
      few_[count_++] = link;
      return true;
    }
    // Empty only on the first call past the list, so the copy happens once: the 33rd link moves
    // the 32 listed ones over, then goes in itself.
    if (many_.empty()) many_.insert(few_.begin(), few_.end());
    return many_.insert(link).second;
  }

 private:
  static constexpr std::size_t kFew = 32;
  std::array<std::int32_t, kFew> few_{};
  std::size_t count_ = 0;
  std::unordered_set<std::int32_t> many_;
};

}  // namespace

Parents parentsOf(const Database& db, const IndividualRecord& person) {
  Parents parents;
  MarriageRecord family;
  if (person.parentsMarriage < 1 || person.parentsMarriage > usableMarriageCount(db) ||
      !readMarriage(db, person.parentsMarriage, family)) {
    return parents;
  }
  parents.marriage = person.parentsMarriage;
  // Each parent is judged alone: an unusable husband leaves father 0 while the marriage and the
  // mother are still reported.
  if (usablePerson(db, family.husband)) parents.father = family.husband;
  if (usablePerson(db, family.wife)) parents.mother = family.wife;
  return parents;
}

std::vector<std::int32_t> marriagesOf(const Database& db, std::int32_t rin) {
  std::vector<std::int32_t> marriages;
  IndividualRecord person;
  if (!readIndividual(db, rin, person)) return marriages;
  const std::int32_t count = usableMarriageCount(db);
  MarriageRecord family;
  std::int32_t number = person.ownMarriage;
  ChainGuard guard;
  while (number >= 1 && number <= count && guard.add(number)) {
    readMarriage(db, number, family);
    marriages.push_back(number);
    // Picks whose chain to follow. The wrong side would lead into the other spouse's marriages.
    bool husband = family.husband == rin || (family.wife != rin && person.sex == 'M');
    number = husband ? family.husbandNextMarriage : family.wifeNextMarriage;
  }
  return marriages;
}

void childrenOf(const Database& db, std::int32_t marriage, std::vector<std::int32_t>& children) {
  children.clear();
  MarriageRecord family;
  if (marriage < 1 || marriage > usableMarriageCount(db) || !readMarriage(db, marriage, family)) {
    return;
  }
  const std::int32_t count = usableIndividualCount(db);
  ChainGuard guard;
  std::int32_t rin = family.firstChild;
  while (rin >= 1 && rin <= count && guard.add(rin)) {
    // The link is followed even when this child is left out, as a deleted record in mid-chain
    // still leads to the older children.
    std::int16_t older = readNextSibling(db, rin);
    if (usablePerson(db, rin)) children.push_back(rin);
    rin = older;
  }
  // The chain runs youngest first.
  std::reverse(children.begin(), children.end());
}

std::vector<std::int32_t> childrenOf(const Database& db, std::int32_t marriage) {
  std::vector<std::int32_t> children;
  childrenOf(db, marriage, children);
  return children;
}

std::vector<std::int32_t> allChildrenOf(const Database& db, std::int32_t rin) {
  std::vector<std::int32_t> children;
  ChainGuard guard;
  for (std::int32_t marriage : marriagesOf(db, rin)) {
    for (std::int32_t child : childrenOf(db, marriage)) {
      // One guard spans all the marriages, so a child linked from two of them is kept once, under
      // the first.
      if (guard.add(child)) children.push_back(child);
    }
  }
  return children;
}

}  // namespace paf
