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
// The same line appended to `out`, for callers that write many lines into
// one buffer.
void AppendReportLineText(const paf::Database& db, std::int32_t rin,
                          const paf::IndividualRecord& person, std::string& out);

// The same line of the facts the report holds, with kHalfMark after the
// name of a half relative.
void AppendReportLine(const paf::Database& db, std::int32_t rin, const PersonFacts& person,
                      std::string& out, PersonMark mark = PersonMark::None);

// What follows the name of a half relative.
inline constexpr std::string_view kHalfMark = " (half)";

// Adds the person of `rin` to the run's index entries: the index name
// followed by the code (and the sex mark when the report shows words).
void AppendIndexEntry(ReportRun& run, std::int32_t rin, const paf::IndividualRecord& person,
                      std::string_view relationCode);
void AppendIndexEntry(ReportRun& run, std::int32_t rin, const PersonFacts& person,
                      std::string_view relationCode, const Kinship* spouse);
void AppendIndexEntry(ReportRun& run, std::int32_t rin, const PersonFacts& person,
                      std::string_view relationCode);

}  // namespace report
