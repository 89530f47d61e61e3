#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace text {

// How the bytes 1 to 31 are shown when code page 437 text is turned into
// Unicode. On the screen every byte is a glyph (1 is a smiling face, 24 an
// up arrow); in a text stream the line feed (10) and carriage return (13)
// usually have to stay line breaks.
enum class ControlBytes { Glyphs, LineBreaks };

// The Unicode character a code page 437 byte shows. Byte 0 is U+0000; 32 to
// 126 are ASCII; the rest are the code page's glyphs (box drawing, shade
// blocks, accented letters, Greek letters and symbols, 255 the no-break
// space). With LineBreaks, 10 and 13 give U+000A and U+000D instead.
char32_t codePointOfCp437(std::uint8_t byte, ControlBytes controls = ControlBytes::Glyphs);

// The code page 437 byte for a Unicode character, or -1 when the code page
// has none. ASCII characters, control characters included, give themselves;
// the glyphs of the bytes 1 to 31 and 127 give those bytes.
int cp437OfCodePoint(char32_t codePoint);

// Appends the UTF-8 form of one Unicode character.
void appendUtf8(std::string& out, char32_t codePoint);

// Appends the UTF-8 form of code page 437 text: printable ASCII copied in
// runs, every other byte from a table of UTF-8 forms.
void appendCp437AsUtf8(std::string& out, std::string_view text,
                       ControlBytes controls = ControlBytes::Glyphs);

std::string cp437ToUtf8(std::string_view text, ControlBytes controls = ControlBytes::Glyphs);

// One character taken from the front of UTF-8 text. `length` is the number
// of bytes it used (at least 1 for non-empty text). A malformed sequence
// gives `valid` false and a length of 1, so decoding goes on with the next
// byte. `complete` is false when the text ends inside a sequence that may
// still be completed by more bytes (keyboard input arriving byte by byte).
struct Utf8Character {
  char32_t codePoint = 0;
  std::size_t length = 0;
  bool valid = false;
  bool complete = true;
};
Utf8Character decodeUtf8Character(std::string_view text);

// Characters without a code page 437 byte, and malformed UTF-8, become '?'.
std::string utf8ToCp437(std::string_view text);

}  // namespace text
