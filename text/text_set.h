#pragma once

// Texts kept once each and numbered, for records that refer to many copies of
// few texts (the names and places of a database): a text is copied into
// chunks that never move, so its number and its view stay valid while the
// set grows, and nothing is allocated for a text already there.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "text/view_table.h"

namespace text {

// 0 for no text (the empty text); text n is the n-th distinct text added.
using TextNumber = std::uint32_t;

class TextSet {
 public:
  // The text's number, after storing a copy when it is new.
  TextNumber add(std::string_view text) {
    if (text.empty()) return 0;
    if (const TextNumber* known = numbers_.find(text)) return *known;
    auto number = static_cast<TextNumber>(numbers_.size() + 1);
    numbers_.insert(copy(text), number);
    return number;
  }

  // The text of a number given by add; "" for 0.
  std::string_view text(TextNumber number) const {
    return number == 0 ? std::string_view() : numbers_.entries()[number - 1].key;
  }

  // How many distinct texts: the numbers are 1 to size().
  std::size_t size() const { return numbers_.size(); }

 private:
  static constexpr std::size_t kChunkSize = 64 * 1024;

  std::string_view copy(std::string_view text) {
    if (text.size() > left_) {
      std::size_t size = std::max(kChunkSize, text.size());
      chunks_.push_back(std::make_unique<char[]>(size));
      free_ = chunks_.back().get();
      left_ = size;
    }
    std::memcpy(free_, text.data(), text.size());
    std::string_view stored(free_, text.size());
    free_ += text.size();
    left_ -= text.size();
    return stored;
  }

  ViewTable<TextNumber> numbers_;
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* free_ = nullptr;
  std::size_t left_ = 0;
};

}  // namespace text
