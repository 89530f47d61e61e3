/*
 * Gathers a person's relatives by marriage as lists of RINs and prints them section by section.
 * PrintInLaws goes from the start's spouses to their parents, siblings and children by others;
 * PrintStepRelatives goes from the start's parents to their other spouses and on to those spouses'
 * children. The lists may hold blood relatives, whom PrintMarriageSection drops by run.visited, so
 * they must be marked there before either runs. Both gather all their lists before they print.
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

// The other party of each of the person's marriages, in chain order, with
// the marriage's number.
struct SpouseIn {
  std::int32_t spouse;
  std::int32_t marriage;
};

// Takes the side of each marriage that is not the person: with husband 5 and wife 8, asking for 8
// gives 5. The result may be no valid RIN, so callers that need a person check it, and a spouse
// married twice comes twice.
std::vector<SpouseIn> SpousesOf(ReportRun& run, std::int32_t rin) {
  std::vector<std::int32_t> firstChildren;
  std::vector<std::int32_t> numbers;
  MarriageList(run, rin, false, firstChildren, &numbers);
  std::vector<SpouseIn> spouses;
  for (std::int32_t number : numbers) {
    const MarriageFacts& marriage = run.family.marriage(number);
    std::int32_t spouse = marriage.husband == rin ? marriage.wife : marriage.husband;
    spouses.push_back({spouse, number});
  }
  return spouses;
}

// Prints the people not printed before as one section, each with the code
// for his or her sex.
void PrintMarriageSection(ReportRun& run, const char* name, const std::vector<std::int32_t>& people,
                          const char* maleCode, const char* otherCode) {
  StartSection(run, name);
  int count = 0;
  std::vector<std::int32_t> listed;
  for (std::int32_t rin : people) {
    if (run.stopped()) break;
    // Tested while printing, not while gathering, so anyone marked since the lists were made is
    // left out too.
    if (run.visited[static_cast<std::size_t>(rin)]) continue;
    char sex = run.family.links(rin).sex;
    if (sex == 'D') continue;
    // Any sex but 'M', a blank one included, gets otherCode.
    PrintRelative(run, rin, {sex == 'M' ? maleCode : otherCode}, listed, count);
  }
  if (count > 0 && !run.stopped()) PrintSectionCount(run, count);
}

// Keeps people in the order they are first found, which is the order they print in.
void AddOnce(std::vector<std::int32_t>& list, std::int32_t rin) {
  if (!Contains(list, rin)) list.push_back(rin);
}

}  // namespace

void PrintInLaws(ReportRun& run, std::int32_t start) {
  std::vector<std::int32_t> spouses;
  for (const SpouseIn& s : SpousesOf(run, start)) {
    if (run.validRin(s.spouse) && s.spouse != start) AddOnce(spouses, s.spouse);
  }
  std::vector<std::int32_t> parents;
  std::vector<std::int32_t> siblings;
  std::vector<std::int32_t> stepchildren;
  std::vector<std::int32_t> children;
  for (std::int32_t rin : spouses) {
    std::int32_t parentsMarriage = run.family.links(rin).parentsMarriage;
    if (run.validMarriage(parentsMarriage)) {
      const MarriageFacts& marriage = run.family.marriage(parentsMarriage);
      for (std::int32_t parent : {std::int32_t{marriage.husband}, std::int32_t{marriage.wife}}) {
        if (run.validRin(parent)) AddOnce(parents, parent);
      }
    }
    for (std::int32_t sibling : SiblingList(run, rin)) AddOnce(siblings, sibling);
    // The other party is not checked for a valid RIN, so children by an unrecorded partner count
    // as well. Marriages with the start are passed over because their children are the start's
    // own.
    for (const SpouseIn& s : SpousesOf(run, rin)) {
      if (s.spouse == start) continue;
      ChildList(run, run.family.marriage(s.marriage).firstChild, children);
      for (std::int32_t child : children) AddOnce(stepchildren, child);
    }
  }
  if (run.stopped()) return;
  PrintMarriageSection(run, "Parents-in-law", parents, " - fil", " - mil");
  if (run.stopped()) return;
  PrintMarriageSection(run, "Brothers- and Sisters-in-law", siblings, " - bil", " - sil");
  if (run.stopped()) return;
  PrintMarriageSection(run, "Stepchildren", stepchildren, " - stc", " - stc");
}

void PrintStepRelatives(ReportRun& run, std::int32_t start) {
  paf::IndividualRecord person;
  paf::readIndividual(run.db, start, person);
  if (!run.validMarriage(person.parentsMarriage)) return;
  paf::readMarriage(run.db, person.parentsMarriage, run.marriage);
  std::vector<std::int32_t> parents;
  // Copies both RINs out first, since run.marriage is a shared buffer that the loops below read
  // over.
  for (std::int32_t parent : {run.marriage.husband, run.marriage.wife}) {
    if (run.validRin(parent)) parents.push_back(parent);
  }

  std::vector<std::int32_t> stepParents;
  for (std::int32_t parent : parents) {
    for (const SpouseIn& s : SpousesOf(run, parent)) {
      // The other parent turns up here as a spouse too and is kept out by the parents list. A
      // blood relative whom a parent married does get in, and is dropped only when printing.
      if (run.validRin(s.spouse) && s.spouse != start && !Contains(parents, s.spouse) &&
          !Contains(stepParents, s.spouse)) {
        stepParents.push_back(s.spouse);
      }
    }
  }
  std::vector<std::int32_t> stepSiblings;
  std::vector<std::int32_t> children;
  for (std::int32_t stepParent : stepParents) {
    for (const SpouseIn& s : SpousesOf(run, stepParent)) {
      // A child of this marriage would be a sibling or half-sibling. The parents list holds valid
      // RINs only, so a marriage with an unrecorded partner is not skipped.
      if (Contains(parents, s.spouse)) continue;
      paf::readMarriage(run.db, s.marriage, run.marriage);
      ChildList(run, run.marriage.firstChild, children);
      for (std::int32_t child : children) {
        // Two step-parents married to each other would both bring the same child, so repeats are
        // checked across all of them.
        if (child != start && !Contains(stepSiblings, child)) stepSiblings.push_back(child);
      }
    }
  }
  if (run.stopped()) return;
  PrintMarriageSection(run, "Step-parents", stepParents, " - stf", " - stm");
  if (run.stopped()) return;
  PrintMarriageSection(run, "Step-siblings", stepSiblings, " - stb", " - sts");
}

}  // namespace report
