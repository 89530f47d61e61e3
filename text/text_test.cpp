/*
 * Checks the text helpers mostly against tables of inputs and expected results, so a new edge case
 * is one more row. The ASCII prefix and the line splitter are also run over many lengths and
 * positions, because code that takes eight or 64 bytes in one step goes wrong first at the borders
 * of a step. No test leaves state for another.
 */
#include "text/text.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(Text, FixedFieldIsAlwaysSixtyCharacters) {
  // The drive part is 3 characters, so 57 more make exactly 60, the border between padding and
  // cutting. With "XY" added the text is 62 long and loses just those two.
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

TEST(Text, TrimRemovesOnlyTrailingBlanks) {
  struct Case {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {"", ""}, {"    ", ""}, {"PRINT.DAT   ", "PRINT.DAT"}, {" A B ", " A B"}, {"TAB\t", "TAB\t"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trimTrailingBlanks(c.text), c.trimmed) << c.text;
  }
  // Padding the 7 characters to 60 and trimming gives the text back; this holds only for a text
  // with no trailing blanks of its own.
  EXPECT_EQ(trimTrailingBlanks(fixedField60("C:\\PAF\\")), "C:\\PAF\\");
}

TEST(Text, WithoutLeadingBlanksKeepsTheRest) {
  struct Case {
    const char* text;
    const char* rest;
  } cases[] = {
      {"", ""},          {"   ", ""},        {" Aunts and Uncles", "Aunts and Uncles"},
      {" A B ", "A B "}, {"\tTAB", "\tTAB"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(withoutLeadingBlanks(c.text), c.rest) << c.text;
  }
}

TEST(Text, UpperCaseChangesOnlyAToZ) {
  // Longer than eight bytes, so the word-at-a-time path runs as well as the
  // byte loop; bytes above 127 (accented letters) stay as they are.
  EXPECT_EQ(upperCaseAscii("abz AZ 09 {`@[\x81\x84\xa4 mixed Case"),
            "ABZ AZ 09 {`@[\x81\x84\xa4 MIXED CASE");
  EXPECT_EQ(upperCaseAscii(""), "");
}

TEST(Text, AsciiPrefixEndsAtTheFirstHighByte) {
  // A high byte on either side of each eight-byte step, and in the tail.
  std::string ascii(20, 'a');
  EXPECT_EQ(asciiPrefixLength(""), 0u);
  EXPECT_EQ(asciiPrefixLength(ascii), 20u);
  for (std::size_t at : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 19u}) {
    std::string text = ascii;
    text[at] = '\x80';
    EXPECT_EQ(asciiPrefixLength(text), at) << at;
    text[at] = '\xff';
    EXPECT_EQ(asciiPrefixLength(text), at) << at;
  }
}

TEST(Text, StandardNumberFormHasASignPlaceAndATrailingBlank) {
  EXPECT_EQ(standardNumberForm(6), " 6 ");
  EXPECT_EQ(standardNumberForm(-4), "-4 ");
  EXPECT_EQ(standardNumberForm(0), " 0 ");
  // The smallest value has no positive counterpart in 64 bits, so a form made by negating first
  // would overflow here.
  EXPECT_EQ(standardNumberForm(INT64_MIN), "-9223372036854775808 ");
}

TEST(Text, CentredPutsHalfTheRemainingWidthInFront) {
  EXPECT_EQ(centred("Parents"), std::string(36, ' ') + "Parents");
  // The one-character exception: the plain formula would put (80 - 1) div 2 = 39 blanks in front.
  EXPECT_EQ(centred("X"), "X");
  EXPECT_EQ(centred(std::string(80, 'A')), std::string(80, 'A'));
  EXPECT_EQ(centred(std::string(78, 'A')), " " + std::string(78, 'A'));
  EXPECT_EQ(blanks(-3), "");
  EXPECT_EQ(blanks(3), "   ");
}

TEST(Text, SplitLinesTakesEveryLineEnd) {
  using Lines = std::vector<std::string_view>;
  struct Case {
    std::string_view bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\rb\nc\r\n\rd\n\ne", {"a", "b", "c", "", "d", "", "e"}},
      {"a\r", {"a"}},
      {"a\rb\r", {"a", "b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(splitLines(c.bytes), c.lines) << c.bytes;
  }
  // Each end at every place of the first two 64-byte blocks, a CR LF also
  // across two.
  for (std::size_t length = 0; length <= 140; ++length) {
    for (std::string_view end : {"\n", "\r", "\r\n"}) {
      // At length 63 the CR of a CR LF is the last byte of the first block and its LF the first
      // byte of the second; the pair must still count as one end.
      std::string first(length, 'x');
      std::string bytes = first + std::string(end) + "yyyyyyyyyy";
      EXPECT_EQ(splitLines(bytes), (Lines{first, "yyyyyyyyyy"})) << length << " " << end.size();
    }
  }
  // Ends only, through several blocks: every one an empty line.
  std::string ends;
  // The cycle is CR LF, LF, CR. A lone CR is followed by the CR of the next CR LF, not by a lone
  // LF, which would join it into one end and leave fewer than 100 lines.
  for (int i = 0; i < 100; ++i) ends += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r";
  EXPECT_EQ(splitLines(ends), Lines(100, ""));
}

}  // namespace
}  // namespace text
