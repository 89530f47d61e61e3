#include "report/index_entry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace report {

IndexEntry MakeIndexElement(std::string_view line) {
  IndexEntry element;
  element.fill(' ');
  std::copy_n(line.begin(), std::min<size_t>(line.size(), kIndexElementSize - 1), element.begin());
  element[kIndexElementSize - 1] = '\0';
  return element;
}

// Trailing blanks and zero bytes are skipped eight at a time: a byte is one
// of them exactly when setting its 0x20 bit gives 0x20.
std::string_view IndexElementText(const IndexEntry& element) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020;
  size_t length = element.size();
  while (length >= 8) {
    std::uint64_t word;
    std::memcpy(&word, element.data() + length - 8, 8);
    if ((word | kBlanks) != kBlanks) break;
    length -= 8;
  }
  while (length > 0 && (element[length - 1] == ' ' || element[length - 1] == '\0')) {
    --length;
  }
  return std::string_view(element.data(), length);
}

}  // namespace report
