#pragma once

#include <optional>
#include <string_view>

#include "paf/packed_date.h"

namespace cli {

// The forms a date option of `kinfolio search` takes, for its help and its
// refusals.
inline constexpr const char* kSearchDateForms =
    "12 JAN 1850, JAN 1850, 1850, 12 JAN or 1850-01-12, each of them after ABT, BEF or AFT "
    "when the date is so qualified";

// A date as a user types it for `search`, in any case, words separated by
// blanks: an optional qualifier (ABT, BEF, AFT, or ABOUT, BEFORE, AFTER),
// then day, month and year ("12 JAN 1850"), month and year, the year alone,
// day and month, or the ISO form YYYY-MM-DD. A month is its first three
// letters or its English name; a day must be one the month has (29 FEB
// only in every fourth year, or with no year); a year is 1 to 4095. Nullopt
// for anything else, so that a mistyped date is refused rather than read
// as some other date.
std::optional<paf::DateParts> readSearchDate(std::string_view text);

}  // namespace cli
