#pragma once

#include <cstdint>

#include "testing/family_builder.h"

namespace testing_support {

// A family of about `people` individuals shaped as data entry leaves one,
// the same for the same seed: a few founding couples, generations of
// families of 0 to 7 children, people who marry twice, spouses from outside
// with no parents recorded, cousins who marry each other (pedigree
// collapse), some records without a sex, and the records in a shuffled
// order, as a family historian types them.
FamilyBuilder randomPedigree(std::uint32_t seed, int people);

// A man who is his own grandfather, as damaged data can have it: Adam (1)
// and Beth (2) are the parents of Carl (3), and Carl and Dora (4) the
// parents of Adam.
struct AncestryCycle {
  FamilyBuilder f;
  int adam = f.man("Adam");
  int beth = f.woman("Beth");
  int carl = f.man("Carl");
  int dora = f.woman("Dora");
  AncestryCycle() {
    f.marry(adam, beth, {carl});
    f.marry(carl, dora, {adam});
  }
};

}  // namespace testing_support
