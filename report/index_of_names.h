#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "report/index_entry.h"
#include "report/report_run.h"
#include "store/record_array.h"

namespace report {

// Loads the run's index entries into a record array (expanded memory first, conventional when
// that fails), sorts it by the whole entry and prints the "Index of Names" to
// the screen and to the printer or output file. With indexCount 0 (a deleted
// starting record) it prints nothing. When the array cannot be created or the
// sort fails it shows the failure screen and returns EndProgram.
ReportOutcome PrintIndexOfNames(ReportRun& run, IndexEntry& element,
                                store::ArrayRequest& request);

}  // namespace report
