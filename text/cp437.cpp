/*
 * Converts text between code page 437 and UTF-8 in both directions, working from a single glyph
 * table. When compiling, that table is turned into ready UTF-8 forms for the way out and into a
 * list sorted by character for the way back, so a change to it reaches both. Text going to UTF-8
 * is copied in runs of plain ASCII, with the other bytes looked up. Text coming back is decoded
 * one character at a time, and each code point is then searched for in the sorted list.
 */
#include "text/cp437.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace text {
namespace {

// The character each byte shows on a code page 437 screen.
constexpr std::array<char16_t, 256> kGlyphs = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0-7
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8-15
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16-23
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24-31
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 32-39
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 40-47
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 48-55
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 56-63
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 64-71
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 72-79
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 80-87
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 88-95
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 96-103
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 104-111
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 112-119
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 120-127
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128-135
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136-143
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144-151
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152-159
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160-167
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168-175
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176-183
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184-191
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192-199
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200-207
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208-215
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216-223
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224-231
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232-239
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240-247
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248-255
};

// The UTF-8 form of each glyph, worked out from kGlyphs when compiling: the
// bytes, then their count in the last of the four places.
constexpr std::array<std::array<char, 4>, 256> kUtf8Glyphs = [] {
  std::array<std::array<char, 4>, 256> forms{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    char32_t cp = kGlyphs[byte];
    std::array<char, 4>& b = forms[byte];
    if (cp < 0x80) {
      b = {static_cast<char>(cp), 0, 0, 1};
    } else if (cp < 0x800) {
      // Byte 130 shows U+00E9: 0xE9 >> 6 is 3 and the low six bits are 0x29, so its form is C3 A9
      // with a count of 2.
      b = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0, 2};
    } else {
      // Glyphs are 16-bit values, so three bytes are the most a form needs and the fourth place
      // stays free for the count.
      b = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
           static_cast<char>(0x80 | (cp & 0x3F)), 3};
    }
  }
  return forms;
}();

constexpr char16_t kLineFeed = 0x000A;
constexpr char16_t kCarriageReturn = 0x000D;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

char32_t codePointOfCp437(std::uint8_t byte, ControlBytes controls) {
  // Must come before the table lookup, where 10 and 13 have glyphs of their own. Both have the
  // same value as a byte and as a code point, so the byte itself can be returned.
  if (controls == ControlBytes::LineBreaks && (byte == kLineFeed || byte == kCarriageReturn)) {
    return byte;
  }
  return kGlyphs[byte];
}

// Each glyph's character with its byte, sorted by the character, so that a
// character is found by a binary search; where two bytes show the same
// character, the lower byte.
struct GlyphByte {
  char16_t glyph;
  unsigned char byte;
};

constexpr std::array<GlyphByte, 256> kBytesByGlyph = [] {
  std::array<GlyphByte, 256> sorted{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    sorted[byte] = {kGlyphs[byte], static_cast<unsigned char>(byte)};
  }
  // An insertion sort, stable, so the lower of equal glyphs' bytes comes first.
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    GlyphByte moved = sorted[i];
    std::size_t j = i;
    // Moves larger glyphs up one place; with >= here, equal glyphs would swap and the lower byte
    // would no longer come first.
    for (; j > 0 && sorted[j - 1].glyph > moved.glyph; --j) sorted[j] = sorted[j - 1];
    sorted[j] = moved;
  }
  return sorted;
}();

int cp437OfCodePoint(char32_t codePoint) {
  // Answers ASCII before the search, because the control characters and U+007F are not in the
  // sorted list as glyphs: U+001B gives 27 here, while U+2190, the glyph of byte 27, reaches 27
  // through the search.
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  if (codePoint > 0xFFFF) return -1;
  const GlyphByte* found = std::lower_bound(
      kBytesByGlyph.begin(), kBytesByGlyph.end(), codePoint,
      [](const GlyphByte& entry, char32_t wanted) { return entry.glyph < wanted; });
  // lower_bound gives the first glyph not below the wanted one, which may be a larger one or the
  // end, so equality has to be checked too.
  return found != kBytesByGlyph.end() && found->glyph == codePoint ? found->byte : -1;
}

