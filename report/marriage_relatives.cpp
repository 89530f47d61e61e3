/*
 * Gathers and prints the people tied to the starting individual by marriage. InLawSections sets
 * out from the spouses and StepSections from the parents; both only collect candidates, each with
 * the path that leads to them, and leave blood relatives in. PrintMarriageSection drops those by
 * the marks in the run, so printing has to come after the walks that set them. A stopped run ends
 * the printing between people as well as between sections.
 */
#include "report/marriage_relatives.h"

#include <algorithm>
#include <string>
#include <vector>

#include "report/family_lists.h"
#include "report/report_output.h"
#include "report/vertical_walks.h"

namespace report {
namespace {

bool Contains(const std::vector<std::int32_t>& list, std::int32_t rin) {
  return std::find(list.begin(), list.end(), rin) != list.end();
}

// The first path found for a person wins and later ones are dropped, so the order in which callers
// add people decides whom a relative is shown through.
void Add(MarriageSection& section, std::int32_t rin, std::vector<std::int32_t> through) {
  for (const auto& [known, path] : section.people) {
    if (known == rin) return;
  }
  section.people.emplace_back(rin, std::move(through));
}

// The other party of each of the person's marriages, in chain order, with
// the marriage's number; 0 for a party that is no valid RIN.
struct SpouseIn {
  std::int32_t spouse;
  std::int32_t marriage;
};

std::vector<SpouseIn> SpousesOf(ReportRun& run, std::int32_t rin) {
  std::vector<std::int32_t> firstChildren;
  std::vector<std::int32_t> numbers;
  MarriageList(run, rin, false, firstChildren, &numbers);
  std::vector<SpouseIn> spouses;
  for (std::int32_t number : numbers) {
    const MarriageFacts& marriage = run.family.marriage(number);
    // A marriage naming `rin` in both places yields `rin` itself; InLawSections and StepSections
    // filter that out.
    std::int32_t spouse = marriage.husband == rin ? marriage.wife : marriage.husband;
    // An invalid party stays as 0 instead of being dropped, so the children of a marriage with an
    // unknown partner can still be found.
    spouses.push_back({run.validRin(spouse) ? spouse : 0, number});
  }
  return spouses;
}

// The parents named by the person's parents' marriage.
std::vector<std::int32_t> ParentsOf(ReportRun& run, std::int32_t rin) {
  std::vector<std::int32_t> parents;
  std::int32_t number = run.family.links(rin).parentsMarriage;
  if (!run.validMarriage(number)) return parents;
  const MarriageFacts& marriage = run.family.marriage(number);
  for (std::int32_t parent : {std::int32_t{marriage.husband}, std::int32_t{marriage.wife}}) {
    // One person named as both husband and wife counts once.
    if (run.validRin(parent) && !Contains(parents, parent)) parents.push_back(parent);
  }
  return parents;
}

// The children of every marriage of `rin` but those with someone in
// `excluded`, and but `skip`.
void AddChildrenByOtherMarriages(ReportRun& run, std::int32_t rin,
                                 const std::vector<std::int32_t>& excluded,
                                 const std::vector<std::int32_t>& through, std::int32_t skip,
                                 MarriageSection& into) {
  std::vector<std::int32_t> children;
  for (const SpouseIn& s : SpousesOf(run, rin)) {
    // Spouse 0 is not among the excluded RINs, so children by an unknown partner are taken too.
    if (Contains(excluded, s.spouse)) continue;
    ChildList(run, run.family.marriage(s.marriage).firstChild, children);
    for (std::int32_t child : children) {
      if (child != skip) Add(into, child, through);
    }
  }
}

// Someone related by blood to the starting individual: printed by the
// walks, or within their reach (see WalkRelatives).
bool BloodRelative(const ReportRun& run, std::int32_t rin) {
  auto k = static_cast<size_t>(rin);
  // The reach lists may be too short for the RIN, or empty, and then say no; `visited` is read
  // unchecked and needs a valid RIN.
  return run.visited[k] || (k < run.plainReach.size() && run.plainReach[k]) ||
         (k < run.halfReach.size() && run.halfReach[k]);
}

// Prints the section's people not printed before and not related by
// blood, each with the code for his or her sex.
void PrintMarriageSection(ReportRun& run, const MarriageSection& section) {
  StartSection(run, section.name, MarriageKinship(section.kind, '?'));
  int count = 0;
  std::vector<std::int32_t> listed;
  for (const auto& [rin, through] : section.people) {
    if (run.stopped()) break;
    if (BloodRelative(run, rin)) continue;
    char sex = run.family.links(rin).sex;
    if (sex == 'D') continue;
    std::string code = section.code(sex);
    // The last person in the path is the one next to the relative: for a step-sibling with path
    // {parent, step-parent} it is the step-parent. The path must not be empty.
    PrintRelative(run, rin, {through.back(), Step::ByMarriage}, {code}, listed, count);
  }
  if (count > 0 && !run.stopped()) PrintSectionCount(run, count);
}

void PrintSections(ReportRun& run, const std::vector<MarriageSection>& sections) {
  for (const MarriageSection& section : sections) {
    if (run.stopped()) return;
    PrintMarriageSection(run, section);
  }
}

}  // namespace

std::vector<MarriageSection> InLawSections(ReportRun& run, std::int32_t start) {
  MarriageSection parents(MarriageKind::ParentInLaw);
  MarriageSection siblings(MarriageKind::SiblingInLaw);
  MarriageSection stepchildren(MarriageKind::Stepchild);
  std::vector<std::int32_t> spouses;
  for (const SpouseIn& s : SpousesOf(run, start)) {
    // Unknown partners are dropped, and someone married twice to `start` is handled once.
    if (s.spouse != 0 && s.spouse != start && !Contains(spouses, s.spouse)) {
      spouses.push_back(s.spouse);
    }
  }
  for (std::int32_t spouse : spouses) {
    for (std::int32_t parent : ParentsOf(run, spouse)) Add(parents, parent, {spouse});
    for (std::int32_t sibling : SiblingList(run, spouse)) Add(siblings, sibling, {spouse});
    // Excluding `start` leaves out the children the couple have together; the 0 skips nobody.
    AddChildrenByOtherMarriages(run, spouse, {start}, {spouse}, 0, stepchildren);
  }
  return {parents, siblings, stepchildren};
}

std::vector<MarriageSection> StepSections(ReportRun& run, std::int32_t start) {
  MarriageSection stepParents(MarriageKind::StepParent);
  MarriageSection stepSiblings(MarriageKind::StepSibling);
  std::vector<std::int32_t> parents = ParentsOf(run, start);
  for (std::int32_t parent : parents) {
    for (const SpouseIn& s : SpousesOf(run, parent)) {
      // If the parents are 5 and 6, and 5 also married 9, only 9 is added, through 5, as 6 is a
      // parent.
      if (s.spouse != 0 && s.spouse != start && !Contains(parents, s.spouse)) {
        Add(stepParents, s.spouse, {parent});
      }
    }
  }
  // In that example the children of 9 get the path {5, 9}; `start` is skipped in case another
  // marriage of 9 lists him or her as a child.
  for (const auto& [stepParent, through] : stepParents.people) {
    AddChildrenByOtherMarriages(run, stepParent, parents, {through.front(), stepParent}, start,
                                stepSiblings);
  }
  return {stepParents, stepSiblings};
}

void PrintInLaws(ReportRun& run, std::int32_t start) {
  PrintSections(run, InLawSections(run, start));
}

void PrintStepRelatives(ReportRun& run, std::int32_t start) {
  PrintSections(run, StepSections(run, start));
}

}  // namespace report
