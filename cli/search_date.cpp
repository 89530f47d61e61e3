/*
 * Turns a typed date into day, month, year and qualifier, or refuses it. The text is upper-cased
 * and split into words, a leading qualifier is taken off, and the number of words left decides
 * which form is tried. The helpers answer 0 for a word they cannot read, and 0 in the result marks
 * a part the date does not give, so each form must check the parts it needs before it returns.
 */
#include "cli/search_date.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "text/text.h"

namespace cli {
namespace {

struct Word {
  std::string_view text;
  int code;
};

constexpr std::array<Word, 6> kQualifiers{{{"BEF", paf::kBeforeDate},
                                           {"BEFORE", paf::kBeforeDate},
                                           {"ABT", paf::kAboutDate},
                                           {"ABOUT", paf::kAboutDate},
                                           {"AFT", paf::kAfterDate},
                                           {"AFTER", paf::kAfterDate}}};

// In calendar order, as monthOf makes the month number from the index, and in upper case, as the
// typed words are upper-cased before they are compared.
constexpr std::array<std::string_view, 12> kMonthNames{
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

constexpr int kLastYear = 4095;

std::vector<std::string> blankSeparatedWords(std::string_view text) {
  std::vector<std::string> words;
  std::string upper = text::upperCaseAscii(text);
  std::size_t at = 0;
  while ((at = upper.find_first_not_of(" \t", at)) != std::string::npos) {
    std::size_t end = upper.find_first_of(" \t", at);
    if (end == std::string::npos) end = upper.size();
    words.push_back(upper.substr(at, end - at));
    at = end;
  }
  return words;
}

// A whole number of at most `digits` digits, nothing else; 0 for none.
int numberOf(std::string_view word, std::size_t digits) {
  if (word.empty() || word.size() > digits) return 0;
  int value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character it cannot use, so "1e3" would be read as 1 without the
  // test on `end`.
  if (error != std::errc() || end != word.data() + word.size()) return 0;
  return value;
}

int monthOf(std::string_view word) {
  for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
    if (word == kMonthNames[i] || word == kMonthNames[i].substr(0, 3)) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

int yearOf(std::string_view word) {
  int year = numberOf(word, 4);
  return year <= kLastYear ? year : 0;
}

// YYYY-MM-DD, the month and the day of one or two digits.
std::optional<paf::DateParts> isoDate(std::string_view word) {
  std::size_t first = word.find('-');
  std::size_t second = first == std::string_view::npos ? first : word.find('-', first + 1);
  // Four characters must stand before the first dash, which refuses "01-12-1850".
  if (first != 4 || second == std::string_view::npos) return std::nullopt;
  paf::DateParts parts;
  parts.year = yearOf(word.substr(0, first));
  parts.month = numberOf(word.substr(first + 1, second - first - 1), 2);
  // All that follows the second dash counts as the day: for "1850-01-12-" that is "12-", too long
  // for two digits.
  parts.day = numberOf(word.substr(second + 1), 2);
  if (parts.year == 0 || parts.month == 0 || parts.month > 12 || parts.day == 0) {
    return std::nullopt;
  }
  return parts;
}

// Day, month and year as words: "12 JAN 1850", "JAN 1850", "1850", "12 JAN".
std::optional<paf::DateParts> wordDate(const std::vector<std::string>& words, std::size_t from) {
  std::size_t count = words.size() - from;
  paf::DateParts parts;
  if (count == 3) {
    parts.day = numberOf(words[from], 2);
    parts.month = monthOf(words[from + 1]);
    parts.year = yearOf(words[from + 2]);
    if (parts.day == 0 || parts.month == 0 || parts.year == 0) return std::nullopt;
  } else if (count == 2) {
    // Both two-word forms hold a month, and its position tells "JAN 1850" from "12 JAN".
    parts.month = monthOf(words[from]);
    if (parts.month != 0) {
      parts.year = yearOf(words[from + 1]);
      if (parts.year == 0) return std::nullopt;
    } else {
      parts.day = numberOf(words[from], 2);
      parts.month = monthOf(words[from + 1]);
      if (parts.day == 0 || parts.month == 0) return std::nullopt;
    }
  } else if (count == 1) {
    if (std::optional<paf::DateParts> iso = isoDate(words[from])) return iso;
    parts.year = yearOf(words[from]);
    if (parts.year == 0) return std::nullopt;
  } else {
    return std::nullopt;
  }
  return parts;
}

}  // namespace

std::optional<paf::DateParts> readSearchDate(std::string_view text) {
  std::vector<std::string> words = blankSeparatedWords(text);
  int modifier = paf::kPlainDate;
  std::size_t from = 0;
  for (const Word& qualifier : kQualifiers) {
    // Just the first word can be a qualifier. In "ABT ABT 1850" the second ABT is left for
    // wordDate, which finds neither a month nor a day in it and refuses.
    if (!words.empty() && words[0] == qualifier.text) {
      modifier = qualifier.code;
      from = 1;
    }
  }
  if (from >= words.size()) return std::nullopt;
  std::optional<paf::DateParts> parts = wordDate(words, from);
  if (!parts) return std::nullopt;
  // One test for all forms, made once month and year are known: "1850-02-30" gets through isoDate
  // and is turned away here. A day that was not given is 0 and passes.
  if (parts->day > paf::daysInMonth(parts->month, parts->year)) return std::nullopt;
  parts->modifier = modifier;
  return parts;
}

}  // namespace cli
