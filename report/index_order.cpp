#include "report/index_order.h"

#include <algorithm>
#include <cstring>

namespace report {
namespace {

constexpr size_t kWordBytes = 8;
constexpr size_t kPrefixWords = 4;
constexpr size_t kElementWords = kIndexElementSize / kWordBytes;
static_assert(kIndexElementSize % kWordBytes == 0);

std::uint64_t BigEndianWord(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return __builtin_bswap64(word);
}

// An element's first bytes as numbers that compare as the bytes do, so
// that most comparisons never reach the elements.
struct OrderKey {
  std::uint64_t prefix[kPrefixWords];
  std::int32_t entry;
};

// Byte for byte as unsigned values over the rest of two elements, eight at
// a time.
int CompareRest(const IndexEntry& a, const IndexEntry& b) {
  for (size_t word = kPrefixWords; word < kElementWords; ++word) {
    std::uint64_t x = BigEndianWord(a.data() + word * kWordBytes);
    std::uint64_t y = BigEndianWord(b.data() + word * kWordBytes);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace

std::vector<std::int32_t> IndexPrintOrder(const std::vector<IndexEntry>& elements) {
  std::vector<OrderKey> keys(elements.size());
  for (size_t k = 0; k < elements.size(); ++k) {
    for (size_t word = 0; word < kPrefixWords; ++word) {
      keys[k].prefix[word] = BigEndianWord(elements[k].data() + word * kWordBytes);
    }
    keys[k].entry = static_cast<std::int32_t>(k);
  }
  std::sort(keys.begin(), keys.end(), [&](const OrderKey& a, const OrderKey& b) {
    for (size_t word = 0; word < kPrefixWords; ++word) {
      if (a.prefix[word] != b.prefix[word]) return a.prefix[word] < b.prefix[word];
    }
    int rest =
        CompareRest(elements[static_cast<size_t>(a.entry)], elements[static_cast<size_t>(b.entry)]);
    if (rest != 0) return rest < 0;
    return a.entry < b.entry;
  });
  std::vector<std::int32_t> order;
  order.reserve(keys.size());
  for (const OrderKey& key : keys) order.push_back(key.entry);
  return order;
}

}  // namespace report
