#include "gedcom/ansel.h"

#include <array>

#include "gedcom/character_set.h"
#include "text/cp437.h"
#include "text/text.h"

namespace gedcom {
namespace {

// The Unicode character of each byte from 0xA0 to 0xFF; 0 where ANSEL
// defines none. 0xE0 and up are the combining diacritics.
constexpr std::array<char32_t, 96> kUpperHalf = {
    // A0
    0,
    0x0141,
    0x00D8,
    0x0110,
    0x00DE,
    0x00C6,
    0x0152,
    0x02B9,
    0x00B7,
    0x266D,
    0x00AE,
    0x00B1,
    0x01A0,
    0x01AF,
    0x02BC,
    0,
    // B0
    0x02BB,
    0x0142,
    0x00F8,
    0x0111,
    0x00FE,
    0x00E6,
    0x0153,
    0x02BA,
    0x0131,
    0x00A3,
    0x00F0,
    0,
    0x01A1,
    0x01B0,
    0x25A1,
    0x25A0,
    // C0
    0x00B0,
    0x2113,
    0x2117,
    0x00A9,
    0x266F,
    0x00BF,
    0x00A1,
    0x00DF,
    0x20AC,
    0,
    0,
    0,
    0,
    0,
    0,
    0x00DF,
    // D0
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    // E0: combining marks
    0x0309,
    0x0300,
    0x0301,
    0x0302,
    0x0303,
    0x0304,
    0x0306,
    0x0307,
    0x0308,
    0x030C,
    0x030A,
    0xFE20,
    0xFE21,
    0x0315,
    0x030B,
    0x0310,
    // F0
    0x0327,
    0x0328,
    0x0323,
    0x0324,
    0x0325,
    0x0333,
    0x0332,
    0x0326,
    0x031C,
    0x032E,
    0xFE22,
    0xFE23,
    0,
    0,
    0x0313,
    0,
};

bool isCombining(unsigned char byte) { return byte >= 0xE0; }

}  // namespace

std::string anselToUtf8(std::string_view bytes, long& unreadable) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  std::string marks;  // UTF-8 of the diacritics waiting for their letter
  std::size_t at = 0;
  while (at < bytes.size()) {
    // ASCII is itself in ANSEL: a run of it with no diacritic waiting is
    // copied whole, eight bytes looked at in one step.
    if (marks.empty()) {
      std::size_t plain = text::asciiPrefixLength(bytes.substr(at));
      out.append(bytes.data() + at, plain);
      at += plain;
      if (at == bytes.size()) break;
    }
    auto byte = static_cast<unsigned char>(bytes[at++]);
    char32_t code = byte < 0x80 ? byte : byte < 0xA0 ? 0 : kUpperHalf[byte - 0xA0];
    if (byte >= 0x80 && code == 0) {
      ++unreadable;
      code = kUnreadable;
    }
    if (byte >= 0xA0 && code != kUnreadable && isCombining(byte)) {
      text::appendUtf8(marks, code);
      continue;
    }
    if (code == '\n' || code == '\r') {
      out += marks;
      marks.clear();
      out += static_cast<char>(code);
      continue;
    }
    text::appendUtf8(out, code);
    out += marks;
    marks.clear();
  }
  out += marks;
  return out;
}

}  // namespace gedcom
