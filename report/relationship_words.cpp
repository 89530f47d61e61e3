/*
 * Turns relationship codes such as " - 2ggf" into everyday words and keeps a person's sex at the
 * end of an index entry so that this can be done later. AppendSexMark writes the mark;
 * IndexLineText cuts it off again, finds the code in the remaining text and asks RelationshipWords
 * for the wording. That function strips the dash and a leading "h", then bloodWords tries the
 * fixed codes, the cousin codes and last the codes built from a number, g's and a letter. An empty
 * result means that the code has no wording, and callers pass it on or leave the text as it was.
 */
#include "report/relationship_words.h"

#include <array>
#include <charconv>
#include <optional>

namespace report {
namespace {

enum class Sex { Male, Female, Unknown };

// Only capital M and F count; any other character, the '?' of AppendSexMark included, is Unknown.
Sex sexOf(char sex) {
  if (sex == 'M') return Sex::Male;
  if (sex == 'F') return Sex::Female;
  return Sex::Unknown;
}

// The three forms of a noun: man's, woman's, and for a sex not known.
struct Noun {
  const char* male;
  const char* female;
  // When this is empty, formOf joins the other two forms with "or".
  const char* either;
};

constexpr Noun kChild{"son", "daughter", "child"};
constexpr Noun kParent{"father", "mother", "parent"};
constexpr Noun kSibling{"brother", "sister", "sibling"};
constexpr Noun kUncle{"uncle", "aunt", ""};
constexpr Noun kNephew{"nephew", "niece", ""};
constexpr Noun kSpouse{"husband", "wife", "spouse"};
constexpr Noun kStepParent{"stepfather", "stepmother", "step-parent"};
constexpr Noun kStepSibling{"stepbrother", "stepsister", "step-sibling"};
constexpr Noun kStepChild{"stepson", "stepdaughter", "stepchild"};
constexpr Noun kParentInLaw{"father-in-law", "mother-in-law", "parent-in-law"};
constexpr Noun kSiblingInLaw{"brother-in-law", "sister-in-law", "sibling-in-law"};

// "3rd", "12th", "21st", "22nd", "111th".
std::string numberedOrdinal(int n) {
  const char* suffix = "th";
  // Numbers ending in 11, 12 or 13 keep "th": 111 leaves 11 and stays "111th", while 121 leaves 21
  // and becomes "121st".
  if (n % 100 < 11 || n % 100 > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

// Words up to twentieth, then figures: 21 gives "21st". The spelling is the usual "twelfth", so
// these words differ from the section names of the report.
std::string ordinalWord(int n) {
  constexpr std::array<const char*, 21> kWords = {
      "",           "first",      "second",     "third",     "fourth",    "fifth",
      "sixth",      "seventh",    "eighth",     "ninth",     "tenth",     "eleventh",
      "twelfth",    "thirteenth", "fourteenth", "fifteenth", "sixteenth", "seventeenth",
      "eighteenth", "nineteenth", "twentieth"};
  if (n >= 1 && n < static_cast<int>(kWords.size())) return kWords[static_cast<std::size_t>(n)];
  return numberedOrdinal(n);
}

// The number must not be negative, since small values index the table directly; cousinWords
// refuses a removal below 1 before calling. "once" and "twice" stand without "times".
std::string timesWord(int n) {
  constexpr std::array<const char*, 21> kWords = {
      "",         "once",    "twice",   "three",     "four",     "five",     "six",
      "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
      "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
  if (n <= 2) return kWords[static_cast<std::size_t>(n)];
  if (n < static_cast<int>(kWords.size())) {
    return std::string(kWords[static_cast<std::size_t>(n)]) + " times";
  }
  return std::to_string(n) + " times";
}

// "" for none, "great-", "great-great-", then "3rd great-", "4th great-".
std::string greats(int n) {
  if (n <= 0) return "";
  if (n == 1) return "great-";
  if (n == 2) return "great-great-";
  return numberedOrdinal(n) + " great-";
}

// The prefix goes in front of each noun, so when both forms are joined it appears twice:
// "grand-aunt or grand-uncle".
std::string formOf(const Noun& noun, Sex sex, const std::string& prefix) {
  switch (sex) {
    case Sex::Male:
      return prefix + noun.male;
    case Sex::Female:
      return prefix + noun.female;
    case Sex::Unknown:
      break;
  }
  if (noun.either[0] != '\0') return prefix + noun.either;
  return prefix + noun.female + " or " + prefix + noun.male;
}

// The parts of a code: an optional number, a run of g's, and the letter.
struct CodeParts {
  int number = 0;  // 0 when the code carries none
  int gs = 0;
  char letter = 0;
};

// Splits "4ggc" into 4, two g's and 'c', and "gc" into 0, one g and 'c'. It checks the shape only;
// which numbers and g's suit a letter is decided in generation and bloodWords.
std::optional<CodeParts> partsOf(std::string_view body) {
  CodeParts parts;
  auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), parts.number);
  if (error == std::errc() && parts.number < 1) return std::nullopt;  // "0c", "-1c"
  if (error != std::errc()) parts.number = 0;
  body.remove_prefix(static_cast<std::size_t>(end - body.data()));
  while (!body.empty() && body.front() == 'g') {
    ++parts.gs;
    body.remove_prefix(1);
  }
  // Exactly one character must be left as the letter, so an empty body or a longer ending gives no
  // parts.
  if (body.size() != 1) return std::nullopt;
  parts.letter = body.front();
  return parts;
}

// " - 1c", " - 2c3r": degree and removal.
std::string cousinWords(std::string_view body) {
  int degree = 0;
  auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), degree);
  if (error != std::errc() || degree < 1 || end == body.data() + body.size() || *end != 'c') {
    return "";
  }
  // Skips the 'c'. For "2c3r" the degree is 2 and the rest is "3r", which ends as "second cousin
  // three times removed".
  std::string_view rest = body.substr(static_cast<std::size_t>(end - body.data()) + 1);
  std::string words = ordinalWord(degree) + " cousin";
  if (rest.empty()) return words;
  int removal = 0;
  auto [rend, rerror] = std::from_chars(rest.data(), rest.data() + rest.size(), removal);
  if (rerror != std::errc() || removal < 1 || std::string_view(rend, 1) != "r" ||
      rend + 1 != rest.data() + rest.size()) {
    return "";
  }
  return words + " " + timesWord(removal) + " removed";
}

// The generation of a code that counts "", "g", "gg", then a number with
// "gg": `numberedFrom` is the generation "Ngg" stands for when N is 0.
std::optional<int> generation(const CodeParts& parts, int numberedFrom) {
  // Without a number, zero, one or two g's mean generations 1, 2 and 3.
  if (parts.number == 0 && parts.gs <= 2) return parts.gs + 1;
  // A number needs exactly two g's. "4ggc" with numberedFrom 0 and "2ggf" with 2 both give
  // generation 4.
  if (parts.number > 0 && parts.gs == 2) return parts.number + numberedFrom;
  return std::nullopt;
}

// The wording follows the sex, not the letter: "f" and "m" lead to the same noun, as do "b" and
// "s" or "u" and "a".
std::string bloodWords(std::string_view body, Sex sex) {
  if (body == "i") return "self";
  if (body == "sp") return formOf(kSpouse, sex, "");
  if (body == "stf" || body == "stm") return formOf(kStepParent, sex, "");
  if (body == "stb" || body == "sts") return formOf(kStepSibling, sex, "");
  if (body == "stc") return formOf(kStepChild, sex, "");
  if (body == "fil" || body == "mil") return formOf(kParentInLaw, sex, "");
  if (body == "bil" || body == "sil") return formOf(kSiblingInLaw, sex, "");
  // This has to come before partsOf, which would split "1c" into a number and the child letter and
  // end in an empty result. Child codes pass through here, since "c" has no degree and "4ggc" has
  // a 'g' after its number.
  if (std::string cousin = cousinWords(body); !cousin.empty()) return cousin;
  std::optional<CodeParts> parts = partsOf(body);
  if (!parts) return "";
  std::optional<int> gen;
  switch (parts->letter) {
    case 'c':  // a descendant's code carries its generation
      if (!(gen = generation(*parts, 0))) return "";
      // Generation 2 gives "grandson", 4 gives "great-great-grandson" and 5 gives "3rd
      // great-grandson".
      return *gen == 1 ? formOf(kChild, sex, "") : formOf(kChild, sex, greats(*gen - 2) + "grand");
    case 'f':
    case 'm':  // an ancestor's carries its generation less two
      if (!(gen = generation(*parts, 2))) return "";
      return *gen == 1 ? formOf(kParent, sex, "")
                       : formOf(kParent, sex, greats(*gen - 2) + "grand");
    case 'n':  // the level below the siblings, as a descendant's
      if (!(gen = generation(*parts, 0))) return "";
      return *gen == 1 ? formOf(kNephew, sex, "")
                       : formOf(kNephew, sex, greats(*gen - 2) + "grand-");
    case 'b':
    case 's':
      // Siblings have no generations, so a number or a g makes the code invalid.
      if (parts->number != 0 || parts->gs != 0) return "";
      return formOf(kSibling, sex, "");
    case 'u':
    case 'a': {
      // " - u", " - gu", then " - 2gu": the siblings of the grandparents'
      // parents and up.
      int above = parts->number == 0 ? parts->gs : (parts->gs == 1 ? parts->number : -1);
      // Here a number goes with a single g: "gu" is 1 step above and gives "grand-uncle", "2gu" is
      // 2 and gives "great-grand-uncle". "ggu" and "2ggu" are refused.
      if (above < 0 || (parts->number == 0 && parts->gs > 1)) return "";
      return above == 0 ? formOf(kUncle, sex, "")
                        : formOf(kUncle, sex, greats(above - 1) + "grand-");
    }
    default:
      return "";
  }
}

}  // namespace

