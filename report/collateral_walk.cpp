#include "report/collateral_walk.h"

#include <string>
#include <vector>

#include "report/family_lists.h"
#include "report/half_relatives.h"
#include "report/kinship.h"
#include "report/report_output.h"
#include "report/vertical_walks.h"

namespace report {
namespace {

// The siblings of every person in the Children list, into the Aunts list.
void SiblingStep(ReportRun& run, int g) {
  int count = 0;
  bool named = run.naming();
  Kinship kinship = BloodKinship(g, 1, '?');
  if (named) {
    StartSection(run, KinshipSection(kinship), kinship);
  } else {
    StartSection(run, "");
  }
  const std::vector<std::int32_t>& persons = run.lists[ListName::Children];
  run.lists.start(ListName::Aunts);
  std::vector<std::int32_t>& aunts = run.lists[ListName::Aunts];
  for (std::int32_t rin : persons) {
    if (run.stopped()) break;
    if (!run.validRin(rin)) continue;
    std::vector<std::int32_t> siblings = SiblingList(run, rin);
    for (auto sibling = siblings.rbegin(); sibling != siblings.rend(); ++sibling) {
      if (run.visited[*sibling]) continue;
      std::string code =
          named ? KinshipCode(BloodKinship(g, 1, run.family.links(*sibling).sex)) : "";
      PrintRelative(run, *sibling, {rin, Step::Sibling}, {code}, aunts, count);
    }
    AbortCheck(run);
  }
  if (run.options.half && !run.stopped()) PrintHalfSiblings(run, g, count);
  if (count > 0 && !run.stopped()) PrintSectionCount(run, count);
}

// One level below the siblings: the children of every person in the Aunts
// list, into the Cousins list. Returns how many were printed.
int LevelStep(ReportRun& run, int g, int level) {
  int count = 0;
  const std::vector<std::int32_t>& persons = run.lists[ListName::Aunts];
  run.lists.start(ListName::Cousins);
  std::vector<std::int32_t>& cousins = run.lists[ListName::Cousins];
  // The children of siblings are nieces and nephews, those of aunts and
  // uncles cousins.
  Kinship kinship = BloodKinship(g, level + 1, '?');
  std::string code;
  if (!run.naming()) {
    StartSection(run, "");
  } else {
    StartSection(run, KinshipSection(kinship), kinship);
    code = KinshipCode(kinship);
  }
  for (std::int32_t rin : persons) {
    if (run.stopped()) break;
    if (!run.validRin(rin)) continue;
    PrintChildrenOf(run, rin, false, {code}, cousins, count);
  }
  if (run.options.half && !run.stopped()) PrintHalfLevel(run, kinship, count);
  if (count > 0 && !run.stopped()) PrintSectionCount(run, count);
  return count;
}

}  // namespace

void CollateralWalk(ReportRun& run, int g) {
  SiblingStep(run, g);
  // Level 1 is tried even when no sibling was printed, since SiblingStep reports no count.
  for (int level = 1;; ++level) {
    if (AbortCheck(run)) return;
    int count = LevelStep(run, g, level);
    if (run.stopped()) return;
    // An empty level leaves no parents to go on from, so both lists are ended here; a stopped run
    // has returned above without ending them.
    if (count == 0) {
      run.lists.end(ListName::Aunts, ListName::Cousins);
      return;
    }
    run.lists.rotate(ListName::Cousins, ListName::Aunts);
  }
}

}  // namespace report
