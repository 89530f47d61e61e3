/*
 * Walks from known relatives to those who share one parent with the line, and prints them.
 * PrintHalfSiblings goes from the persons in the Children list to their parents' other marriages
 * and starts run.halfLevel; each PrintHalfLevel call then reads that list and puts the next
 * generation in its place, so the calls must follow the generations in order. AncestorsOf and
 * HalfReach print nothing: they flag people in an array of their own, with one entry for each
 * entry of run.visited.
 */
#include "report/half_relatives.h"

#include <string>

#include "report/family_lists.h"
#include "report/kinship.h"
#include "report/vertical_walks.h"

namespace report {
namespace {

// The other party of a marriage, or 0.
std::int32_t PartnerOf(const ReportRun& run, const MarriageFacts& marriage, std::int32_t rin) {
  // Someone recorded as both husband and wife of one marriage has no other party: the second test
  // turns that into 0.
  std::int32_t other = marriage.husband == rin ? marriage.wife : marriage.husband;
  return run.validRin(other) && other != rin ? other : 0;
}

// The children of the parent's marriages other than `line`, and other than
// one with `otherParent` (the same couple recorded twice), eldest of each
// family first: half-siblings of `child`, the child of `line`.
void PrintOtherFamilies(ReportRun& run, int g, std::int32_t child, std::int32_t parent,
                        std::int32_t line, std::int32_t otherParent, int& count) {
  std::vector<std::int32_t> firstChildren;
  std::vector<std::int32_t> numbers;
  MarriageList(run, parent, false, firstChildren, &numbers);
  std::vector<std::int32_t> family;
  for (size_t i = 0; i < numbers.size() && !run.stopped(); ++i) {
    if (numbers[i] == line) continue;
    const MarriageFacts& marriage = run.family.marriage(numbers[i]);
    // With the other parent unknown (0) this test is left out; otherwise a marriage whose partner
    // is also unknown would pass for the same couple and its children would be missed.
    if (otherParent != 0 && PartnerOf(run, marriage, parent) == otherParent) continue;
    ChildList(run, firstChildren[i], family);
    // ChildList gives the youngest first, so the list is read backwards.
    for (auto half = family.rbegin(); half != family.rend(); ++half) {
      if (run.visited[*half]) continue;
      std::string code = KinshipCode(BloodKinship(g, 1, run.family.links(*half).sex, true));
      PrintRelative(run, *half, {child, Step::Sibling}, {code, PersonMark::Half}, run.halfLevel,
                    count);
    }
  }
}

}  // namespace

void PrintHalfSiblings(ReportRun& run, int g, int& count) {
  run.halfLevel.clear();
  for (std::int32_t rin : run.lists[ListName::Children]) {
    if (run.stopped()) break;
    if (!run.validRin(rin)) continue;
    std::int32_t line = run.family.links(rin).parentsMarriage;
    if (!run.validMarriage(line)) continue;
    const MarriageFacts& marriage = run.family.marriage(line);
    // A number outside the file becomes 0, which skips that parent's pass below and, handed on as
    // `otherParent`, turns off the same-couple test.
    std::int32_t father = run.validRin(marriage.husband) ? marriage.husband : 0;
    std::int32_t mother = run.validRin(marriage.wife) ? marriage.wife : 0;
    if (father != 0) PrintOtherFamilies(run, g, rin, father, line, mother, count);
    if (mother != 0 && !run.stopped()) PrintOtherFamilies(run, g, rin, mother, line, father, count);
    AbortCheck(run);
  }
}

void PrintHalfLevel(ReportRun& run, Kinship level, int& count) {
  run.halfNext.clear();
  level.half = true;
  // A run that names nothing has no level code to make half.
  std::string code = run.naming() ? KinshipCode(level) : "";
  for (std::int32_t rin : run.halfLevel) {
    if (run.stopped()) break;
    if (!run.validRin(rin)) continue;
    // The children go to halfNext because halfLevel is still being read; adding to it here could
    // move its memory under the loop.
    PrintChildrenOf(run, rin, false, {code, PersonMark::Half}, run.halfNext, count);
  }
  run.halfLevel.swap(run.halfNext);
}

namespace {

// Every ancestor of `start` flagged in `reach`; returns `start` and them, in
// the order found.
std::vector<std::int32_t> FlagAncestors(ReportRun& run, std::int32_t start,
                                        std::vector<std::uint8_t>& reach) {
  // The list is also the queue: parents are added at its end while the index moves on, so nearer
  // generations come first. A person is added only when newly flagged, which ends the walk even
  // where the records make someone his own ancestor.
  std::vector<std::int32_t> ancestors = {start};
  for (size_t i = 0; i < ancestors.size(); ++i) {
    std::int32_t parents = run.family.links(ancestors[i]).parentsMarriage;
    if (!run.validMarriage(parents)) continue;
    const MarriageFacts& marriage = run.family.marriage(parents);
    for (std::int32_t parent : {std::int32_t{marriage.husband}, std::int32_t{marriage.wife}}) {
      if (!run.validRin(parent) || reach[parent]) continue;
      reach[parent] = 1;
      ancestors.push_back(parent);
    }
  }
  return ancestors;
}

}  // namespace

std::vector<std::uint8_t> AncestorsOf(ReportRun& run, std::int32_t start) {
  std::vector<std::uint8_t> reach(run.visited.size(), 0);
  FlagAncestors(run, start, reach);
  return reach;
}

std::vector<std::uint8_t> HalfReach(ReportRun& run, std::int32_t start) {
  std::vector<std::uint8_t> reach(run.visited.size(), 0);
  std::vector<std::int32_t> ancestors = FlagAncestors(run, start, reach);
  // `start` itself is left out, so without a known parent nothing is flagged, not even the
  // person's own children. Otherwise `start` is reached again as a child of the parents, and the
  // descendants follow from there.
  std::vector<std::int32_t> line(ancestors.begin() + 1, ancestors.end());
  std::vector<std::int32_t> firstChildren;
  std::vector<std::int32_t> family;
  // `line` grows inside the loop, hence the index and no iterator; the flags keep anyone from
  // being added twice.
  for (size_t i = 0; i < line.size(); ++i) {
    MarriageList(run, line[i], false, firstChildren);
    for (std::int32_t firstChild : firstChildren) {
      ChildList(run, firstChild, family);
      for (std::int32_t child : family) {
        if (reach[child]) continue;
        reach[child] = 1;
        line.push_back(child);
      }
    }
  }
  return reach;
}

}  // namespace report
