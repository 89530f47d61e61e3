#pragma once

#include <string>

namespace testing_support {

// Twenty syllables: three of them make a name text, each n below 8,000 its
// own of 6 to 12 letters.
inline constexpr const char* kSyllables[20] = {"al",  "ber", "cor",  "dan", "el",   "fin", "gar",
                                               "hol", "is",  "jen",  "kel", "lin",  "mor", "nes",
                                               "ot",  "par", "quin", "ros", "sten", "tor"};

// The text of n from three syllables of the table, first letter capital
// (when it is a letter a to z).
inline std::string syllableWord(int n, const char* const (&syllables)[20] = kSyllables) {
  std::string w = syllables[n % 20];
  w += syllables[(n / 20) % 20];
  w += syllables[(n / 400) % 20];
  if (w[0] >= 'a' && w[0] <= 'z') w[0] = static_cast<char>(w[0] - 'a' + 'A');
  return w;
}

}  // namespace testing_support
