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
// starting "h". The walks go nearest first, so someone who is a half
// relative and a farther full one (the children of a man's two wives who
// were cousins: half-siblings and second cousins) is reached as the half
// relative first and listed there, the nearer; the full relatives printed
// before stay exactly as they are. An ancestor of the starting person stays
// an ancestor (a line of the pedigree), however near a half relative he or
// she also is.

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

// Flags, by RIN, every ancestor of `start`.
std::vector<std::uint8_t> AncestorsOf(ReportRun& run, std::int32_t start);

}  // namespace report
