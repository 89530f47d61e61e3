#include "gedcom/value_words.h"

namespace gedcom {

std::string_view trimmed(std::string_view text) {
  std::size_t first = 0;
  std::size_t end = text.size();
  while (first < end && isValueSpace(text[first])) ++first;
  while (end > first && isValueSpace(text[end - 1])) --end;
  return text.substr(first, end - first);
}

FirstWords firstWordsOf(std::string_view text) {
  FirstWords first;
  forEachWord(text, [&](std::string_view word) {
    if (first.count < FirstWords::kCapacity) first.words[first.count] = word;
    ++first.count;
  });
  return first;
}

}  // namespace gedcom
