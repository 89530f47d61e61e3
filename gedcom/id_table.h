#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "text/view_table.h"

namespace gedcom {

// The records of a file by their ids. Nearly every program writes ids as a
// few letters and a number ("I12", "F3", "S1"), and refers to them in about
// the order they were written: such an id is found by its number in an
// array for its letters, so that a large file's look-ups stay close
// together in memory. Any other id goes to a hash table. Each id has one of
// the two places only, decided by its text and by the records the table is
// made for: numbers up to twice that many (and at least kMaxNumber) are
// kept in arrays, so that the ids of a file of a million people are found
// there too while a few ids of huge numbers cost no huge array.
template <typename Value>
class IdTable {
 public:
  // Room for `expected` values; the hash table starts small whatever that
  // is, since most files write no id of another form.
  explicit IdTable(std::size_t expected = 0)
      : maxNumber_(static_cast<std::uint32_t>(
            std::clamp<std::size_t>(2 * expected, kMaxNumber, kLargestNumber))),
        others_(std::min(expected, kOthersAtFirst) / 8) {
    values_.reserve(expected);
  }

  // The value stored under the id, after storing `value` there when the id
  // was not in the table; and whether it was not.
  std::pair<Value*, bool> insert(std::string_view id, const Value& value) {
    auto next = static_cast<std::uint32_t>(values_.size() + 1);
    std::uint32_t* slot = numberedSlot(id);
    if (slot == nullptr) slot = others_.insert(id, 0).first;
    if (*slot != 0) return {&values_[*slot - 1], false};
    *slot = next;
    values_.push_back(value);
    return {&values_.back(), true};
  }

  // The value stored under the id, or nullptr.
  const Value* find(std::string_view id) const {
    std::uint32_t index = 0;
    Numbered parts;
    const Letters* letters = split(id, parts) ? knownLetters(parts.letters) : nullptr;
    if (letters != nullptr) {
      if (parts.number < letters->byNumber.size()) index = letters->byNumber[parts.number];
    } else if (const std::uint32_t* found = others_.find(id)) {
      index = *found;
    }
    return index == 0 ? nullptr : &values_[index - 1];
  }

 private:
  static constexpr std::size_t kOthersAtFirst = 4096;
  static constexpr std::size_t kMaxLetters = 8;  // of an id, and sets of them
  static constexpr std::uint32_t kMaxNumber = 1 << 17;
  static constexpr std::uint32_t kLargestNumber = 1 << 30;
  static constexpr std::size_t kMostDigits = 10;

  struct Letters {
    std::string_view text;
    std::uint64_t packed = 0;             // the text's bytes as one number, for one compare
    std::vector<std::uint32_t> byNumber;  // a value's index plus one; 0 for none
  };

  // Letters of an id (at most kMaxLetters bytes) as one number: two of the
  // same size are the same letters when their numbers are.
  static std::uint64_t packedLetters(std::string_view letters) {
    static_assert(kMaxLetters <= sizeof(std::uint64_t));
    std::uint64_t packed = 0;
    if (!letters.empty()) std::memcpy(&packed, letters.data(), letters.size());
    return packed;
  }

  struct Numbered {
    std::string_view letters;
    std::uint32_t number = 0;
  };

  // Whether the id is letters (any bytes but digits, up to eight) and a
  // number below maxNumber_ written without a leading zero.
  // One pass: the letters up to the first digit, then the digits to the end.
  bool split(std::string_view id, Numbered& parts) const {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t digits = 0;
    while (digits < id.size() && !isDigit(id[digits])) ++digits;
    std::size_t length = id.size() - digits;
    if (length == 0 || length > kMostDigits || id[digits] == '0' || digits > kMaxLetters)
      return false;
    std::uint64_t number = 0;
    for (char c : id.substr(digits)) {
      if (!isDigit(c)) return false;  // digits among the letters: "I1A2"
      number = number * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (number >= maxNumber_) return false;
    parts = Numbered{id.substr(0, digits), static_cast<std::uint32_t>(number)};
    return true;
  }

  // The id's slot in its letters' array (grown to hold it), or nullptr for an
  // id of another form, or with letters first met when kMaxLetters sets are
  // known already: all ids with those letters are in the hash table.
  std::uint32_t* numberedSlot(std::string_view id) {
    Numbered parts;
    if (!split(id, parts)) return nullptr;
    auto* letters = const_cast<Letters*>(knownLetters(parts.letters));
    if (letters == nullptr) {
      if (letters_.size() == kMaxLetters) return nullptr;
      letters = &letters_.emplace_back(Letters{parts.letters, packedLetters(parts.letters), {}});
    }
    if (parts.number >= letters->byNumber.size()) {
      letters->byNumber.resize(std::min<std::size_t>(
          std::max<std::size_t>(parts.number + 1, letters->byNumber.size() * 2), maxNumber_));
    }
    return &letters->byNumber[parts.number];
  }

  // The array of the letters, when they are known, or nullptr.
  const Letters* knownLetters(std::string_view letters) const {
    std::uint64_t packed = packedLetters(letters);
    for (const Letters& known : letters_) {
      if (known.packed == packed && known.text.size() == letters.size()) return &known;
    }
    return nullptr;
  }

  std::uint32_t maxNumber_;
  std::vector<Letters> letters_;
  text::ViewTable<std::uint32_t> others_;  // a value's index plus one
  std::vector<Value> values_;
};

}  // namespace gedcom
