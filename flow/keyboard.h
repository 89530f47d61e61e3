#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"

namespace flow {

inline constexpr std::uint16_t kKeyEnter = 13;
inline constexpr std::uint16_t kKeyEscape = 27;
inline constexpr std::uint16_t kKeyUp = 18432;    // scan code 72
inline constexpr std::uint16_t kKeyDown = 20480;  // scan code 80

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

}  // namespace flow
