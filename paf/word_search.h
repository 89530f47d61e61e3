#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "paf/database.h"

namespace paf {

// The words of a text for a search that ignores case and accents: letters
// folded to their plain capitals, split at every byte that is neither a
// letter nor a digit ("O'Brien-Smith" gives O, BRIEN, SMITH).
std::vector<std::string> searchWords(std::string_view text);

// The most distinct words one query takes; any more are not looked for.
inline constexpr std::size_t kMostSearchWords = 64;

// What `find` looks for: every word in the person's names (surname, given
// names, title), each as a whole word or as the start of one; optionally a
// birth year range and a sex.
struct WordQuery {
  std::vector<std::string> words;  // as searchWords gives them
  int bornFrom = 0;                // with bornTo: the range of years, both
  int bornTo = 0;                  // included; 0 and 0 for any
  char sex = 0;                    // 'M' or 'F'; 0 for either
};

// The RINs of every individual the query finds, best first: those whose every
// word stands as a whole word in their names, then those where some word only
// starts a name word; each group in RIN order. The year is the birth year, or
// the christening year when the birth date has none; with a year range a
// person without either year is not found. Deleted and damaged records are
// never found. Each name text is folded once, however many people share it.
std::vector<std::int32_t> findByWords(const Database& db, const WordQuery& query);

}  // namespace paf
