#include "report/index_entry.h"

#include <algorithm>

namespace report {

IndexEntry MakeIndexElement(std::string_view line) {
  IndexEntry element;
  element.fill(' ');
  std::copy_n(line.begin(), std::min<size_t>(line.size(), kIndexElementSize - 1),
              element.begin());
  element[kIndexElementSize - 1] = '\0';
  return element;
}

std::string_view IndexElementText(const IndexEntry& element) {
  size_t length = element.size();
  while (length > 0 && (element[length - 1] == ' ' || element[length - 1] == '\0')) {
    --length;
  }
  return std::string_view(element.data(), length);
}

}  // namespace report
