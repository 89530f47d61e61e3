#pragma once

#include <vector>

#include "paf/database_writer.h"

namespace testing_support {

// The largest database PAF 2 can hold: 32,767 individuals in fifteen
// doubling generations, all descended from one couple, each couple with
// four children, so a report from the middle generation reaches everyone.
// Used by the tests that need a report long enough to be caught mid-run,
// and by the benchmarks.
struct LargeFamily {
  paf::NewDatabase data;
  std::vector<std::vector<int>> generations;  // RINs per generation
};

LargeFamily buildLargeFamily();

// The starting RIN of the full report: the middle of generation 7.
int largeFamilyMiddleRin(const LargeFamily& family);

}  // namespace testing_support
