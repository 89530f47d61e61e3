/*
 * Checks the 60-character field and the trimming with tables of cases, then one round trip through
 * both.
 */
#include "flow/output_settings.h"

#include <gtest/gtest.h>

namespace flow {
namespace {

TEST(OutputSettings, FixedFieldIsAlwaysSixtyCharacters) {
  // 3 + 57 = 60 characters, an exact fit; the case with XY added shows that the excess is cut.
  std::string sixty = "C:\\" + std::string(57, 'D');
  struct Case {
    std::string text;
    std::string field;
  } cases[] = {
      {"", std::string(60, ' ')},
      {"C:\\PAF\\DATA\\", "C:\\PAF\\DATA\\" + std::string(48, ' ')},
      {sixty, sixty},
      {sixty + "XY", sixty},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixedField60(c.text), c.field) << c.text;
  }
}

TEST(OutputSettings, TrimRemovesOnlyTrailingBlanks) {
  struct Case {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {"", ""},
      {"    ", ""},
      {"PRINT.DAT   ", "PRINT.DAT"},
      {" A B ", " A B"},
      {"TAB\t", "TAB\t"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trimTrailingBlanks(c.text), c.trimmed) << c.text;
  }
  // Padding and then trimming gives back a short text that does not itself end in blanks.
  EXPECT_EQ(trimTrailingBlanks(fixedField60("C:\\PAF\\")), "C:\\PAF\\");
}

}  // namespace
}  // namespace flow
