#include "console/keyboard.h"

namespace console {
namespace {

constexpr std::uint16_t kDigitZero = '0';
constexpr std::uint16_t kDigitNine = '9';
constexpr std::size_t kDigitCount = 3;

}  // namespace

std::uint16_t keyCodeOf(const std::string& keyText) {
  auto byteAt = [&keyText](std::size_t i) -> std::uint16_t {
    return i < keyText.size() ? static_cast<unsigned char>(keyText[i]) : 0;
  };
  return static_cast<std::uint16_t>(byteAt(0) | (byteAt(1) << 8));
}

std::uint16_t pollKey(console::Console& screen) { return keyCodeOf(screen.readKeyText(false)); }

std::uint16_t waitKey(console::Console& screen) {
  // A key text of zero bytes only ("\0" or "\0\0") has code 0, which would
  // read as "no key"; such a press is passed over.
  for (;;) {
    std::uint16_t code = keyCodeOf(screen.readKeyText(true));
    if (code != 0) return code;
  }
}

std::string readThreeDigits(console::Console& screen) {
  std::string digits;
  while (digits.size() < kDigitCount) {
    std::uint16_t code = waitKey(screen);
    if (code == kKeyEnter) break;
    if (code >= kDigitZero && code <= kDigitNine) {
      char digit = static_cast<char>(code);
      digits += digit;
      screen.write(std::string(1, digit));
    } else {
      screen.beep();
    }
  }
  if (!digits.empty() && digits.size() < kDigitCount) {
    digits = ("000" + digits).substr(digits.size());
  }
  return digits;
}

}  // namespace console
