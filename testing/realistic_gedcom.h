#pragma once

#include <string>

namespace testing_support {

// A GEDCOM file of about `people` individuals shaped as a family historian's
// database is: a few hundred surnames, couples with one to twelve children,
// widowers and widows who marry again, now and then cousins who marry
// (pedigree collapse), RINs given in the order the people were typed in (a
// family at a time, each spouse and child numbered as first met), not by
// generation. Names, dates and places on most people, a date or a whole
// event missing on some, notes and sources on some; parents die after
// their children are born. The same `people` and
// `seed` give the same file; a file of more founding couples for more
// people, so that the tree grows wide rather than only deep.
std::string realisticGedcom(int people, unsigned seed = 1912);

// The same text written to `path` as it is made, so that a file of a
// million people is never held whole; false when it cannot be written.
bool writeRealisticGedcom(const std::string& path, int people, unsigned seed = 1912);

}  // namespace testing_support
