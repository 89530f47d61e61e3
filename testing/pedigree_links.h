#pragma once

#include <vector>

#include "paf/database_writer.h"

namespace testing_support {

// Each person's father and mother (0 for none) as a database to be written
// lists them, by RIN (index 0 unused): what a test compares the readers'
// walks with, taken from the marriages' own lists rather than the files'
// links.
struct PedigreeLinks {
  std::vector<int> father;
  std::vector<int> mother;
  std::vector<char> sex;
};
PedigreeLinks pedigreeLinks(const paf::NewDatabase& data);

}  // namespace testing_support
