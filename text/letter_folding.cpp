#include "text/letter_folding.h"

#include <array>
#include <cstdint>

namespace text {
namespace {

// The plain capitals of the bytes 128 to 255 that are Latin letters; "" for
// every other byte.
constexpr std::array<std::string_view, 128> kFoldedHigh = [] {
  std::array<std::string_view, 128> t{};
  auto set = [&t](unsigned byte, std::string_view folded) { t[byte - 128] = folded; };
  set(0x80, "C");   // C cedilla
  set(0x81, "U");   // u diaeresis
  set(0x82, "E");   // e acute
  set(0x83, "A");   // a circumflex
  set(0x84, "A");   // a diaeresis
  set(0x85, "A");   // a grave
  set(0x86, "A");   // a ring
  set(0x87, "C");   // c cedilla
  set(0x88, "E");   // e circumflex
  set(0x89, "E");   // e diaeresis
  set(0x8A, "E");   // e grave
  set(0x8B, "I");   // i diaeresis
  set(0x8C, "I");   // i circumflex
  set(0x8D, "I");   // i grave
  set(0x8E, "A");   // A diaeresis
  set(0x8F, "A");   // A ring
  set(0x90, "E");   // E acute
  set(0x91, "AE");  // ae
  set(0x92, "AE");  // AE
  set(0x93, "O");   // o circumflex
  set(0x94, "O");   // o diaeresis
  set(0x95, "O");   // o grave
  set(0x96, "U");   // u circumflex
  set(0x97, "U");   // u grave
  set(0x98, "Y");   // y diaeresis
  set(0x99, "O");   // O diaeresis
  set(0x9A, "U");   // U diaeresis
  set(0xA0, "A");   // a acute
  set(0xA1, "I");   // i acute
  set(0xA2, "O");   // o acute
  set(0xA3, "U");   // u acute
  set(0xA4, "N");   // n tilde
  set(0xA5, "N");   // N tilde
  set(0xE1, "SS");  // sharp s
  return t;
}();

}  // namespace

std::string foldLetters(std::string_view text) {
  std::string folded;
  foldLettersInto(text, folded);
  return folded;
}

void foldLettersInto(std::string_view text, std::string& folded) {
  folded.clear();
  for (char c : text) {
    auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 'a' && byte <= 'z') {
      folded += static_cast<char>(byte - 'a' + 'A');
    } else if (byte >= 128 && !kFoldedHigh[byte - 128].empty()) {
      folded += kFoldedHigh[byte - 128];
    } else {
      folded += c;
    }
  }
}

}  // namespace text
