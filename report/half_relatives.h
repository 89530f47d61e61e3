#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/kinship.h"
#include "report/report_run.h"

namespace report {

// Half relatives: the children of an ancestor's other marriages (with
// someone who is not the other parent of the line) and their descendants.
// They are printed in the section where a full relative of the same
// generation and level is, after the full ones, marked " (half)" with a code
// starting "h". Someone the report prints without the half option is never
// taken as a half relative, so the full relatives stay exactly as they are.

// After the siblings (g = 1) or aunts and uncles of the persons in the
// Children list: the children of their parents' other marriages, fathers'
// first. They start the half list the next levels descend from.
void PrintHalfSiblings(ReportRun& run, int g, int& count);

// After a level of nieces and nephews or cousins: the children of the half
// relatives of the level above, with the level's code made half.
void PrintHalfLevel(ReportRun& run, Kinship level, int& count);

// Flags, by RIN, every ancestor of `start` and everyone descended from one
// by any marriage: all that the half option can print.
std::vector<std::uint8_t> HalfReach(ReportRun& run, std::int32_t start);

}  // namespace report
