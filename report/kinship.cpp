#include "report/kinship.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

#include "report/relationship_names.h"
#include "text/text.h"

namespace report {
namespace {

// The three forms of a noun: man's, woman's, and for a sex not known.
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
constexpr Noun kChildInLaw{"son-in-law", "daughter-in-law", "child-in-law"};

// One kind of relative by marriage: its section, its codes (a man's, and
// everyone else's) and its words.
struct MarriageNames {
  MarriageKind kind;
  const char* section;
  const char* maleCode;
  const char* otherCode;
  Noun words;
};

constexpr std::array<MarriageNames, 5> kMarriageNames = {{
    {MarriageKind::ParentInLaw, "Parents-in-law", "fil", "mil",
     {"father-in-law", "mother-in-law", "parent-in-law"}},
    {MarriageKind::SiblingInLaw, "Brothers- and Sisters-in-law", "bil", "sil",
     {"brother-in-law", "sister-in-law", "sibling-in-law"}},
    {MarriageKind::Stepchild, "Stepchildren", "stc", "stc", {"stepson", "stepdaughter", "stepchild"}},
    {MarriageKind::StepParent, "Step-parents", "stf", "stm",
     {"stepfather", "stepmother", "step-parent"}},
    {MarriageKind::StepSibling, "Step-siblings", "stb", "sts",
     {"stepbrother", "stepsister", "step-sibling"}},
}};

const MarriageNames& NamesOf(MarriageKind kind) {
  return kMarriageNames[static_cast<std::size_t>(kind)];
}

// ---- Words ---------------------------------------------------------------

// "3rd", "12th", "21st", "22nd", "111th".
std::string NumberedOrdinal(int n) {
  const char* suffix = "th";
  if (n % 100 < 11 || n % 100 > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

// The style of the words: degrees and removals of cousins in words at
// every size ("twenty-first cousin twenty-one times removed"), hyphens
// joining the parts of a number as in English; greats counted as the codes
// count them, one "great-" and then a numeral ("great-grandson",
// "2nd great-grandson", "3rd great-grandson"); and "half-" joined to the
// whole relationship by a hyphen ("half-brother", "half-first cousin").

constexpr std::array<const char*, 20> kCardinals = {
    "",        "one",     "two",       "three",    "four",    "five",    "six",
    "seven",   "eight",   "nine",      "ten",      "eleven",  "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
constexpr std::array<const char*, 10> kTens = {"",      "",      "twenty",  "thirty", "forty",
                                               "fifty", "sixty", "seventy", "eighty", "ninety"};
constexpr std::array<const char*, 20> kOrdinals = {
    "",           "first",      "second",     "third",     "fourth",     "fifth",      "sixth",
    "seventh",    "eighth",     "ninth",      "tenth",     "eleventh",   "twelfth",    "thirteenth",
    "fourteenth", "fifteenth",  "sixteenth",  "seventeenth", "eighteenth", "nineteenth"};

// 1 to 999: "seven", "forty-two", "one hundred five".
std::string CardinalBelowThousand(int n) {
  std::string out;
  if (n >= 100) {
    out = std::string(kCardinals[static_cast<std::size_t>(n / 100)]) + " hundred";
    n %= 100;
    if (n == 0) return out;
    out += ' ';
  }
  if (n < 20) return out + kCardinals[static_cast<std::size_t>(n)];
  out += kTens[static_cast<std::size_t>(n / 10)];
  if (n % 10 != 0) out += std::string("-") + kCardinals[static_cast<std::size_t>(n % 10)];
  return out;
}

// n >= 1: "twenty-one", "one thousand two hundred".
std::string CardinalWords(int n) {
  struct Scale {
    int value;
    const char* name;
  };
  constexpr std::array<Scale, 4> kScales = {
      {{1000000000, " billion"}, {1000000, " million"}, {1000, " thousand"}, {1, ""}}};
  std::string out;
  for (const Scale& scale : kScales) {
    int group = n / scale.value % 1000;
    if (group == 0) continue;
    if (!out.empty()) out += ' ';
    out += CardinalBelowThousand(group) + scale.name;
  }
  return out;
}

// n >= 1: "first", "twenty-first", "thirtieth", "one hundredth".
std::string OrdinalWord(int n) {
  std::string cardinal = CardinalWords(n);
  // The last word gives way to its ordinal: "twelve" to "twelfth", the
  // "one" of "twenty-one" to "first".
  int last = n % 100 < 20 ? n % 100 : n % 10;
  if (last != 0) {
    std::size_t cut = cardinal.size() - std::string_view(kCardinals[static_cast<std::size_t>(last)]).size();
    return cardinal.substr(0, cut) + kOrdinals[static_cast<std::size_t>(last)];
  }
  // "twenty", "hundred", "thousand": a tens word ends in "y".
  if (cardinal.back() == 'y') return cardinal.substr(0, cardinal.size() - 1) + "ieth";
  return cardinal + "th";
}

std::string RemovalWords(int n) {
  if (n == 1) return "once";
  if (n == 2) return "twice";
  return CardinalWords(n) + " times";
}

// "" for none, "great-", then "2nd great-", "3rd great-".
std::string Greats(int n) {
  if (n <= 0) return "";
  if (n == 1) return "great-";
  return NumberedOrdinal(n) + " great-";
}

std::string FormOf(const Noun& noun, char sex, const std::string& prefix) {
  if (sex == 'M') return prefix + noun.male;
  if (sex == 'F') return prefix + noun.female;
  if (noun.either[0] != '\0') return prefix + noun.either;
  return prefix + noun.female + " or " + prefix + noun.male;
}

// A line of descent `gen` generations long: "son", "grandson",
// "great-grandson"; `grand` joins "grand" to the noun ("grand-" for nieces).
std::string LineWords(const Noun& noun, int gen, char sex, const char* grand) {
  if (gen <= 1) return FormOf(noun, sex, "");
  return FormOf(noun, sex, Greats(gen - 2) + grand);
}

// "a" or "an" before words as they are read: "an uncle", "an 8th", "an
// 11th", "a 12th".
const char* Article(std::string_view words) {
  if (words.empty()) return "a";
  if (std::string_view("aeiou").find(words[0]) != std::string_view::npos) return "an";
  int n = 0;
  std::from_chars(words.data(), words.data() + words.size(), n);
  if (words[0] == '8' || n == 11 || n == 18) return "an";
  return "a";
}

// A spouse's words say whose spouse: the in-law and step words where they
// name the relationship, else the spouse's noun and the relative's words.
std::string SpouseWords(const Kinship& k) {
  std::optional<Kinship> relative = SpouseRelative(k);
  if (!relative) return FormOf(kSpouse, k.sex, "");
  if (relative->kind == Kinship::Kind::Blood && !relative->half) {
    if (relative->up == 0 && relative->down == 1) return FormOf(kChildInLaw, k.sex, "");
    if (relative->up == 1 && relative->down == 0) {
      return FormOf(NamesOf(MarriageKind::StepParent).words, k.sex, "");
    }
    if (relative->up == 1 && relative->down == 1) {
      return FormOf(NamesOf(MarriageKind::SiblingInLaw).words, k.sex, "");
    }
  }
  std::string whose = KinshipWords(*relative);
  return FormOf(kSpouse, k.sex, "") + " of " + Article(whose) + " " + whose;
}

std::string BloodWords(const Kinship& k) {
  if (k.up == 0) return LineWords(kChild, k.down, k.sex, "grand");
  if (k.down == 0) return LineWords(kParent, k.up, k.sex, "grand");
  if (k.down == 1) {
    if (k.up == 1) return FormOf(kSibling, k.sex, "");
    return LineWords(kUncle, k.up - 1, k.sex, "grand-");
  }
  if (k.up == 1) return LineWords(kNephew, k.down - 1, k.sex, "grand-");
  int degree = std::min(k.up, k.down) - 1;
  int removal = std::abs(k.up - k.down);
  std::string words = OrdinalWord(degree) + " cousin";
  if (removal > 0) words += " " + RemovalWords(removal) + " removed";
  return words;
}

// ---- Reading -------------------------------------------------------------

// A whole number of at least 1 taken from the front of `text`; 0 when none.
int TakeNumber(std::string_view& text) {
  int n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || n < 1) return 0;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return n;
}

// "1c", "2c3r".
std::optional<Kinship> ReadCousin(std::string_view body) {
  int degree = TakeNumber(body);
  if (degree == 0 || !body.starts_with('c')) return std::nullopt;
  body.remove_prefix(1);
  int removal = 0;
  if (!body.empty()) {
    removal = TakeNumber(body);
    if (removal == 0 || body != "r") return std::nullopt;
  }
  return BloodKinship(degree + 1, degree + 1 + removal, '?');
}

char SexOfLetter(char letter) {
  switch (letter) {
    case 'f':
    case 'b':
    case 'u':
      return 'M';
    case 'm':
    case 's':
    case 'a':
      return 'F';
    default:
      return '?';
  }
}

// The codes counted by g's: "", "g", "gg", then "Ngg" for descendants,
// ancestors, nieces and nephews; "", "g", then "Ng" for aunts and uncles.
std::optional<Kinship> ReadLineage(std::string_view body) {
  int number = TakeNumber(body);
  int gs = 0;
  while (body.starts_with('g')) {
    ++gs;
    body.remove_prefix(1);
  }
  if (body.size() != 1) return std::nullopt;
  char letter = body[0];
  char sex = SexOfLetter(letter);
  bool plain = number == 0 && gs <= 2;
  bool numbered = number > 0 && gs == 2;
  int gen = plain ? gs + 1 : number;
  switch (letter) {
    case 'c':
      if (!plain && !numbered) return std::nullopt;
      return BloodKinship(0, gen, sex);
    case 'n':
      if (!plain && !numbered) return std::nullopt;
      return BloodKinship(1, gen + 1, sex);
    case 'f':
    case 'm':
      // An ancestor's number counts from the great-grandparents up.
      if (!plain && !numbered) return std::nullopt;
      return BloodKinship(plain ? gen : number + 2, 0, sex);
    case 'b':
    case 's':
      if (number != 0 || gs != 0) return std::nullopt;
      return BloodKinship(1, 1, sex);
    case 'u':
    case 'a':
      if (number == 0 && gs <= 1) return BloodKinship(gs + 2, 1, sex);
      if (number > 0 && gs == 1) return BloodKinship(number + 2, 1, sex);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<Kinship> ReadMarriageCode(std::string_view body) {
  for (const MarriageNames& names : kMarriageNames) {
    // The stepchild's code is the same for both.
    bool both = std::string_view(names.maleCode) == names.otherCode;
    if (body == names.maleCode) return MarriageKinship(names.kind, both ? '?' : 'M');
    if (body == names.otherCode) return MarriageKinship(names.kind, 'F');
  }
  return std::nullopt;
}

}  // namespace

Kinship BloodKinship(int up, int down, char sex, bool half) {
  Kinship k;
  k.up = up;
  k.down = down;
  k.half = half;
  k.sex = sex;
  return k;
}

Kinship SpouseKinship(const std::optional<Kinship>& relative, char sex) {
  Kinship k;
  if (relative) k = *relative;
  k.spouseOf = relative ? relative->kind : Kinship::Kind::Self;
  k.kind = Kinship::Kind::Spouse;
  k.relativeSex = relative ? relative->sex : '?';
  k.sex = sex;
  return k;
}

std::optional<Kinship> SpouseRelative(const Kinship& k) {
  if (k.kind != Kinship::Kind::Spouse || k.spouseOf == Kinship::Kind::Self) return std::nullopt;
  Kinship relative = k;
  relative.kind = k.spouseOf;
  relative.spouseOf = Kinship::Kind::Self;
  relative.sex = k.relativeSex;
  relative.relativeSex = '?';
  return relative;
}

Kinship MarriageKinship(MarriageKind kind, char sex) {
  Kinship k;
  k.kind = Kinship::Kind::ByMarriage;
  k.marriage = kind;
  k.sex = sex;
  return k;
}

std::string KinshipCode(const Kinship& k) {
  switch (k.kind) {
    case Kinship::Kind::Self:
      return " - i";
    case Kinship::Kind::Spouse:
      return std::string(kSpouseCode);
    case Kinship::Kind::ByMarriage: {
      const MarriageNames& names = NamesOf(k.marriage);
      return std::string(" - ") + (k.sex == 'M' ? names.maleCode : names.otherCode);
    }
    case Kinship::Kind::Blood:
      break;
  }
  bool male = k.sex == 'M';
  std::string code;
  if (k.up == 0) {
    code = ChildCode(k.down);
  } else if (k.down == 0) {
    code = male ? FatherCode(k.up) : MotherCode(k.up);
  } else if (k.down == 1) {
    code = SiblingCode(k.up, male);
  } else if (k.up == 1) {
    code = NieceCode(k.down - 1);
  } else {
    code = CousinCode(k.up, k.down - 1);
  }
  return k.half ? HalfCode(code) : code;
}

std::string KinshipSection(const Kinship& k) {
  switch (k.kind) {
    case Kinship::Kind::Self:
      return "";
    case Kinship::Kind::Spouse: {
      if (k.spouseOf == Kinship::Kind::Self) return std::string(kOwnSpousesSection);
      Kinship relative = k;
      relative.kind = k.spouseOf;
      return SpousesOfSection(KinshipSection(relative));
    }
    case Kinship::Kind::ByMarriage:
      return NamesOf(k.marriage).section;
    case Kinship::Kind::Blood:
      break;
  }
  if (k.up == 0) return DescendantSection(k.down);
  if (k.down == 0) return AncestorSection(k.up);
  if (k.down == 1) return SiblingSection(k.up);
  if (k.up == 1) return NieceSection(k.down - 1);
  return CousinSection(k.up, k.down - 1);
}

std::string KinshipTitle(const Kinship& k) {
  std::string title = CorrectlySpelled(text::withoutLeadingBlanks(KinshipSection(k)));
  bool cousins = (k.kind == Kinship::Kind::Blood ||
                  (k.kind == Kinship::Kind::Spouse && k.spouseOf == Kinship::Kind::Blood)) &&
                 k.up >= 2 && k.down >= 2;
  if (cousins && k.up > k.down) title += " (older generation)";
  if (cousins && k.up < k.down) title += " (younger generation)";
  return title;
}

std::string KinshipWords(const Kinship& k) {
  switch (k.kind) {
    case Kinship::Kind::Self:
      return "self";
    case Kinship::Kind::Spouse:
      return SpouseWords(k);
    case Kinship::Kind::ByMarriage:
      return FormOf(NamesOf(k.marriage).words, k.sex, "");
    case Kinship::Kind::Blood:
      break;
  }
  std::string words = BloodWords(k);
  if (!k.half) return words;
  // "half-aunt or half-uncle" for a sex not known.
  for (std::size_t at = words.find(" or "); at != std::string::npos; at = words.find(" or ", at + 9)) {
    words.insert(at + 4, "half-");
  }
  return "half-" + words;
}

std::optional<Kinship> ReadKinship(std::string_view code) {
  if (code.starts_with(" - ")) code.remove_prefix(3);
  if (code == "i") {
    Kinship self;
    self.kind = Kinship::Kind::Self;
    return self;
  }
  if (code == "sp") {
    Kinship spouse;
    spouse.kind = Kinship::Kind::Spouse;
    return spouse;
  }
  if (std::optional<Kinship> byMarriage = ReadMarriageCode(code)) return byMarriage;
  // Only a blood relationship can be half.
  bool half = code.size() > 1 && code[0] == 'h';
  if (half) code.remove_prefix(1);
  std::optional<Kinship> read = ReadCousin(code);
  if (!read) read = ReadLineage(code);
  if (read) read->half = half;
  return read;
}

std::optional<Kinship> PlacedAfterSiblings(const Kinship& k, int siblingsUp) {
  if (k.kind != Kinship::Kind::Blood || k.up < 2 || k.down < 2) return k;
  // Degree d and removal r: one side d + 1 generations below the ancestor,
  // the other d + 1 + r.
  if (siblingsUp == k.up) return k;
  if (siblingsUp == k.down) {
    Kinship older = k;
    std::swap(older.up, older.down);
    return older;
  }
  return std::nullopt;
}

}  // namespace report
