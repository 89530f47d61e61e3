#pragma once

// Eight bytes of a text looked at as one word, so that a scan for a few
// kinds of byte goes a word at a time rather than byte by byte.

#include <bit>
#include <cstdint>
#include <cstring>

namespace gedcom {

inline constexpr bool kWordsInTextOrder = std::endian::native == std::endian::little;

// The eight bytes at `at`, the first in the lowest bits on a little-endian
// machine.
inline std::uint64_t loadWord(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// High bits where bytes of `word` equal `byte`: none exactly when no byte
// does. Only the lowest bit set is sure to mark one (a borrow may set the
// bit of a byte above it too).
inline std::uint64_t bytesEqualTo(std::uint64_t word, char byte) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  std::uint64_t zeroWhereEqual = word ^ (kOnes * static_cast<unsigned char>(byte));
  return (zeroWhereEqual - kOnes) & ~zeroWhereEqual & kHighs;
}

// Whether any byte of the word is 128 or above.
inline bool hasHighByte(std::uint64_t word) { return (word & 0x8080808080808080) != 0; }

// The index (0 to 7) of the first byte that `marks` (bits as bytesEqualTo
// gives them) marks, in text order; 8 when none. Little-endian only.
inline unsigned firstMarked(std::uint64_t marks) {
  return marks == 0 ? 8u : static_cast<unsigned>(std::countr_zero(marks)) / 8;
}

}  // namespace gedcom
