#pragma once

#include <cstdint>

#include "report/report_run.h"

namespace report {

// Spouses of the people printed: a section "Spouses of <section>" after
// each section that printed someone, and "Spouses" for the starting
// individual's own before the descendants. A spouse is listed once in the
// whole report, and never when the report prints him or her as a blood
// relative (before or later), with the code " - sp".

// "Spouses": the starting individual's own, in marriage order.
void PrintOwnSpouses(ReportRun& run, std::int32_t start);

// The spouses of the people of the section just counted (run.sectionPeople),
// in the order they were printed, each one's marriages in chain order.
void PrintSpousesOfSection(ReportRun& run);

}  // namespace report
