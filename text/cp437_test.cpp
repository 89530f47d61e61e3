#include "text/cp437.h"

#include <gtest/gtest.h>

namespace text {
namespace {

std::string allBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(Cp437, EveryByteSurvivesTheRoundTripInBothModes) {
  for (ControlBytes mode : {ControlBytes::Glyphs, ControlBytes::LineBreaks}) {
    EXPECT_EQ(utf8ToCp437(cp437ToUtf8(allBytes(), mode)), allBytes());
  }
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(cp437OfCodePoint(codePointOfCp437(byte)), b) << b;
  }
}

// The table the text conversion uses gives, byte for byte, the UTF-8 of the
// code point the byte shows, and appends after what the buffer held.
TEST(Cp437, TextConversionAgreesWithTheCodePointOfEachByte) {
  for (ControlBytes mode : {ControlBytes::Glyphs, ControlBytes::LineBreaks}) {
    for (int b = 0; b < 256; ++b) {
      std::string expected = "ab";
      appendUtf8(expected, codePointOfCp437(static_cast<std::uint8_t>(b), mode));
      std::string converted = "ab";
      appendCp437AsUtf8(converted, std::string(1, static_cast<char>(b)), mode);
      EXPECT_EQ(converted, expected) << b;
    }
  }
}

// Plain text is passed on many bytes at a time: a byte to convert is found
// wherever it stands in a long text, between the plain bytes nearest to the
// ones converted (a blank, a tilde).
TEST(Cp437, FindsEveryByteToConvertAtEveryPlaceOfALongText) {
  constexpr std::size_t kLength = 19;
  for (ControlBytes mode : {ControlBytes::Glyphs, ControlBytes::LineBreaks}) {
    for (char plain : {' ', '~'}) {
      for (int b = 0; b < 256; ++b) {
        std::string alone = cp437ToUtf8(std::string(1, static_cast<char>(b)), mode);
        for (std::size_t place = 0; place < kLength; ++place) {
          std::string text(kLength, plain);
          text[place] = static_cast<char>(b);
          std::string expected =
              std::string(place, plain) + alone + std::string(kLength - 1 - place, plain);
          ASSERT_EQ(cp437ToUtf8(text, mode), expected) << "byte " << b << " at " << place;
        }
      }
    }
  }
}

TEST(Cp437, ShowsTheCodePageGlyphs) {
  struct Case {
    int byte;
    char32_t glyph;
  } cases[] = {
      {1, U'\u263A'},   {10, U'\u25D9'},  {13, U'\u266A'},  {17, U'\u25C4'},  {24, U'\u2191'},
      {25, U'\u2193'},  {'A', U'A'},      {127, U'\u2302'}, {130, U'\u00E9'}, {154, U'\u00DC'},
      {165, U'\u00D1'}, {176, U'\u2591'}, {177, U'\u2592'}, {178, U'\u2593'}, {179, U'\u2502'},
      {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255D'}, {191, U'\u2510'}, {192, U'\u2514'},
      {196, U'\u2500'}, {200, U'\u255A'}, {201, U'\u2554'}, {205, U'\u2550'}, {217, U'\u2518'},
      {218, U'\u250C'}, {219, U'\u2588'}, {225, U'\u00DF'}, {227, U'\u03C0'}, {248, U'\u00B0'},
      {254, U'\u25A0'}, {255, U'\u00A0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codePointOfCp437(static_cast<std::uint8_t>(c.byte)), c.glyph) << c.byte;
  }
}

TEST(Cp437, LineBreakModeKeepsOnlyLineFeedAndCarriageReturn) {
  EXPECT_EQ(cp437ToUtf8("a\r\nb", ControlBytes::LineBreaks), "a\r\nb");
  EXPECT_EQ(cp437ToUtf8("\t\x0C", ControlBytes::LineBreaks), "\u25CB\u2640");
  EXPECT_EQ(cp437ToUtf8("a\r\nb", ControlBytes::Glyphs), "a\u266A\u25D9b");
}

TEST(Cp437, EncodesUtf8OfEveryLength) {
  EXPECT_EQ(cp437ToUtf8("Caf\x82 \xC9\xCD\xBB"), "Caf\u00E9 \u2554\u2550\u2557");
  std::string out;
  appendUtf8(out, U'\U0001F600');
  EXPECT_EQ(out, "\xF0\x9F\x98\x80");
}

TEST(Cp437, DecodingReplacesWhatTheCodePageLacks) {
  struct Case {
    const char* utf8;
    const char* cp437;
  } cases[] = {
      {"M\u00FCller \u2554\u2550", "M\x81ller \xC9\xCD"},
      {"\u20AC5", "?5"},      // no euro sign in the code page
      {"\U0001F600!", "?!"},  // four-byte character
      {"\x80x", "?x"},        // stray continuation byte
      {"\xE2\x95"
       "A",
       "??A"},                   // cut-off sequence
      {"\xC0\xAF", "??"},        // overlong slash
      {"\xED\xA0\x80", "???"},   // surrogate
      {"\x1B\r\n", "\x1B\r\n"},  // control characters stay themselves
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8ToCp437(c.utf8), c.cp437) << c.utf8;
  }
}

TEST(Cp437, TellsAnIncompleteSequenceFromABrokenOne) {
  EXPECT_FALSE(decodeUtf8Character("\xE2\x95").complete);
  EXPECT_FALSE(decodeUtf8Character("\xF0").complete);
  Utf8Character broken = decodeUtf8Character(
      "\xE2"
      "A");
  EXPECT_TRUE(broken.complete);
  EXPECT_FALSE(broken.valid);
  Utf8Character whole = decodeUtf8Character("\u2550rest");
  EXPECT_TRUE(whole.valid);
  EXPECT_EQ(whole.length, 3u);
  EXPECT_EQ(whole.codePoint, U'\u2550');
}

}  // namespace
}  // namespace text
