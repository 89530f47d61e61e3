#pragma once

#include "report/report_run.h"

namespace report {

// The collateral relatives of ancestor generation g: the siblings (g = 1) or
// aunts and uncles of the persons in CHILDREN.DAT, then their descendants
// level by level as nieces and nephews (g = 1) or cousins, until a level
// prints nobody new. Uses AUNTS.DAT and COUSINS.DAT.
void CollateralWalk(ReportRun& run, int g);

}  // namespace report
