#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "paf/database.h"
#include "paf/records.h"
#include "report/report_run.h"

namespace report {

// " (1850-1921)", " (1850-)", " (1921)", or "" when no year is known. The
// christening year stands in for a missing birth year and the burial year
// for a missing death year.
std::string LifeYears(const paf::IndividualRecord& person);

// "   123.  John Henry SMITH (1850-1921)": the RIN right-aligned in six
// characters, a full stop, two blanks, the display name and the life years.
std::string ReportLineText(const paf::Database& db, std::int32_t rin,
                           const paf::IndividualRecord& person);

// Adds the person to the index entries: the index name followed by the code.
void AppendIndexEntry(ReportRun& run, const paf::IndividualRecord& person,
                      std::string_view relationCode);

// Writes one relative's line to the screen and to the printer (with paging)
// or the output file, and appends the person's index entry.
void WriteReportLine(ReportRun& run, std::int32_t rin,
                     const paf::IndividualRecord& person,
                     std::string_view relationCode);

// A form feed and the next page's top margin; `lineCount` (the report's or
// the index's own page counter) becomes the top margin.
void EjectPage(ReportRun& run, std::int16_t& lineCount);

// One line (without its line end) to the printer or the output file, as the
// destination says: on the printer after the left margin, counted in
// `lineCount`, and the page ejected when it reaches paperHeight -
// bottomMargin; in the file as it is. Nothing for the screen destination.
void SendToDestination(ReportRun& run, std::string_view line, std::int16_t& lineCount);

}  // namespace report
