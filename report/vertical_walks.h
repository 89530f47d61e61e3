#pragma once

#include <cstdint>
#include <vector>

#include "paf/records.h"
#include "report/report_run.h"

namespace report {

// Prints one relative, related as `relation` says: the section heading when
// pending, the count of index lines, the person told to the listener, the
// index entry, the RIN into the step's output list, and the visited mark.
void PrintRelative(ReportRun& run, std::int32_t rin, Relation relation,
                   std::vector<std::int32_t>& next, int& count);

// Prints the children of all the person's marriages that were not printed
// before: marriages in chain order, each family eldest first, an abort check
// after each marriage (and, with abortChecksInMarriageList, after reading
// each further marriage).
void PrintChildrenOf(ReportRun& run, std::int32_t rin, bool abortChecksInMarriageList,
                     Relation relation, std::vector<std::int32_t>& next, int& count);

// Children, grandchildren and further descendants, one generation per step,
// until a step prints nobody new.
void DescendantWalk(ReportRun& run, std::int32_t startRin);

// Parents, grandparents and further ancestors, one generation per step; after
// each step that printed someone, that generation's collateral relatives.
void AncestorWalk(ReportRun& run, std::int32_t startRin);

}  // namespace report
