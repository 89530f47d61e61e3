#pragma once

#include <array>
#include <string_view>

namespace gedcom {

inline bool isValueSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// trimmed's work for a value that has a blank at an end, or none at all.
inline std::string_view trimmedEnds(std::string_view text) {
  std::size_t first = 0;
  std::size_t end = text.size();
  while (first < end && isValueSpace(text[first])) ++first;
  while (end > first && isValueSpace(text[end - 1])) --end;
  return text.substr(first, end - first);
}

// A value without blanks, tabs and line feeds at either end. Nearly every
// value has none, and is given back after two tests.
inline std::string_view trimmed(std::string_view text) {
  if (!text.empty() && !isValueSpace(text.front()) && !isValueSpace(text.back())) return text;
  return trimmedEnds(text);
}

// The first `c` at or after `at`, or npos: a plain loop, for the words of a
// few bytes (a date's) where a library search costs more in its call than
// in the search; for longer stretches (a place's levels) the library wins.
inline std::size_t findInValue(std::string_view text, char c, std::size_t at = 0) {
  for (; at < text.size(); ++at) {
    if (text[at] == c) return at;
  }
  return std::string_view::npos;
}

// Calls `visit(word)` for each word of a value, split on blanks, tabs and
// line feeds, in order.
template <typename Visit>
void forEachWord(std::string_view text, Visit visit) {
  std::size_t at = 0;
  while (true) {
    while (at < text.size() && isValueSpace(text[at])) ++at;
    if (at == text.size()) return;
    std::size_t start = at;
    while (at < text.size() && !isValueSpace(text[at])) ++at;
    visit(text.substr(start, at - start));
  }
}

// The first words of a value, without a list on the heap: the first
// kCapacity of them, and how many there are in all.
struct FirstWords {
  static constexpr std::size_t kCapacity = 16;
  std::array<std::string_view, kCapacity> words;
  std::size_t count = 0;  // all the words, also those not kept
  std::size_t kept() const { return count < kCapacity ? count : kCapacity; }
};

FirstWords firstWordsOf(std::string_view text);

}  // namespace gedcom
