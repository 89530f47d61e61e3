#include "paf/word_search.h"

#include <algorithm>
#include <array>

#include "paf/name_table.h"
#include "paf/packed_date.h"
#include "paf/search_criteria.h"
#include "text/letter_folding.h"

namespace paf {
namespace {

// How one query word stands in one name text (lower is better).
enum Fit : std::uint8_t { kWhole = 0, kPrefix = 1, kAbsent = 2 };

bool isWordByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte >= 128;
}

Fit fitIn(const std::vector<std::string>& nameWords, const std::string& word) {
  Fit best = kAbsent;
  for (const std::string& nameWord : nameWords) {
    if (nameWord == word) return kWhole;
    if (nameWord.starts_with(word)) best = kPrefix;
  }
  return best;
}

// fits[w][n]: how query word w stands in the text of name number n.
std::vector<std::vector<Fit>> fitsByName(const Database& db, const WordQuery& query) {
  std::int32_t names = namesInFile(db);
  std::vector<std::vector<Fit>> fits(query.words.size(),
                                     std::vector<Fit>(static_cast<std::size_t>(names) + 1, kAbsent));
  for (std::int32_t n = 1; n <= names; ++n) {
    std::vector<std::string> nameWords = searchWords(nameView(db, n));
    if (nameWords.empty()) continue;
    for (std::size_t w = 0; w < query.words.size(); ++w) {
      fits[w][static_cast<std::size_t>(n)] = fitIn(nameWords, query.words[w]);
    }
  }
  return fits;
}

int bornYear(const IndividualRecord& person) {
  int year = dateYear(person.birthDate);
  return year != 0 ? year : dateYear(person.christeningDate);
}

bool inYears(const IndividualRecord& person, const WordQuery& query) {
  if (query.bornFrom == 0 && query.bornTo == 0) return true;
  int year = bornYear(person);
  return year != 0 && year >= query.bornFrom && year <= query.bornTo;
}

}  // namespace

std::vector<std::string> searchWords(std::string_view text) {
  std::string folded = text::foldLetters(text);
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < folded.size()) {
    while (at < folded.size() && !isWordByte(folded[at])) ++at;
    std::size_t start = at;
    while (at < folded.size() && isWordByte(folded[at])) ++at;
    if (at > start) words.push_back(folded.substr(start, at - start));
  }
  return words;
}

std::vector<std::int32_t> findByWords(const Database& db, const WordQuery& query) {
  std::vector<std::vector<Fit>> fits = fitsByName(db, query);
  std::vector<std::int32_t> whole;
  std::vector<std::int32_t> prefix;
  IndividualRecord person;
  std::int32_t count = usableIndividualCount(db);
  for (std::int32_t rin = 1; rin <= count; ++rin) {
    if (!readIndividual(db, rin, person) || !isOfferable(db, person)) continue;
    if (query.sex != 0 && person.sex != query.sex) continue;
    if (!inYears(person, query)) continue;
    // isOfferable has checked every name number against NAME2.DAT.
    const std::array<std::int16_t, 5> numbers = {person.surname, person.given1, person.given2,
                                                 person.given3, person.title};
    Fit worst = kWhole;
    for (const std::vector<Fit>& wordFits : fits) {
      Fit best = kAbsent;
      for (std::int16_t number : numbers) {
        best = std::min(best, wordFits[static_cast<std::size_t>(number)]);
      }
      worst = std::max(worst, best);
      if (worst == kAbsent) break;
    }
    if (worst == kWhole) whole.push_back(rin);
    if (worst == kPrefix) prefix.push_back(rin);
  }
  whole.insert(whole.end(), prefix.begin(), prefix.end());
  return whole;
}

}  // namespace paf
