#pragma once

#include <cstdint>

#include "store/record_array.h"

namespace store {

class Store;

enum class SortMethod {
  None,               // refused, or a range of one element
  PartitionExchange,  // finished by the partition-exchange sort
  Comb,               // finished by the comb sort (no stack, or it overflowed)
};

struct SortOutcome {
  int result = 0;  // as SortArray
  SortMethod method = SortMethod::None;
};

// SortArray, also telling which method finished the sort.
[[nodiscard]] SortOutcome SortArrayReporting(Store& store, const ArrayRequest& request);

// The comb sort's next gap: gap × 16 div 21, at least 1, and 11 in place of
// 9 or 10.
std::uint64_t NextCombGap(std::uint64_t gap);

}  // namespace store