void appendUtf8(std::string& out, char32_t codePoint) {
  auto put = [&out](char32_t bits) { out += static_cast<char>(bits); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    // U+1F600 gives F0 9F 98 80: three bits in the lead byte, then six in each of the three that
    // follow.
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}

// The text must not point into `out`, whose buffer may move as it grows.
void appendCp437AsUtf8(std::string& out, std::string_view text, ControlBytes controls) {
  // Holds whether char is signed or not: bytes from 128 up are either negative and fail the first
  // test, or too large for the second.
  auto plainAscii = [](char c) { return c >= 32 && c < 127; };  // the same in both
  // Eight bytes at a time while none is below 32 or above 126: most text
  // is plain ASCII, which passes unchanged.
  auto plainWord = [](std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    // The subtraction sets a byte's high bit when the byte is below 32, and ~word drops bytes that
    // had it already. A borrow can mark a wrong neighbour, but only when a lower byte really is
    // below 32, so the yes or no for the whole word stays right.
    std::uint64_t below32 = (word - kOnes * 32) & ~word & kHighs;
    // Adding 1 turns 127 into 128, which sets the high bit; bytes from 128 up have it in word
    // itself. Only 255 carries into the next byte, and it is caught by its own high bit.
    std::uint64_t above126 = ((word + kOnes * 1) | word) & kHighs;
    return (below32 | above126) == 0;
  };
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t run = at;
    for (std::uint64_t word; run + 8 <= text.size(); run += 8) {
      // Copied with memcpy since the text may start at an unaligned address; byte order does not
      // matter, as the test asks about all eight bytes alike.
      std::memcpy(&word, text.data() + run, 8);
      if (!plainWord(word)) break;
    }
    while (run < text.size() && plainAscii(text[run])) ++run;
    out.append(text.data() + at, run - at);
    if (run == text.size()) break;
    auto byte = static_cast<std::uint8_t>(text[run]);
    if (controls == ControlBytes::LineBreaks && (byte == kLineFeed || byte == kCarriageReturn)) {
      out += text[run];
    } else {
      const std::array<char, 4>& form = kUtf8Glyphs[byte];
      out.append(form.data(), static_cast<std::size_t>(form[3]));
    }
    at = run + 1;
  }
}

std::string cp437ToUtf8(std::string_view text, ControlBytes controls) {
  std::string out;
  appendCp437AsUtf8(out, text, controls);
  return out;
}

// Gathers the payload bits from the lead byte on: E2 95 90 starts with 2, becomes 0x95 after the
// second byte and 0x2550 after the third. Empty text returns the defaults, not valid and with
// length 0.
Utf8Character decodeUtf8Character(std::string_view text) {
  Utf8Character result;
  if (text.empty()) return result;
  auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1, true, true};
  // The lead byte gives the sequence length, its own payload bits and the
  // smallest value that needs this many bytes (anything less is overlong).
  std::size_t length = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    minimum = 0x80;
    result.codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    minimum = 0x800;
    result.codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    minimum = 0x10000;
    result.codePoint = lead & 0x07;
  } else {
    return {0, 1, false, true};
  }
  for (std::size_t i = 1; i < length; ++i) {
    // The text ran out with each byte so far fitting, so this alone reports an incomplete
    // sequence; a wrong byte met earlier returns as broken below.
    if (i >= text.size()) return {0, 1, false, false};
    auto byte = static_cast<unsigned char>(text[i]);
    if (!isContinuation(byte)) return {0, 1, false, true};
    result.codePoint = (result.codePoint << 6) | (byte & 0x3F);
  }
  char32_t cp = result.codePoint;
  bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  // Length 1 makes the caller retry from the next byte. C0 AF decodes to 0x2F, below the minimum
  // 0x80, so it is refused as overlong.
  if (cp < minimum || cp > 0x10FFFF || surrogate) return {0, 1, false, true};
  result.length = length;
  result.valid = true;
  return result;
}

std::string utf8ToCp437(std::string_view text) {
  std::string out;
  // Enough for the whole result: each step uses at least one byte and writes exactly one.
  out.reserve(text.size());
  while (!text.empty()) {
    Utf8Character next = decodeUtf8Character(text);
    int byte = next.valid ? cp437OfCodePoint(next.codePoint) : -1;
    out += byte < 0 ? '?' : static_cast<char>(byte);
    // Ends the loop in time, as the length is at least 1 for non-empty text. A refused three-byte
    // surrogate is dropped byte by byte and so gives three question marks.
    text.remove_prefix(next.length);
  }
  return out;
}

}  // namespace text
