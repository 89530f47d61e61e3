#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "report/index_entry.h"

namespace report {

// Which entry each line of the sorted index was made of. The entries
// (numbered from 0) are put in the order the index prints them: by the
// whole element, byte for byte as the index's array sorts them, and equal
// elements in the order they were added.
class IndexOrder {
 public:
  IndexOrder() = default;
  // `elementOf(k)` gives the element of entry k, for k below `count`.
  IndexOrder(std::uint32_t count, const std::function<IndexEntry(std::uint32_t)>& elementOf);

  // The entry of the `line`-th sorted line (from 0) whose element the array
  // gave back as `element`; -1 for a line beyond the entries or one whose
  // element begins otherwise than that entry's.
  std::int32_t entryOf(std::uint32_t line, const IndexEntry& element) const;

 private:
  static constexpr std::size_t kPrefixWords = 4;
  // An element's first bytes as numbers that compare as the bytes do, so
  // that most comparisons never reach the element itself.
  struct Key {
    std::uint64_t prefix[kPrefixWords];
    std::int32_t entry;
    bool longer;  // the element holds text beyond the prefix
  };
  static Key KeyOf(const IndexEntry& element, std::int32_t entry);

  std::vector<Key> keys_;
};

}  // namespace report