// The leading " - " is optional. An 'h' is taken as the half mark only when something follows it.
std::string RelationshipWords(std::string_view code, char sex) {
  if (code.starts_with(" - ")) code.remove_prefix(3);
  bool half = code.size() > 1 && code.front() == 'h';
  if (half) code.remove_prefix(1);
  // Only a blood relationship can be half.
  if (half && (code == "i" || code == "sp" || code.starts_with("st") || code.ends_with("il"))) {
    return "";
  }
  std::string words = bloodWords(code, sexOf(sex));
  if (!half || words.empty()) return words;
  // A single word takes a hyphen, "half-brother"; a phrase takes a blank, "half first cousin once
  // removed".
  return (words.find(' ') == std::string::npos ? "half-" : "half ") + words;
}

// Call this last, once the code is in the entry: IndexLineText drops everything from the first
// mark on and reads the sex from the character after it.
void AppendSexMark(std::string& entry, char sex) {
  entry += kSexMark;
  // Not a blank: an index element loses its trailing blanks.
  entry += sex == 'M' || sex == 'F' ? sex : '?';
}

std::string IndexLineText(std::string_view entry, bool words) {
  std::size_t mark = entry.find(kSexMark);
  // Without a mark, find returns npos and the whole entry is kept. The mark is cut off even when
  // no words are wanted.
  std::string text(entry.substr(0, mark));
  // Without its mark the entry was cut short, and its code may be too.
  if (!words || mark == std::string_view::npos || mark + 1 >= entry.size()) return text;
  // The last dash is taken because the text before the code may contain " - " itself: "A - B - gc"
  // must yield " - gc".
  std::size_t dash = text.rfind(" - ");
  if (dash == std::string::npos) return text;
  std::string worded = RelationshipWords(std::string_view(text).substr(dash), entry[mark + 1]);
  // The words follow the code and do not replace it, as in "A - gc granddaughter". A code without
  // wording leaves the line unchanged.
  return worded.empty() ? text : text + " " + worded;
}

}  // namespace report
