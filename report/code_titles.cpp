#include "report/code_titles.h"

#include <array>
#include <charconv>
#include <optional>

namespace report {
namespace {

// A noun for a man, for a woman, and for a person whose sex is not known
// ("" there: both forms joined by "or").
struct Noun {
  const char* male;
  const char* female;
  const char* either;
};

constexpr Noun kChild{"son", "daughter", "child"};
constexpr Noun kParent{"father", "mother", "parent"};
constexpr Noun kSibling{"brother", "sister", "sibling"};
constexpr Noun kUncle{"uncle", "aunt", ""};
constexpr Noun kNephew{"nephew", "niece", ""};
constexpr Noun kSpouse{"husband", "wife", "spouse"};

std::string Form(const Noun& noun, char sex, const std::string& prefix = "") {
  if (sex == 'M') return prefix + noun.male;
  if (sex == 'F') return prefix + noun.female;
  if (noun.either[0] != '\0') return prefix + noun.either;
  return prefix + noun.female + " or " + prefix + noun.male;
}

// "1st", "2nd", "3rd", "11th", "21st".
std::string NumberedOrdinal(int n) {
  const char* suffix = "th";
  if (n % 100 < 11 || n % 100 > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

constexpr std::array<const char*, 21> kOrdinals = {
    "",           "first",     "second",    "third",       "fourth",     "fifth",      "sixth",
    "seventh",    "eighth",    "ninth",     "tenth",       "eleventh",   "twelfth",    "thirteenth",
    "fourteenth", "fifteenth", "sixteenth", "seventeenth", "eighteenth", "nineteenth", "twentieth"};

constexpr std::array<const char*, 21> kCounts = {
    "",         "once",    "twice",   "three",     "four",     "five",     "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};

std::string OrdinalWord(int n) {
  return n < static_cast<int>(kOrdinals.size()) ? kOrdinals[static_cast<size_t>(n)]
                                                : NumberedOrdinal(n);
}

std::string RemovalWords(int n) {
  if (n <= 2) return kCounts[static_cast<size_t>(n)];
  std::string count =
      n < static_cast<int>(kCounts.size()) ? kCounts[static_cast<size_t>(n)] : std::to_string(n);
  return count + " times";
}

// "", "great-", "great-great-", then "3rd great-".
std::string Greats(int n) {
  if (n <= 0) return "";
  if (n == 1) return "great-";
  if (n == 2) return "great-great-";
  return NumberedOrdinal(n) + " great-";
}

// A whole number of at least 1 taken from the front of `text`; 0 when none.
int TakeNumber(std::string_view& text) {
  int n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || n < 1) return 0;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return n;
}

// "1c", "2c3r".
std::string CousinWords(std::string_view code) {
  int degree = TakeNumber(code);
  if (degree == 0 || !code.starts_with('c')) return "";
  code.remove_prefix(1);
  std::string words = OrdinalWord(degree) + " cousin";
  if (code.empty()) return words;
  int removal = TakeNumber(code);
  if (removal == 0 || code != "r") return "";
  return words + " " + RemovalWords(removal) + " removed";
}

// The codes counted by g's, "", "g", "gg", then "Ngg": descendants and
// ancestors by generation, aunts and uncles by the generations above the
// parents'.
std::string LineageWords(std::string_view code, char sex) {
  int number = TakeNumber(code);
  int gs = 0;
  while (code.starts_with('g')) {
    ++gs;
    code.remove_prefix(1);
  }
  if (code.size() != 1) return "";
  char letter = code[0];
  bool plain = number == 0 && gs <= 2;
  bool numbered = number > 0 && gs == 2;
  switch (letter) {
    case 'c':
    case 'n':
    case 'f':
    case 'm': {
      if (!plain && !numbered) return "";
      bool ancestor = letter == 'f' || letter == 'm';
      // An ancestor's number counts from the great-grandparents up.
      int gen = plain ? gs + 1 : number + (ancestor ? 2 : 0);
      const Noun& noun = letter == 'c' ? kChild : letter == 'n' ? kNephew : kParent;
      if (gen == 1) return Form(noun, sex);
      return Form(noun, sex, Greats(gen - 2) + (letter == 'n' ? "grand-" : "grand"));
    }
    case 'b':
    case 's':
      return number == 0 && gs == 0 ? Form(kSibling, sex) : "";
    case 'u':
    case 'a': {
      int above = number == 0 ? gs : number;
      if ((number == 0 && gs > 1) || (number > 0 && gs != 1)) return "";
      return above == 0 ? Form(kUncle, sex) : Form(kUncle, sex, Greats(above - 1) + "grand-");
    }
    default:
      return "";
  }
}

}  // namespace

std::string CodeTitle(std::string_view code, char sex) {
  if (code.starts_with(" - ")) code.remove_prefix(3);
  if (code == "i") return "self";
  if (code == "sp") return Form(kSpouse, sex);
  bool half = code.size() > 1 && code[0] == 'h';
  if (half) code.remove_prefix(1);
  std::string words = CousinWords(code);
  if (words.empty()) words = LineageWords(code, sex);
  if (!half || words.empty()) return words;
  return (words.find(' ') == std::string::npos ? "half-" : "half ") + words;
}

}  // namespace report
