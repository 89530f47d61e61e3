#include "gedcom/cp437_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gedcom {
namespace {

struct TextCase {
  std::string utf8;
  std::string cp437;
  long folded;
  long transliterated;
  long replaced;
  long unreadable;
};

TEST(Cp437Text, LettersTheCodePageLacksComeOutReadable) {
  std::vector<TextCase> cases = {
      {"Jos\xC3\xA9 M\xC3\xBCller", "Jos\x82 M\x81ller", 0, 0, 0, 0},  // its own letters
      {"\xC5\x90rs", "Ors", 1, 0, 0, 0},                               // Ő: the accent dropped
      // Гудрёдур Киселёв: Latin letters, ë the code page's own.
      {"\xD0\x93\xD1\x83\xD0\xB4\xD1\x80\xD1\x91\xD0\xB4\xD1\x83\xD1\x80 "
       "\xD0\x9A\xD0\xB8\xD1\x81\xD0\xB5\xD0\xBB\xD1\x91\xD0\xB2",
       "Gudr\x89"
       "dur Kisel\x89v",
       0, 15, 0, 0},
      {"Gu\xC3\xB0r\xC3\xB6\xC3\xB0ur",
       "Gudr\x94"
       "dur",
       0, 2, 0, 0},                                  // Guðröður
      {"\xC3\x9E\xC3\xB3r", "Th\xA2r", 0, 1, 0, 0},  // Þór
      {"\xC5\x81ukasz S\xC3\xB8nderg\xC3\xA5rd", "Lukasz Sonderg\x86rd", 0, 2, 0, 0},
      {"\xE2\x80\x9CNed\xE2\x80\x9D 5\xE2\x82\xAC \xE2\x80\x93 x", "\"Ned\" 5EUR - x", 0, 4, 0, 0},
      // Αθήνα: the code page's α is a sign, so the name is Latin whole.
      {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "Athena", 0, 5, 0, 0},
      {"\xE7\x8E\x8B", "w\xA0ng", 0, 1, 0, 0},  // 王
      {"\xD0\xAA\xD0\xAC", "\"'", 0, 2, 0, 0},  // Ъ Ь: the marks ICU adds to their signs go
      {"B\xCC\x80"
       "c",
       "Bc", 1, 0, 0, 0},  // a grave over B: no such letter, the mark goes
      {"a\xEF\xBF\xBD"
       "b",
       "a?b", 0, 0, 0, 1},                    // a byte the file's set lacked
      {"\xF0\x9F\x98\x80", "?", 0, 0, 1, 0},  // an emoji: nothing near it
      // ʿAbd, ʾAli, O´Neil, B♭ and C♯: signs that would fold to '?' or a blank
      {"\xCA\xBF" "Abd \xCA\xBE" "Ali O\xC2\xB4Neil B\xE2\x99\xAD C\xE2\x99\xAF",
       "'Abd 'Ali O'Neil Bb C#", 0, 5, 0, 0},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.utf8);
    FoldCounts counts;
    EXPECT_EQ(toCp437(c.utf8, counts), c.cp437);
    EXPECT_EQ(counts.folded, c.folded);
    EXPECT_EQ(counts.transliterated, c.transliterated);
    EXPECT_EQ(counts.replaced, c.replaced);
    EXPECT_EQ(counts.unreadable, c.unreadable);
  }
}

}  // namespace
}  // namespace gedcom
