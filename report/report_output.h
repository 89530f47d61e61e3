#pragma once

#include <string>

#include "report/report_run.h"

namespace report {

// Sets sectionName, outputLine (the name centred) and headingPending.
void StartSection(ReportRun& run, std::string name);

// An empty line, outputLine and an empty line, once per section.
void PrintSectionHeading(ReportRun& run);
// An empty line and outputLine.
void PrintCountLine(ReportRun& run);
// "There are 3 Children"; no blank is doubled when the name starts with one.
// With half relatives among them: "There are 7 Siblings, 3 of them half".
// With the spouses option, the section's spouses follow.
void PrintSectionCount(ReportRun& run, int count);

}  // namespace report
