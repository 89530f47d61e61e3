#pragma once

#include <cstdint>
#include <vector>

#include "paf/records.h"
#include "report/report_run.h"

namespace report {

// The first child of each of the person's marriages, in chain order: the
// person's own marriage, then each next marriage on the person's own side
// (husband's side for sex "M", wife's otherwise). The chain ends at an
// invalid link or at a marriage already met in it, so damaged data with a
// cycle cannot loop. With `abortChecks`, each further marriage read is
// followed by an abort check; an abort ends the list early.
std::vector<std::int32_t> MarriageList(ReportRun& run,
                                       const paf::IndividualRecord& person,
                                       bool abortChecks);

// The children of one marriage in sibling-chain order, starting at the first
// child and following nextSibling (each child's record is read), until a link
// is 0, invalid, or names a child already in the list.
std::vector<std::int32_t> ChildList(ReportRun& run, std::int32_t firstChild);

// The children of the person's parents' marriage but the person, or nothing
// when the person has no valid parents' marriage.
std::vector<std::int32_t> SiblingList(ReportRun& run, std::int32_t personRin,
                                      const paf::IndividualRecord& person);

}  // namespace report
