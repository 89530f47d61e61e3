#include "report/family_lists.h"

#include <algorithm>

namespace report {
namespace {

// Starts a new chain for the cycle marks; the marks are sized on first use.
std::uint32_t NewChain(ReportRun& run) {
  if (run.childMarks.empty()) run.childMarks.assign(run.visited.size(), 0);
  if (run.marriageMarks.empty()) {
    run.marriageMarks.assign(static_cast<size_t>(run.settings.marriageCount) + 1, 0);
  }
  return ++run.chainNumber;
}

std::int32_t NextMarriageOf(const PersonLinks& person, const MarriageFacts& marriage) {
  return person.sex == 'M' ? marriage.husbandNextMarriage : marriage.wifeNextMarriage;
}

}  // namespace

void MarriageList(ReportRun& run, std::int32_t rin, bool abortChecks,
                  std::vector<std::int32_t>& firstChildren, std::vector<std::int32_t>* numbers) {
  const PersonLinks& person = run.family.links(rin);
  firstChildren.clear();
  if (numbers != nullptr) numbers->clear();
  std::uint32_t chain = NewChain(run);
  std::int32_t number = person.ownMarriage;
  while (run.validMarriage(number) && run.marriageMarks[number] != chain) {
    run.marriageMarks[number] = chain;
    if (!firstChildren.empty() && abortChecks && AbortCheck(run)) break;
    const MarriageFacts& marriage = run.family.marriage(number);
    firstChildren.push_back(marriage.firstChild);
    if (numbers != nullptr) numbers->push_back(number);
    number = NextMarriageOf(person, marriage);
  }
}

void ChildList(ReportRun& run, std::int32_t firstChild, std::vector<std::int32_t>& children) {
  children.clear();
  std::uint32_t chain = NewChain(run);
  std::int32_t rin = firstChild;
  while (run.validRin(rin) && run.childMarks[rin] != chain) {
    run.childMarks[rin] = chain;
    children.push_back(rin);
    rin = run.family.links(rin).nextSibling;
  }
}

std::vector<std::int32_t> SiblingList(ReportRun& run, std::int32_t personRin) {
  std::int32_t parents = run.family.links(personRin).parentsMarriage;
  if (!run.validMarriage(parents)) return {};
  std::vector<std::int32_t> siblings;
  ChildList(run, run.family.marriage(parents).firstChild, siblings);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), personRin), siblings.end());
  return siblings;
}

}  // namespace report
