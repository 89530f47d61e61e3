#pragma once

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
SortOutcome SortArrayReporting(Store& store, const ArrayRequest& request);

}  // namespace store
