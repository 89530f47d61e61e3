#include "report/vertical_walks.h"

#include <string>
#include <vector>

#include "report/collateral_walk.h"
#include "report/family_lists.h"
#include "report/kinship.h"
#include "report/report_line_writer.h"
#include "report/report_output.h"

namespace report {

namespace {

void PrintLine(ReportRun& run, std::int32_t rin, Relation relation) {
  PrintSectionHeading(run);
  ++run.indexCount;
  const PersonFacts& facts = run.family.facts(rin);
  run.listener.person({rin, facts, relation.code, relation.mark, relation.spouse});
  AppendIndexEntry(run, rin, facts, relation.code, relation.spouse);
}

}  // namespace

void PrintRelative(ReportRun& run, std::int32_t rin, Reached reached, Relation relation,
                   std::vector<std::int32_t>& next, int& count) {
  // An ancestor is never taken as a half relative (half_relatives.h).
  if (relation.mark == PersonMark::Half && run.ancestors[rin]) return;
  if (run.printing()) {
    PrintLine(run, rin, relation);
  } else {
    run.section.headingPending = false;
    if (run.placements->placed(run, rin, reached, relation)) run.ended = true;
  }
  next.push_back(rin);
  ++count;
  run.visited[rin] = 1;
  if (relation.mark == PersonMark::Half) ++run.section.halfCount;
  if (run.options.spouses) run.section.people.push_back(rin);
}

void PrintChildrenOf(ReportRun& run, std::int32_t rin, bool abortChecksInMarriageList,
                     Relation relation, std::vector<std::int32_t>& next, int& count) {
  std::vector<std::int32_t>& firstChildren = run.marriageListBuffer;
  std::vector<std::int32_t>& family = run.childListBuffer;
  MarriageList(run, rin, abortChecksInMarriageList, firstChildren);
  for (std::int32_t firstChild : firstChildren) {
    if (run.stopped()) break;
    ChildList(run, firstChild, family);
    // The chain runs youngest first; the eldest is printed first.
    // Children already printed (reached through their other parent, say)
    // are not read again.
    for (auto child = family.rbegin(); child != family.rend(); ++child) {
      if (run.visited[*child]) continue;
      PrintRelative(run, *child, {rin, Step::Child}, relation, next, count);
    }
    if (AbortCheck(run)) break;
  }
}

namespace {

// One descendant generation: the children of every person in the Parents
// list, written to the Children list. Returns how many were printed.
int DescendantStep(ReportRun& run, int gen) {
  int count = 0;
  const std::vector<std::int32_t>& parents = run.lists[ListName::Parents];
  run.lists.start(ListName::Children);
  std::vector<std::int32_t>& children = run.lists[ListName::Children];
  bool named = run.naming();
  Kinship kinship = BloodKinship(0, gen, '?');
  if (named) {
    StartSection(run, KinshipSection(kinship), kinship);
  } else {
    StartSection(run, "");
  }
  std::string code = named ? KinshipCode(kinship) : std::string();
  for (std::int32_t parentRin : parents) {
    if (run.stopped()) break;
    if (!run.validRin(parentRin)) continue;
    PrintChildrenOf(run, parentRin, true, {code}, children, count);
  }
  if (count > 0 && !run.stopped()) PrintSectionCount(run, count);
  return count;
}

// One ancestor generation: the parents of every person in the Children
// list, written to the Parents list. Returns how many were printed.
int AncestorStep(ReportRun& run, int gen) {
  int count = 0;
  const std::vector<std::int32_t>& persons = run.lists[ListName::Children];
  run.lists.start(ListName::Parents);
  std::vector<std::int32_t>& parents = run.lists[ListName::Parents];
  bool named = run.naming();
  // The husband's place takes the father's code, the wife's the mother's.
  Kinship fathers = BloodKinship(gen, 0, 'M');
  if (named) {
    StartSection(run, KinshipSection(fathers), BloodKinship(gen, 0, '?'));
  } else {
    StartSection(run, "");
  }
  std::string fatherCode = named ? KinshipCode(fathers) : std::string();
  std::string motherCode = named ? KinshipCode(BloodKinship(gen, 0, 'F')) : std::string();
  for (std::int32_t rin : persons) {
    if (run.stopped()) break;
    if (!run.validRin(rin)) continue;
    std::int32_t father = 0;
    std::int32_t mother = 0;
    std::int32_t parentsMarriage = run.family.links(rin).parentsMarriage;
    if (run.validMarriage(parentsMarriage)) {
      const MarriageFacts& marriage = run.family.marriage(parentsMarriage);
      if (run.validRin(marriage.husband)) father = marriage.husband;
      if (run.validRin(marriage.wife)) mother = marriage.wife;
    }
    // The heading appears as soon as someone has a recorded parent, even when
    // both parents turn out to be printed already.
    if (father != 0 || mother != 0) PrintSectionHeading(run);
    if (father != 0 && !run.visited[father])
      PrintRelative(run, father, {rin, Step::Parent}, {fatherCode}, parents, count);
    if (mother != 0 && !run.visited[mother])
      PrintRelative(run, mother, {rin, Step::Parent}, {motherCode}, parents, count);
  }
  if (count > 0 && !run.stopped()) PrintSectionCount(run, count);
  return count;
}

}  // namespace

void DescendantWalk(ReportRun& run, std::int32_t startRin) {
  run.lists.startWith(ListName::Parents, startRin);
  for (int gen = 1;; ++gen) {
    if (AbortCheck(run)) return;
    int count = DescendantStep(run, gen);
    if (run.stopped()) return;
    if (count == 0) {
      run.lists.end(ListName::Parents, ListName::Children);
      return;
    }
    run.lists.rotate(ListName::Children, ListName::Parents);
  }
}

void AncestorWalk(ReportRun& run, std::int32_t startRin) {
  run.lists.startWith(ListName::Children, startRin);
  for (int gen = 1;; ++gen) {
    if (AbortCheck(run)) return;
    int count = AncestorStep(run, gen);
    if (AbortCheck(run)) return;
    if (count == 0) {
      run.lists.end(ListName::Children, ListName::Parents);
      return;
    }
    CollateralWalk(run, gen);
    if (run.stopped()) return;
    run.lists.rotate(ListName::Parents, ListName::Children);
  }
}

}  // namespace report
