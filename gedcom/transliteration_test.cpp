#include "gedcom/transliteration.h"

#include <gtest/gtest.h>

#include <string>

#include "text/cp437.h"

namespace gedcom {
namespace {

std::string utf8Of(char32_t code) {
  std::string out;
  text::appendUtf8(out, code);
  return out;
}

bool libraryLoads() { return latinLettersByIcu("\xD0\x93") == "G"; }  // Г

// The program's own forms stand for the library's: every character they
// cover comes out as the library writes it, alone and in one long text.
TEST(Transliteration, OwnFormsAreTheLibrarysForEveryCharacterTheyCover) {
  if (!libraryLoads()) GTEST_SKIP() << "ICU cannot be loaded here";
  std::string kept;
  long covered = 0;
  for (char32_t code = 0x20; code < 0x3000; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    std::string character = utf8Of(code);
    if (hasOwnAsciiForm(code)) {
      ++covered;
      EXPECT_EQ(asciiLetters(character), asciiLettersByIcu(character))
          << std::hex << static_cast<unsigned>(code);
    }
    if (keptByLatinLetters(code)) {
      EXPECT_EQ(latinLettersByIcu(character), character) << std::hex << static_cast<unsigned>(code);
      kept += character;
    }
  }
  EXPECT_EQ(latinLettersByIcu(kept), kept);
  EXPECT_GT(covered, 1000);  // the Latin letters and signs a file most often holds
}

TEST(Transliteration, OtherScriptsGoThroughTheLibrary) {
  if (!libraryLoads()) GTEST_SKIP() << "ICU cannot be loaded here";
  // Мир with a Latin letter and a curly quote beside it.
  EXPECT_EQ(latinLetters("\xE2\x80\x9C\xD0\x9C\xD0\xB8\xD1\x80 \xC3\xB8"),
            latinLettersByIcu("\xE2\x80\x9C\xD0\x9C\xD0\xB8\xD1\x80 \xC3\xB8"));
  EXPECT_EQ(latinLetters("\xD0\x9C\xD0\xB8\xD1\x80"), "Mir");
}

}  // namespace
}  // namespace gedcom
