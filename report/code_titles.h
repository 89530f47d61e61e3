#pragma once

#include <string>
#include <string_view>

namespace report {

// A relationship code of the report spelled out, in singular words that
// follow the person's sex ('M', 'F'; anything else is not known): " - 1c1r"
// "first cousin once removed", " - 2ggf" "great-great-grandfather", " - hb"
// "half-brother", " - c" "son", "daughter" or "child", " - sp" "husband",
// "wife" or "spouse", " - i" "self". The code may come with or without its
// " - ". A code the report never makes gives "".
std::string CodeTitle(std::string_view code, char sex);

}  // namespace report
