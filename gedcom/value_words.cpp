/*
 * Collects a value's words as views into the caller's text, counting those not kept.
 */
#include "gedcom/value_words.h"

namespace gedcom {

FirstWords firstWordsOf(std::string_view text) {
  FirstWords first;
  forEachWord(text, [&](std::string_view word) {
    if (first.count < FirstWords::kCapacity) first.words[first.count] = word;
    ++first.count;
  });
  return first;
}

}  // namespace gedcom
