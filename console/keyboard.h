#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"

namespace console {

// Key codes: a character key gives its character code; a key without a
// character gives 256 times its scan code.
inline constexpr std::uint16_t kKeyBackspace = 8;
inline constexpr std::uint16_t kKeyTab = 9;
inline constexpr std::uint16_t kKeyEnter = 13;
inline constexpr std::uint16_t kKeyEscape = 27;
inline constexpr std::uint16_t kKeyShiftTab = 0x0F00;
inline constexpr std::uint16_t kKeyF1 = 0x3B00;
inline constexpr std::uint16_t kKeyF2 = 0x3C00;
inline constexpr std::uint16_t kKeyHome = 0x4700;
inline constexpr std::uint16_t kKeyUp = 0x4800;
inline constexpr std::uint16_t kKeyLeft = 0x4B00;
inline constexpr std::uint16_t kKeyRight = 0x4D00;
inline constexpr std::uint16_t kKeyEnd = 0x4F00;
inline constexpr std::uint16_t kKeyDown = 0x5000;
inline constexpr std::uint16_t kKeyInsert = 0x5200;
inline constexpr std::uint16_t kKeyDelete = 0x5300;
inline constexpr std::uint16_t kKeyCtrlLeft = 0x7300;
inline constexpr std::uint16_t kKeyCtrlRight = 0x7400;

// The key code of a console key text: the little-endian 16-bit value of its
// first two bytes padded with zero bytes (a character c gives c; a zero byte
// and scan code s give 256 * s).
std::uint16_t keyCodeOf(const std::string& keyText);

// 0 when no key is waiting, otherwise the next key's code (taken).
std::uint16_t pollKey(console::Console& screen);
// Waits for a key; never 0.
std::uint16_t waitKey(console::Console& screen);
// Up to three digits at the cursor, echoed; "" or exactly three digits.
std::string readThreeDigits(console::Console& screen);

}  // namespace console
