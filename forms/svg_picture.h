#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace forms {

// What the SVG pictures of relate and of the family charts draw alike.

// The width in pixels of `characters` characters at `characterWidth` each,
// rounded up by one: widths are estimated from text lengths, generously, so
// that no text leaves its box in the fonts a browser may pick.
int TextWidth(std::size_t characters, double characterWidth);

// The character widths of the pictures' two fonts of boxes: a name in bold
// 13px, a detail (years, places, codes) in 11px.
constexpr double kNameCharWidth = 8.2;
constexpr double kDetailCharWidth = 6.8;

// Characters in UTF-8 text: the bytes that do not continue a sequence.
std::size_t Utf8Length(std::string_view text);

// A text element at x, y (code page 437 text, escaped), anchored as given.
void AppendSvgText(std::string& out, std::string_view className, int x, int y,
                   std::string_view cp437, std::string_view anchor = "middle");

// The opening of an SVG picture of that size: its title (code page 437),
// its style when `style` is not empty, and a white ground.
void AppendSvgStart(std::string& out, int width, int height, std::string_view title,
                    std::string_view style);

}  // namespace forms
