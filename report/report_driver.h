#pragma once

#include <cstdint>

#include "paf/database.h"
#include "paf/records.h"
#include "report/index_of_names.h"
#include "report/output_settings.h"
#include "report/report_run.h"
#include "store/record_array.h"

namespace report {

// "Relatives of John SMITH  03-07-1995", centred when shorter than 80.
std::string HeadingLine(const std::string& displayName, host::CalendarDate date);

// The relationship report of one starting individual: heading,
// descendants, ancestors with their collateral relatives, and the index of
// names, told to the environment's listener. A report that fails or is
// interrupted is finished as not whole, so that the listener takes back
// what it wrote. The buffers are the caller's working storage; the report
// overwrites them. The RIN must lie in 1 to settings.individualCount (the
// caller checks it).
ReportOutcome ReportRelatives(ReportEnvironment& env, const paf::Database& db, std::int32_t rin,
                              paf::IndividualRecord& individual, paf::MarriageRecord& marriage,
                              const report::OutputSettings& settings, IndexEntry& indexEntry,
                              store::ArrayRequest& indexArray);

}  // namespace report
