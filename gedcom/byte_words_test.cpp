#include "gedcom/byte_words.h"

#include <gtest/gtest.h>

#include <string>

namespace gedcom {
namespace {

// Each position of a blank, after every kind of byte before it (a byte just
// below the one looked for borrows into the next), is found first; a word
// without one marks nothing.
TEST(ByteWords, TheFirstByteOfAKindIsFoundWhateverStandsBeforeIt) {
  if (!kWordsInTextOrder) GTEST_SKIP() << "a big-endian machine scans byte by byte";
  for (char before : {'\x1F', '\0', 'A', '\xFF', '!'}) {
    for (unsigned position = 0; position < 8; ++position) {
      std::string word(8, before);
      word[position] = ' ';
      for (unsigned after = position + 1; after < 8; ++after)
        word[after] = after % 2 ? ' ' : '\x1F';
      EXPECT_EQ(firstMarked(bytesEqualTo(loadWord(word.data()), ' ')), position)
          << "after bytes " << static_cast<int>(before);
    }
  }
  EXPECT_EQ(firstMarked(bytesEqualTo(loadWord("ABCDEFGH"), ' ')), 8u);
  EXPECT_EQ(bytesEqualTo(loadWord("\x1F\x1F\x1F\x1F\x1F\x1F\x1F\x1F"), ' '), 0u);
}

TEST(ByteWords, AHighByteAnywhereIsSeen) {
  EXPECT_FALSE(hasHighByte(loadWord("plain 7!")));
  for (unsigned position = 0; position < 8; ++position) {
    std::string word = "abcdefgh";
    word[position] = '\x80';
    EXPECT_TRUE(hasHighByte(loadWord(word.data()))) << position;
  }
}

}  // namespace
}  // namespace gedcom
