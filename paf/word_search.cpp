#include "paf/word_search.h"

#include <algorithm>
#include <array>

#include "paf/name_table.h"
#include "paf/packed_date.h"
#include "paf/records.h"
#include "paf/search_criteria.h"
#include "text/letter_folding.h"

namespace paf {
namespace {

bool isWordByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte >= 128;
}

// Calls `visit` with each word of an already folded text.
template <typename Visit>
void forEachWord(std::string_view folded, Visit visit) {
  std::size_t at = 0;
  while (at < folded.size()) {
    while (at < folded.size() && !isWordByte(folded[at])) ++at;
    std::size_t start = at;
    while (at < folded.size() && isWordByte(folded[at])) ++at;
    if (at > start) visit(folded.substr(start, at - start));
  }
}

// By name number: which query words (bit w for word w) the name text holds
// whole or as the start of a word (`any`), and which as whole words. One
// entry past the last name number holds no word and stands for every number
// beyond the table, so that the scan needs no test of the number.
struct WordMasks {
  std::vector<std::uint64_t> any;
  std::vector<std::uint64_t> whole;
};

bool hasHighByte(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 128) return true;
  }
  return false;
}

// The masks of every name number; entry 0 (no name) holds no word. The
// snapshot keeps every text with a to z upper-cased, which is its folded form
// unless it holds a byte of 128 or more: only those texts are folded here.
WordMasks masksByName(const Database& db, const std::vector<std::string>& words) {
  auto names = static_cast<std::size_t>(namesInFile(db));
  WordMasks masks;
  masks.any.assign(names + 2, 0);
  masks.whole.assign(names + 2, 0);
  const NameIndex& index = db.nameIndex;
  std::size_t indexed = std::min(index.lengths.size(), names + 1);
  std::string folded;
  for (std::size_t n = 1; n < indexed; ++n) {
    std::size_t length = index.lengths[n];
    if (length == 0) continue;
    std::string_view upper(index.upperCased.data() + n * static_cast<std::size_t>(kNameRecordSize) +
                               static_cast<std::size_t>(kNameTextOffset),
                           length);
    std::string_view text = upper;
    if (hasHighByte(upper)) {
      text::foldLettersInto(nameView(db, static_cast<std::int32_t>(n)), folded);
      text = folded;
    }
    std::uint64_t& any = masks.any[n];
    std::uint64_t& whole = masks.whole[n];
    forEachWord(text, [&](std::string_view nameWord) {
      for (std::size_t w = 0; w < words.size(); ++w) {
        const std::string& word = words[w];
        // Most name words differ from a query word in their first letter.
        if (!word.empty() && word[0] != nameWord[0]) continue;
        if (!nameWord.starts_with(word)) continue;
        std::uint64_t bit = std::uint64_t{1} << w;
        any |= bit;
        if (nameWord.size() == word.size()) whole |= bit;
      }
    });
  }
  return masks;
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
  std::vector<std::string> words;
  forEachWord(text::foldLetters(text),
              [&words](std::string_view word) { words.emplace_back(word); });
  return words;
}

std::vector<std::int32_t> findByWords(const Database& db, const WordQuery& query) {
  std::vector<std::string> words = query.words;
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  if (words.size() > kMostSearchWords) words.resize(kMostSearchWords);
  const std::uint64_t all =
      words.size() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << words.size()) - 1;
  WordMasks masks = masksByName(db, words);
  const std::size_t beyond = masks.any.size() - 1;

  std::vector<std::int32_t> whole;
  std::vector<std::int32_t> prefix;
  IndividualRecord person;
  std::int32_t count = usableIndividualCount(db);
  std::int32_t names = namesInFile(db);
  // Most people fail on their names, so the five name numbers are read in
  // place and only the `any` masks are looked up; only a person whose names
  // hold every word is decoded whole. The numbers come straight from the
  // record's bytes, or from the decoded records of a family read from a
  // GEDCOM file: one loop for each, so that neither pays for a choice per
  // person.
  auto scan = [&](auto numbersOf) {
    for (std::int32_t rin = 1; rin <= count; ++rin) {
      std::array<std::size_t, 5> at = numbersOf(rin);
      std::uint64_t any = 0;
      for (std::size_t n : at) any |= masks.any[n];
      if (any != all) continue;
      std::uint64_t wholeWords = 0;
      for (std::size_t n : at) wholeWords |= masks.whole[n];
      readIndividual(db, rin, person);
      if (!isOfferable(person, names)) continue;
      if (query.sex != 0 && person.sex != query.sex) continue;
      if (!inYears(person, query)) continue;
      (wholeWords == all ? whole : prefix).push_back(rin);
    }
  };
  // A negative number reads as a large one, beyond the table.
  auto within = [beyond](std::uint32_t number) {
    return std::min(static_cast<std::size_t>(number), beyond);
  };
  if (db.decoded) {
    scan([&](std::int32_t rin) {
      const std::array<std::int32_t, 5>& numbers =
          db.records.individuals[static_cast<std::size_t>(rin)].names;
      std::array<std::size_t, 5> at{};
      for (std::size_t i = 0; i < at.size(); ++i) {
        at[i] = within(static_cast<std::uint32_t>(numbers[i]));
      }
      return at;
    });
  } else {
    const auto* bytes = reinterpret_cast<const unsigned char*>(db.individuals.data());
    scan([&](std::int32_t rin) {
      // The name fields are the record's first five little-endian words.
      const unsigned char* record = bytes + static_cast<std::size_t>(rin) * kIndividualRecordSize;
      std::array<std::size_t, 5> at{};
      for (std::size_t i = 0; i < at.size(); ++i) {
        auto number = static_cast<std::int16_t>(record[2 * i] | record[2 * i + 1] << 8);
        at[i] = within(static_cast<std::uint32_t>(static_cast<std::int32_t>(number)));
      }
      return at;
    });
  }
  whole.insert(whole.end(), prefix.begin(), prefix.end());
  return whole;
}

}  // namespace paf
