#pragma once

#include <string>

namespace bench_support {

// A GEDCOM file of about `people` individuals shaped as a family historian's
// database is: a few hundred surnames, couples with one to twelve children,
// widowers and widows who marry again, now and then cousins who marry, and
// RINs given in the order the people were typed in (a family at a time,
// each spouse and child numbered as first met), not by generation. Names,
// dates and places on most people, notes and sources on some.
std::string realisticGedcom(int people);

}  // namespace bench_support
