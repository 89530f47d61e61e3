#pragma once

#include <string_view>
#include <vector>

namespace gedcom {

// A value without blanks, tabs and line feeds at either end.
std::string_view trimmed(std::string_view text);

// The words of a value, split on blanks, tabs and line feeds.
std::vector<std::string_view> wordsOf(std::string_view text);

}  // namespace gedcom
