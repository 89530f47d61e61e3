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

#include "text/text_chunks.h"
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
    numbers_.insert(chunks_.copy(text), number);
    return number;
  }

  // The text of a number given by add; "" for 0.
  std::string_view text(TextNumber number) const {
    return number == 0 ? std::string_view() : numbers_.entries()[number - 1].key;
  }

  // How many distinct texts: the numbers are 1 to size().
  std::size_t size() const { return numbers_.size(); }

 private:
  ViewTable<TextNumber> numbers_;
  TextChunks chunks_;
};

}  // namespace text
