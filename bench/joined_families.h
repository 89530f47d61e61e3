#pragma once

#include <cstdint>

#include "paf/database_writer.h"

namespace bench_support {

// A full database of 32,767 people of a third shape: many founding families
// whose children marry into one another's lines generation after
// generation, over about sixteen generations, the records in shuffled order
// (see joined_families.cpp).
struct JoinedFamilies {
  paf::NewDatabase data;
  // A person of the middle generation with parents and children.
  std::int32_t middleRin = 0;
  int generations = 0;
};

JoinedFamilies buildJoinedFamilies();

}  // namespace bench_support
