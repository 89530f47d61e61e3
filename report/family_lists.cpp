/*
 * Gives a person's siblings, still in chain order, by building the child chain of the parents'
 * marriage and erasing the person from it.
 */
#include "report/family_lists.h"

#include <algorithm>

namespace report {

std::vector<std::int32_t> SiblingList(ReportRun& run, std::int32_t personRin) {
  std::int32_t parents = run.family.links(personRin).parentsMarriage;
  if (!run.validMarriage(parents)) return {};
  std::vector<std::int32_t> siblings;
  ChildList(run, run.family.marriage(parents).firstChild, siblings);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), personRin), siblings.end());
  return siblings;
}

}  // namespace report
