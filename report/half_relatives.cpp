#include "report/half_relatives.h"

#include "report/family_lists.h"
#include "report/relationship_finder.h"
#include "report/relationship_names.h"
#include "report/vertical_walks.h"

namespace report {
namespace {

// The other party of a marriage just read into run.marriage, or 0.
std::int32_t PartnerOf(const ReportRun& run, std::int32_t rin) {
  std::int32_t other = run.marriage.husband == rin ? run.marriage.wife : run.marriage.husband;
  return run.validRin(other) && other != rin ? other : 0;
}

// The children of the parent's marriages other than `line`, and other than
// one with `otherParent` (the same couple recorded twice), eldest of each
// family first.
void PrintOtherFamilies(ReportRun& run, int g, std::int32_t parent, std::int32_t line,
                        std::int32_t otherParent, int& count) {
  paf::IndividualRecord record;
  paf::readIndividual(run.db, parent, record);
  std::vector<std::int32_t> firstChildren;
  std::vector<std::int32_t> numbers;
  MarriageList(run, record, false, firstChildren, &numbers);
  std::vector<std::int32_t> family;
  for (size_t i = 0; i < numbers.size() && !run.stopped(); ++i) {
    if (numbers[i] == line) continue;
    paf::readMarriage(run.db, numbers[i], run.marriage);
    if (otherParent != 0 && PartnerOf(run, parent) == otherParent) continue;
    ChildList(run, firstChildren[i], family);
    for (auto child = family.rbegin(); child != family.rend(); ++child) {
      if (run.visited[*child]) continue;
      paf::readIndividual(run.db, *child, run.individual);
      run.relationCode = HalfCode(SiblingCode(g, run.individual.sex == 'M'));
      PrintRelative(run, *child, run.individual, run.halfLevel, count);
    }
  }
}

}  // namespace

void PrintHalfSiblings(ReportRun& run, int g, int& count) {
  run.halfLevel.clear();
  run.mark = PersonMark::Half;
  for (std::int32_t rin : run.lists[ListName::Children]) {
    if (run.stopped()) break;
    if (!run.validRin(rin)) continue;
    paf::readIndividual(run.db, rin, run.individual);
    std::int32_t line = run.individual.parentsMarriage;
    if (!run.validMarriage(line)) continue;
    paf::readMarriage(run.db, line, run.marriage);
    std::int32_t father = run.validRin(run.marriage.husband) ? run.marriage.husband : 0;
    std::int32_t mother = run.validRin(run.marriage.wife) ? run.marriage.wife : 0;
    if (father != 0) PrintOtherFamilies(run, g, father, line, mother, count);
    if (mother != 0 && !run.stopped()) PrintOtherFamilies(run, g, mother, line, father, count);
    AbortCheck(run);
  }
  run.mark = PersonMark::None;
}

void PrintHalfLevel(ReportRun& run, int& count) {
  run.halfNext.clear();
  run.relationCode = HalfCode(run.relationCode);
  run.mark = PersonMark::Half;
  for (std::int32_t rin : run.halfLevel) {
    if (run.stopped()) break;
    if (!run.validRin(rin)) continue;
    PrintChildrenOf(run, rin, false, run.halfNext, count);
  }
  run.mark = PersonMark::None;
  run.halfLevel.swap(run.halfNext);
}

std::vector<std::uint8_t> HalfReach(ReportRun& run, std::int32_t start) {
  std::vector<std::uint8_t> reach(run.visited.size(), 0);
  paf::IndividualRecord record;
  std::vector<std::int32_t> ancestors = {start};
  for (size_t i = 0; i < ancestors.size(); ++i) {
    paf::readIndividual(run.db, ancestors[i], record);
    if (!run.validMarriage(record.parentsMarriage)) continue;
    paf::readMarriage(run.db, record.parentsMarriage, run.marriage);
    for (std::int32_t parent : {run.marriage.husband, run.marriage.wife}) {
      if (!run.validRin(parent) || reach[parent]) continue;
      reach[parent] = 1;
      ancestors.push_back(parent);
    }
  }
  std::vector<std::int32_t> line(ancestors.begin() + 1, ancestors.end());
  std::vector<std::int32_t> firstChildren;
  std::vector<std::int32_t> family;
  for (size_t i = 0; i < line.size(); ++i) {
    paf::readIndividual(run.db, line[i], record);
    MarriageList(run, record, false, firstChildren);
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
