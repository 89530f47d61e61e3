#pragma once

#include <array>
#include <string>
#include <string_view>

namespace report {

inline constexpr int kIndexElementSize = 80;
using IndexEntry = std::array<char, kIndexElementSize>;

// An index element: the line's first 79 characters padded with blanks, then
// a zero byte.
IndexEntry MakeIndexElement(std::string_view line);
// The element's text without trailing blanks and zero bytes.
std::string_view IndexElementText(const IndexEntry& element);

}  // namespace report
