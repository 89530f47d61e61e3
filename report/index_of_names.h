#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "report/report_run.h"
#include "store/record_array.h"

namespace report {

inline constexpr int kIndexElementSize = 80;
using IndexEntry = std::array<char, kIndexElementSize>;

// An index element: the line's first 79 characters padded with blanks, then
// a zero byte.
IndexEntry MakeIndexElement(std::string_view line);
// The element's text without trailing blanks and zero bytes.
std::string_view IndexElementText(const IndexEntry& element);

// The lines of ZR.IDX's bytes, without their line ends.
std::vector<std::string> SplitIndexLines(std::string_view bytes);

// Loads ZR.IDX into a record array (expanded memory first, conventional when
// that fails), sorts it by the whole entry and prints the "Index of Names" to
// the screen and to the printer or output file. With indexCount 0 (a deleted
// starting record) it prints nothing. When the array cannot be created or the
// sort fails it shows the failure screen and returns EndProgram.
ReportOutcome PrintIndexOfNames(ReportRun& run, IndexEntry& element,
                                store::ArrayRequest& request);

}  // namespace report
