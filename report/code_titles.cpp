#include "report/code_titles.h"

#include <array>
#include <charconv>

namespace report {
namespace {

// The kinds of relative the codes name, and how far each reaches: the
// generation of a descendant or ancestor, the `up` of a sibling, aunt or
// uncle, the level of a niece or nephew, the degree and removal of a
// cousin.
enum class Kind { Self, Spouse, Child, Parent, Sibling, Nephew, Cousin };

struct Code {
  Kind kind = Kind::Self;
  bool half = false;
  int reach = 0;
  int removal = 0;
};

// A whole number of at least 1 taken from the front of `text`; 0 when none.
int TakeNumber(std::string_view& text) {
  int n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || n < 1) return 0;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return n;
}

// "1c", "2c3r".
std::optional<Code> ReadCousin(std::string_view body) {
  int degree = TakeNumber(body);
  if (degree == 0 || !body.starts_with('c')) return std::nullopt;
  body.remove_prefix(1);
  if (body.empty()) return Code{Kind::Cousin, false, degree, 0};
  int removal = TakeNumber(body);
  if (removal == 0 || body != "r") return std::nullopt;
  return Code{Kind::Cousin, false, degree, removal};
}

// The codes counted by g's: "", "g", "gg", then "Ngg" for descendants,
// ancestors, nieces and nephews; "", "g", then "Ng" for aunts and uncles.
std::optional<Code> ReadLineage(std::string_view body) {
  int number = TakeNumber(body);
  int gs = 0;
  while (body.starts_with('g')) {
    ++gs;
    body.remove_prefix(1);
  }
  if (body.size() != 1) return std::nullopt;
  bool plain = number == 0 && gs <= 2;
  bool numbered = number > 0 && gs == 2;
  switch (body[0]) {
    case 'c':
      if (!plain && !numbered) return std::nullopt;
      return Code{Kind::Child, false, plain ? gs + 1 : number, 0};
    case 'n':
      if (!plain && !numbered) return std::nullopt;
      return Code{Kind::Nephew, false, plain ? gs + 1 : number, 0};
    case 'f':
    case 'm':
      // An ancestor's number counts from the great-grandparents up.
      if (!plain && !numbered) return std::nullopt;
      return Code{Kind::Parent, false, plain ? gs + 1 : number + 2, 0};
    case 'b':
    case 's':
      if (number != 0 || gs != 0) return std::nullopt;
      return Code{Kind::Sibling, false, 1, 0};
    case 'u':
    case 'a':
      if (number == 0 && gs <= 1) return Code{Kind::Sibling, false, gs + 2, 0};
      if (number > 0 && gs == 1) return Code{Kind::Sibling, false, number + 2, 0};
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<Code> ReadCode(std::string_view code) {
  if (code.starts_with(" - ")) code.remove_prefix(3);
  if (code == "i") return Code{Kind::Self};
  if (code == "sp") return Code{Kind::Spouse};
  bool half = code.size() > 1 && code[0] == 'h';
  if (half) code.remove_prefix(1);
  std::optional<Code> read = ReadCousin(code);
  if (!read) read = ReadLineage(code);
  if (read) read->half = half;
  return read;
}

// A noun for a man, for a woman, and for a person whose sex is not known
// ("" there: both forms joined by "or").
struct Noun {
  const char* male;
  const char* female;
  const char* either;
};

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

// A descendant's or ancestor's noun at generation `gen`: "son",
// "grandson", "great-grandson"; `joint` between "grand" and the noun.
std::string GenerationForm(const Noun& noun, char sex, int gen, const char* joint = "") {
  if (gen == 1) return Form(noun, sex);
  return Form(noun, sex, Greats(gen - 2) + "grand" + joint);
}

std::string Words(const Code& code, char sex) {
  static constexpr Noun kChild{"son", "daughter", "child"};
  static constexpr Noun kParent{"father", "mother", "parent"};
  static constexpr Noun kSibling{"brother", "sister", "sibling"};
  static constexpr Noun kUncle{"uncle", "aunt", ""};
  static constexpr Noun kNephew{"nephew", "niece", ""};
  static constexpr Noun kSpouse{"husband", "wife", "spouse"};
  switch (code.kind) {
    case Kind::Self:
      return "self";
    case Kind::Spouse:
      return Form(kSpouse, sex);
    case Kind::Child:
      return GenerationForm(kChild, sex, code.reach);
    case Kind::Parent:
      return GenerationForm(kParent, sex, code.reach);
    case Kind::Nephew:
      return GenerationForm(kNephew, sex, code.reach, "-");
    case Kind::Sibling:
      if (code.reach == 1) return Form(kSibling, sex);
      return GenerationForm(kUncle, sex, code.reach - 1, "-");
    case Kind::Cousin: {
      std::string words = OrdinalWord(code.reach) + " cousin";
      if (code.removal > 0) words += " " + RemovalWords(code.removal) + " removed";
      return words;
    }
  }
  return "";
}

}  // namespace

std::string CodeTitle(std::string_view code, char sex) {
  std::optional<Code> read = ReadCode(code);
  if (!read) return "";
  std::string words = Words(*read, sex);
  if (!read->half) return words;
  return (words.find(' ') == std::string::npos ? "half-" : "half ") + words;
}

std::optional<KinshipPlace> CodePlace(std::string_view text, int siblingsUp) {
  std::optional<Code> code = ReadCode(text);
  if (!code) return std::nullopt;
  switch (code->kind) {
    case Kind::Self:
    case Kind::Spouse:
      return std::nullopt;
    case Kind::Child:
      return KinshipPlace{0, code->reach};
    case Kind::Parent:
      return KinshipPlace{code->reach, 0};
    case Kind::Sibling:
      return KinshipPlace{code->reach, 1};
    case Kind::Nephew:
      return KinshipPlace{1, code->reach + 1};
    case Kind::Cousin:
      // Degree d and removal r: one side d + 1 generations below the
      // ancestor, the other d + 1 + r.
      if (siblingsUp == code->reach + 1)
        return KinshipPlace{siblingsUp, siblingsUp + code->removal};
      if (siblingsUp == code->reach + 1 + code->removal) {
        return KinshipPlace{siblingsUp, code->reach + 1};
      }
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace report
