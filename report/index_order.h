#pragma once

#include <cstdint>
#include <vector>

#include "report/index_entry.h"

namespace report {

// The numbers of `elements` (from 0) in the order the index prints them:
// by the whole element, byte for byte as the index's array sorts them, and
// equal elements in the order they were added. The k-th line the sorted
// array gives was made of the k-th number.
std::vector<std::int32_t> IndexPrintOrder(const std::vector<IndexEntry>& elements);

}  // namespace report
