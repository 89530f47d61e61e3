#include "text/letter_folding.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

TEST(FoldLetters, CaseAndAccentsGoTheirBaseCapitals) {
  struct Case {
    std::string text;
    std::string folded;
  };
  const Case cases[] = {
      {"smith", "SMITH"},
      {"M\x81ller", "MULLER"},  // u diaeresis
      {"\x8E"
       "kman",
       "AKMAN"},                    // A diaeresis
      {"Fran\x87ois", "FRANCOIS"},  // c cedilla
      {"\x90"
       "lise \x82"
       "t\x82",
       "ELISE ETE"},
      {"Pe\xA4"
       "a \xA5",
       "PENA N"},  // n tilde, N tilde
      {"\x91"
       "lfric \x92",
       "AELFRIC AE"},
      {"Stra\xE1"
       "e",
       "STRASSE"},  // sharp s
      {"\x83\x84\x85\x86\x8F\xA0", "AAAAAA"},
      {"\x88\x89\x8A", "EEE"},
      {"\x8B\x8C\x8D\xA1", "IIII"},
      {"\x93\x94\x95\x99\xA2", "OOOOO"},
      {"\x96\x97\x9A\xA3", "UUUU"},
      {"\x98", "Y"},
      // Not letters, or not Latin ones: unchanged.
      {"O'Brien-Smith 1850", "O'BRIEN-SMITH 1850"},
      {"\x9B\x9C\xE0\xE2\xB3\xFF", "\x9B\x9C\xE0\xE2\xB3\xFF"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(foldLetters(c.text), c.folded) << c.text;
}

}  // namespace
}  // namespace text
