#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "paf/records.h"
#include "report/report_run.h"

namespace report {

// The first child of each of the person's marriages, in chain order: the
// person's own marriage, then each next marriage on the person's own side
// (husband's side for sex "M", wife's otherwise). The chain ends at an
// invalid link or at a marriage already met in it, so damaged data with a
// cycle cannot loop. With `abortChecks`, each further marriage read is
// followed by an abort check; an abort ends the list early.
// The list is built in `firstChildren`, replacing what it held (callers
// reuse one vector, so a list costs no allocation). With `numbers`, the
// marriages' own numbers go there, in the same order.
// `rin` must be a valid RIN.
void MarriageList(ReportRun& run, std::int32_t rin, bool abortChecks,
                  std::vector<std::int32_t>& firstChildren,
                  std::vector<std::int32_t>* numbers = nullptr);

// The children of one marriage in sibling-chain order, starting at the first
// child and following nextSibling (each child's record is read into a record
// of the run's family table), until a link is 0,
// invalid, or names a child already in the list.
// Built in `children`, replacing what it held.
void ChildList(ReportRun& run, std::int32_t firstChild, std::vector<std::int32_t>& children);

// The children of the person's parents' marriage but the person, or nothing
// when the person has no valid parents' marriage.
std::vector<std::int32_t> SiblingList(ReportRun& run, std::int32_t personRin);

// ---- The lists' code, inline: the walks' innermost loops run through it.

namespace family_lists_detail {

// The links met so far in one chain, to end it at the first link met
// again (damaged data with a cycle). A family's children and a person's
// marriages are few: they are kept in a small array and looked for there,
// so that a chain costs no visit to memory outside the cache. A longer
// chain (only damaged data makes one) goes on in the run's marks, by RIN or
// marriage number: chain k marks its members with k.
class ChainMembers {
 public:
  ChainMembers(ReportRun& run, std::vector<std::uint32_t>& marks, size_t numbers)
      : run_(run), marks_(marks), numbers_(numbers) {}

  // Adds the link; false when the chain holds it already.
  bool Add(std::int32_t link) {
    if (count_ < kFew) {
      if (std::find(few_.begin(), few_.begin() + count_, link) != few_.begin() + count_) {
        return false;
      }
      few_[count_++] = link;
      return true;
    }
    if (count_ == kFew) StartMarks();
    ++count_;
    auto k = static_cast<size_t>(link);
    if (marks_[k] == chain_) return false;
    marks_[k] = chain_;
    return true;
  }

 private:
  static constexpr size_t kFew = 24;

  // The marks are sized on first use.
  void StartMarks() {
    if (marks_.empty()) marks_.assign(numbers_, 0);
    chain_ = ++run_.chainNumber;
    for (std::int32_t link : few_) marks_[static_cast<size_t>(link)] = chain_;
  }

  ReportRun& run_;
  std::vector<std::uint32_t>& marks_;
  size_t numbers_;
  std::array<std::int32_t, kFew> few_;  // only the first count_ are set
  size_t count_ = 0;
  std::uint32_t chain_ = 0;
};

inline std::int32_t NextMarriageOf(const PersonLinks& person, const MarriageFacts& marriage) {
  return person.sex == 'M' ? marriage.husbandNextMarriage : marriage.wifeNextMarriage;
}

}  // namespace family_lists_detail

inline void MarriageList(ReportRun& run, std::int32_t rin, bool abortChecks,
                         std::vector<std::int32_t>& firstChildren,
                         std::vector<std::int32_t>* numbers) {
  const PersonLinks& person = run.family.links(rin);
  firstChildren.clear();
  if (numbers != nullptr) numbers->clear();
  family_lists_detail::ChainMembers chain(run, run.marriageMarks,
                                          static_cast<size_t>(run.settings.marriageCount) + 1);
  std::int32_t number = person.ownMarriage;
  while (run.validMarriage(number) && chain.Add(number)) {
    if (!firstChildren.empty() && abortChecks && AbortCheck(run)) break;
    const MarriageFacts& marriage = run.family.marriage(number);
    firstChildren.push_back(marriage.firstChild);
    if (numbers != nullptr) numbers->push_back(number);
    number = family_lists_detail::NextMarriageOf(person, marriage);
  }
}

inline void ChildList(ReportRun& run, std::int32_t firstChild,
                      std::vector<std::int32_t>& children) {
  children.clear();
  family_lists_detail::ChainMembers chain(run, run.childMarks, run.visited.size());
  std::int32_t rin = firstChild;
  while (run.validRin(rin) && chain.Add(rin)) {
    children.push_back(rin);
    rin = run.family.links(rin).nextSibling;
  }
}

}  // namespace report
