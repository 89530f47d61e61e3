#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/index_entry.h"

namespace report {

// The index entries one report collects as it prints: each the index name
// followed by the relationship code, and the person it names. Only the
// text is kept (as much of it as an index element holds), one after another
// in one string; the 80-byte element is made when the entry goes into the
// store's array.
class IndexEntries {
 public:
  // Room for `people` entries of a typical length, so the entries are
  // seldom moved; pages that are not used are never touched.
  void reserve(std::size_t people) {
    ends_.reserve(people);
    rins_.reserve(people);
    texts_.reserve(people * 32);
  }
  void add(std::string_view entry, std::int32_t rin = 0) {
    texts_.append(entry.substr(0, kIndexElementSize - 1));
    ends_.push_back(texts_.size());
    rins_.push_back(rin);
  }
  std::size_t size() const { return ends_.size(); }
  // The text of entry `k`, counting from 0 (k < size()).
  std::string_view text(std::size_t k) const {
    std::size_t begin = k == 0 ? 0 : ends_[k - 1];
    return std::string_view(texts_).substr(begin, ends_[k] - begin);
  }
  // Whom entry `k` names (k < size()); 0 for none.
  std::int32_t rin(std::size_t k) const { return rins_[k]; }

 private:
  std::string texts_;               // every entry's text, back to back
  std::vector<std::size_t> ends_;   // where each entry's text ends
  std::vector<std::int32_t> rins_;  // whom each entry names
};

}  // namespace report
