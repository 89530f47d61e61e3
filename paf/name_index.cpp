#include "paf/name_index.h"

#include <bit>
#include <cstring>

#include "paf/records.h"
#include "text/text.h"

namespace paf {

namespace {

// The text area: a text ends at its first zero byte or after these 17 bytes;
// the right link after it is never part of the text.
constexpr std::size_t kTextArea = kNameRightLinkOffset - kNameTextOffset;
constexpr std::uint64_t kEachByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

std::uint64_t loadEight(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Where the first zero byte of 8 bytes lies (0 to 7), or 8 when there is
// none. The word trick marks every zero byte and may mark bytes after the
// first one, never before it, so the lowest mark is exact.
std::size_t firstZeroOfEight(const char* bytes) {
  std::uint64_t word = loadEight(bytes);
  std::uint64_t marks = (word - kEachByte) & ~word & kHighBits;
  return marks == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

}  // namespace

// Eight bytes at a time: bytes 0 to 7, 8 to 15, then byte 16, the last of
// the area. Only a little-endian word has its first byte lowest.
std::size_t storedTextLength(const char* area) {
  if constexpr (std::endian::native == std::endian::little) {
    std::size_t at = firstZeroOfEight(area);
    if (at < 8) return at;
    at = firstZeroOfEight(area + 8);
    if (at < 8) return 8 + at;
    return area[16] == '\0' ? 16 : kTextArea;
  } else {
    const void* zero = std::memchr(area, 0, kTextArea);
    return zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - area) : kTextArea;
  }
}

NameIndex buildNameIndex(std::string_view names) {
  NameIndex index;
  std::size_t records = names.size() / kNameRecordSize;
  index.lengths.assign(records, 0);
  for (std::size_t number = 1; number < records; ++number) {
    const char* area = names.data() + number * kNameRecordSize + kNameTextOffset;
    std::size_t length = storedTextLength(area);
    while (length > 0 && area[length - 1] == ' ') --length;
    index.lengths[number] = static_cast<std::uint8_t>(length);
  }
  index.upperCased = names;
  text::upperCaseInPlace(index.upperCased);
  return index;
}

}  // namespace paf
