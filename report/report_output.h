#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "report/report_run.h"

namespace report {

// Raw output to the printer and to the output file; each is used only when
// the destination says so. A failure stops the run (see NoteFailure).
void SendToPrinter(ReportRun& run, std::string_view bytes);
void AppendToOutputFile(ReportRun& run, std::string_view bytes);

// The first `count` of a set of compressed-print codes (at most five), sent
// when the destination is the printer and compressed print is on.
void SendCompressionCodes(ReportRun& run, const std::array<std::uint8_t, 5>& codes,
                          std::int16_t count);

// Sets sectionName, outputLine (the name centred) and headingPending.
void StartSection(ReportRun& run, std::string name);

// An empty line, outputLine and an empty line, once per section.
void PrintSectionHeading(ReportRun& run);
// An empty line and outputLine.
void PrintCountLine(ReportRun& run);
// "There are 3 Children"; no blank is doubled when the name starts with one.
void PrintSectionCount(ReportRun& run, int count);

// Closes the output file when open, noting a failure.
void CloseRunFiles(ReportRun& run);

}  // namespace report
