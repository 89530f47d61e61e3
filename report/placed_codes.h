#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "paf/database.h"
#include "report/report_run.h"

namespace report {

// The relationship code (" - f", " - 2c1r", " - hb") under which the report
// of `start`, with half relatives, places each person, by RIN; " - i" for
// `start` itself and "" for someone the report does not reach (no blood
// relative, or a record the database does not hold). The walks run once,
// printing nothing, so this costs one silent report.
std::vector<std::string> PlacedCodes(const paf::Database& db, std::int32_t start);

}  // namespace report
