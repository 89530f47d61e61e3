#pragma once

#include <cstdint>

#include "report/report_run.h"

namespace report {

// Relatives by marriage, after the blood relatives (and before the index),
// each person once in the whole report: who is listed already (a blood
// relative, a spouse) is not listed again.

// The blood relatives of the starting individual's own spouses:
// "Parents-in-law" (" - fil", " - mil"), "Brothers- and Sisters-in-law"
// (" - bil", " - sil"), and "Stepchildren", a spouse's children by another
// marriage (" - stc").
void PrintInLaws(ReportRun& run, std::int32_t start);

// Relatives by a parent's other marriages:
// "Step-parents": the other spouses of the starting individual's parents
// who are not a parent, codes " - stf" and " - stm"; then "Step-siblings":
// the children of those step-parents by their marriages with someone who is
// not a parent (a child of a parent is a sibling or a half-sibling, never a
// step-sibling), codes " - stb" and " - sts".
void PrintStepRelatives(ReportRun& run, std::int32_t start);

}  // namespace report
