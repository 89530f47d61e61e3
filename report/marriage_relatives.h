#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "report/kinship.h"
#include "report/report_run.h"

namespace report {

// Relatives by marriage, after the blood relatives (and before the index),
// each person once in the whole report: who is listed already (a blood
// relative, a spouse) is not listed again, and a blood relative is never
// listed by marriage, also one the walks do not reach.

// One section of relatives by marriage as the report gathers it: its
// people in order, each once, with the people between the starting
// individual and the person (the spouse of the starting individual for the
// in-laws and stepchildren; the parent for a step-parent; the parent, then
// the step-parent, for a step-sibling). Blood relatives are among them; the
// report leaves them out as it prints.
struct MarriageSection {
  explicit MarriageSection(MarriageKind k)
      : kind(k), name(KinshipSection(MarriageKinship(k, '?'))) {}

  MarriageKind kind;
  std::string name;
  std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> people;

  // The person's code, by his or her sex.
  std::string code(char sex) const { return KinshipCode(MarriageKinship(kind, sex)); }
};

// "Parents-in-law" (" - fil", " - mil"), "Brothers- and Sisters-in-law"
// (" - bil", " - sil"), and "Stepchildren", a spouse's children by another
// marriage (" - stc"): the blood relatives of the starting individual's own
// spouses.
std::vector<MarriageSection> InLawSections(ReportRun& run, std::int32_t start);

// "Step-parents": the other spouses of the starting individual's parents
// who are not a parent, codes " - stf" and " - stm"; then "Step-siblings":
// the children of those step-parents by their marriages with someone who is
// not a parent (a child of a parent is a sibling or a half-sibling, never a
// step-sibling), codes " - stb" and " - sts".
std::vector<MarriageSection> StepSections(ReportRun& run, std::int32_t start);

// Print the sections above; each is followed by its people's spouses with
// the spouses option.
void PrintInLaws(ReportRun& run, std::int32_t start);
void PrintStepRelatives(ReportRun& run, std::int32_t start);

}  // namespace report
