#pragma once

#include <cstdint>

#include "report/report_run.h"

namespace report {

// Relatives by a parent's other marriages, after the blood relatives (and
// before the index), each person once in the whole report:
// "Step-parents": the other spouses of the starting individual's parents
// who are not a parent, codes " - stf" and " - stm"; then "Step-siblings":
// the children of those step-parents by their marriages with someone who is
// not a parent (a child of a parent is a sibling or a half-sibling, never a
// step-sibling), codes " - stb" and " - sts".
void PrintStepRelatives(ReportRun& run, std::int32_t start);

}  // namespace report
