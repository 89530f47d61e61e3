#pragma once

#include <string>
#include <string_view>

#include "paf/database.h"
#include "paf/statistics.h"

namespace forms {

// The statistics as a self-contained web page of small charts (HTML5 in
// UTF-8, inline CSS, no scripts): the people by sex and living or not, the
// births and deaths of each century as bars, the lifespans by century of
// birth, the most common surnames and given names and the largest families
// as bars, and the counts of people without parents, dates or a name. The
// bars are drawn with CSS, so the page prints as it shows and a narrow
// screen wraps it.
std::string StatisticsPage(const paf::Database& db, const paf::Statistics& statistics,
                           std::string_view title, std::string_view program);

}  // namespace forms
