/*
 * Builds SVG markup by appending to the caller's string, with sizes estimated from character
 * counts rather than measured. AppendSvgStart must come first and leaves the svg element open, so
 * the caller adds the closing tag after its last element.
 */
#include "forms/svg_picture.h"

#include <algorithm>

#include "forms/markup_text.h"

namespace forms {

int TextWidth(std::size_t characters, double characterWidth) {
  // The cast drops the fraction before the 1 is added: 3 characters at 8.2 give 24.6, then 24,
  // then 25.
  return static_cast<int>(static_cast<double>(characters) * characterWidth) + 1;
}

std::size_t Utf8Length(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // Continuation bytes have 10 as their top bits: of C3 A9 only C3 counts, giving one character.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void AppendSvgText(std::string& out, std::string_view className, int x, int y,
                   std::string_view cp437, std::string_view anchor) {
  out += "<text class=\"";
  // Written unescaped, as is the anchor, so both must already be valid inside a quoted attribute.
  out += className;
  out += "\" x=\"";
  out += std::to_string(x);
  out += "\" y=\"";
  out += std::to_string(y);
  out += "\" text-anchor=\"";
  out += anchor;
  out += "\">";
  AppendMarkupText(out, cp437);
  out += "</text>\n";
}

void AppendSvgStart(std::string& out, int width, int height, std::string_view title,
                    std::string_view style) {
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
         " " + std::to_string(height) + "\" role=\"img\">\n<title>";
  AppendMarkupText(out, title);
  out += "</title>\n";
  if (!style.empty()) {
    out += "<style>";
    out += style;
    out += "</style>\n";
  }
  // SVG paints in document order, so the ground must precede everything drawn on it.
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
}

}  // namespace forms
