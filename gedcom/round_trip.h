#pragma once

#include <string>
#include <string_view>

#include "gedcom/database_import.h"

namespace gedcom {

// A GEDCOM file imported, its database exported, the export imported again,
// all in memory, and the two databases compared file for file.
struct RoundTrip {
  DatabaseImport imported;  // the first import, as the import command sums it up
  bool same = false;        // the second import gave the same three files
  std::string difference;   // where they first differ: "INDIV2.DAT, RIN 12"
};

RoundTrip roundTrip(std::string_view fileBytes);

}  // namespace gedcom
