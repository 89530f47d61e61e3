#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "report/index_entry.h"
#include "report/report_run.h"
#include "report/report_sink.h"
#include "store/record_array.h"

namespace report {

// Loads the sink's index entries (the first indexCount of them) into a
// record array (expanded memory first, conventional when that fails), sorts
// them by the whole entry and prints the "Index of Names" through the sink.
// With indexCount 0 (a deleted starting record) it prints nothing. When the
// array cannot be created or the sort fails it shows the failure screen and
// returns EndProgram.
ReportOutcome PrintIndexOfNames(ReportSink& sink, store::Store& store,
                                const OutputSettings& settings, std::int32_t indexCount,
                                IndexEntry& element, store::ArrayRequest& request);

}  // namespace report
