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
// The list is built in `firstChildren`, replacing what it held (callers
// reuse one vector, so a list costs no allocation). With `numbers`, the
// marriages' own numbers go there, in the same order.
// `rin` must be a valid RIN.
void MarriageList(ReportRun& run, std::int32_t rin, bool abortChecks,
                  std::vector<std::int32_t>& firstChildren,
                  std::vector<std::int32_t>* numbers = nullptr);

// The children of one marriage in sibling-chain order, starting at the first
// child and following nextSibling (each child's record is read into a record
// of the run's family table), until a link is 0,
// invalid, or names a child already in the list.
// Built in `children`, replacing what it held.
void ChildList(ReportRun& run, std::int32_t firstChild, std::vector<std::int32_t>& children);

// The children of the person's parents' marriage but the person, or nothing
// when the person has no valid parents' marriage.
std::vector<std::int32_t> SiblingList(ReportRun& run, std::int32_t personRin);

}  // namespace report
