#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "report/index_entries.h"
#include "report/index_entry.h"
#include "report/report_listener.h"
#include "report/report_run.h"
#include "store/record_array.h"

namespace report {

// Loads the first indexCount of the index entries into a record array
// (expanded memory first, conventional when that fails), sorts them by the
// whole entry and tells the "Index of Names" to the listener, line by line.
// With `words` the entries carry the sex mark (report/relationship_words.h):
// each line is told without it, and worded too. With indexCount 0 (a deleted starting record) it
// tells nothing. When the array cannot be created or the sort fails the listener is told the
// failure's lines and it returns EndProgram; an entry that cannot be put
// into or read from the array is a Failed report.
ReportOutcome PrintIndexOfNames(const IndexEntries& entries, ReportListener& listener,
                                store::Store& store, std::int32_t indexCount, bool words,
                                IndexEntry& element, store::ArrayRequest& request);

}  // namespace report
