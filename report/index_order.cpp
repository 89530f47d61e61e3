/*
 * Sorts entry numbers without keeping the elements: each key holds an element's first 32 bytes as
 * four numbers and a flag for text past them. The constructor sorts by the numbers and calls
 * elementOf again only where they tie and a flag is set. entryOf then looks up the sorted keys by
 * line.
 */
#include "report/index_order.h"

#include <algorithm>
#include <cstring>

namespace report {
namespace {

constexpr std::size_t kWordBytes = 8;

// On a little-endian host the swap puts the first byte in the top bits, so comparing the numbers
// with < agrees with memcmp.
std::uint64_t BigEndianWord(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return __builtin_bswap64(word);
}

}  // namespace

IndexOrder::Key IndexOrder::KeyOf(const IndexEntry& element, std::int32_t entry) {
  Key key{};
  for (std::size_t word = 0; word < kPrefixWords; ++word) {
    key.prefix[word] = BigEndianWord(element.data() + word * kWordBytes);
  }
  key.entry = entry;
  // Past the prefix a short entry's element is blanks and the final zero.
  const char* rest = element.data() + kPrefixWords * kWordBytes;
  const char* last = element.data() + kIndexElementSize - 1;
  key.longer = std::any_of(rest, last, [](char c) { return c != ' '; }) || *last != '\0';
  return key;
}

IndexOrder::IndexOrder(std::uint32_t count,
                       const std::function<IndexEntry(std::uint32_t)>& elementOf) {
  keys_.reserve(count);
  for (std::uint32_t k = 0; k < count; ++k) {
    keys_.push_back(KeyOf(elementOf(k), static_cast<std::int32_t>(k)));
  }
  std::sort(keys_.begin(), keys_.end(), [&](const Key& a, const Key& b) {
    for (std::size_t word = 0; word < kPrefixWords; ++word) {
      if (a.prefix[word] != b.prefix[word]) return a.prefix[word] < b.prefix[word];
    }
    // With neither flag set, equal prefixes mean equal elements. Otherwise both are built anew, so
    // elementOf must answer alike throughout the sort.
    if (a.longer || b.longer) {
      IndexEntry x = elementOf(static_cast<std::uint32_t>(a.entry));
      IndexEntry y = elementOf(static_cast<std::uint32_t>(b.entry));
      int rest = std::memcmp(x.data(), y.data(), x.size());
      if (rest != 0) return rest < 0;
    }
    return a.entry < b.entry;
  });
}

std::int32_t IndexOrder::entryOf(std::uint32_t line, const IndexEntry& element) const {
  if (line >= keys_.size()) return -1;
  const Key& key = keys_[line];
  // Only the prefix is checked: an element differing first at byte 40 still yields the entry.
  Key read = KeyOf(element, key.entry);
  return std::equal(std::begin(read.prefix), std::end(read.prefix), std::begin(key.prefix))
             ? key.entry
             : -1;
}

}  // namespace report
