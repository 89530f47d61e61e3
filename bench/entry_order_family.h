#pragma once

#include <cstdint>

#include "paf/database_writer.h"

namespace bench_support {

// A full database of 32,767 people shaped the way people enter their
// families into PAF, rather than generation by generation (see the
// generator's comment in entry_order_family.cpp).
struct EntryOrderFamily {
  paf::NewDatabase data;
  // A person of the middle generations with parents, whose report reaches
  // most of the database.
  std::int32_t middleRin = 0;
};

EntryOrderFamily buildEntryOrderFamily();

}  // namespace bench_support
