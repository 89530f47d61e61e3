#include "report/relationship_names.h"
#include "text/text.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace report {
namespace {

// The lower-case number words 1 to 19, then the tens 20 to 90 at 20 to 27.
constexpr std::array<std::string_view, 28> kNumberWords = {
    "",         "one",     "two",     "three",     "four",     "five",     "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty",
    "thirty",   "forty",   "fifty",   "sixty",     "seventy",  "eighty",   "ninety"};

std::string_view NumberWord(int n) { return kNumberWords[n]; }
std::string_view TensWord(int tens) { return kNumberWords[18 + tens]; }

// The ordinals that no rule gives, with the report's own spellings of 12
// and 19.
constexpr std::array<std::string_view, 20> kUnitOrdinals = {
    "",           "First",     "Second",    "Third",       "Fourth",     "Fifth",    "Sixth",
    "Seventh",    "Eighth",    "Ninth",     "Tenth",       "Eleventh",   "Twelvth",  "Thirteenth",
    "Fourteenth", "Fifteenth", "Sixteenth", "Seventeenth", "Eighteenth", "Ninteenth"};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string Capitalised(std::string_view word) {
  std::string out(word);
  if (!out.empty()) out[0] = Upper(out[0]);
  return out;
}

std::string Digits(int n) { return std::to_string(std::abs(n)); }

// "Twenty", "Thirty", ... as the start of a compound ("Twenty-First").
std::string TitleTens(int tens) { return Capitalised(TensWord(tens)); }

// 1 to 99: "First" ... "Ninteenth", "Twentieth", "Twenty-First", ...
std::string OrdinalBelowHundred(int n) {
  if (n < 20) return std::string(kUnitOrdinals[n]);
  std::string tens = TitleTens(n / 10);
  if (n % 10 != 0) return tens + "-" + std::string(kUnitOrdinals[n % 10]);
  tens.pop_back();  // every tens word ends in "y": "Twenty" -> "Twentieth"
  return tens + "ieth";
}

void AppendWord(std::string& out, std::string_view word) {
  if (!out.empty()) out += ' ';
  out += word;
}

// 1 to 99 in title case: "Seven", "Nineteen", "Forty", "Forty-Seven".
std::string TitleCardinalBelowHundred(int n) {
  if (n < 20) return Capitalised(NumberWord(n));
  std::string tens = TitleTens(n / 10);
  if (n % 10 == 0) return tens;
  return tens + "-" + Capitalised(NumberWord(n % 10));
}

// n >= 1 in title case with single blanks: "One Thousand Two Hundred".
std::string TitleCardinal(int n) {
  constexpr std::array<std::string_view, 4> kScales = {"", "Thousand", "Million", "Billion"};
  std::array<int, 4> groups{};
  for (int& group : groups) {
    group = n % 1000;
    n /= 1000;
  }
  std::string out;
  for (int k = int(groups.size()) - 1; k >= 0; --k) {
    int group = groups[k];
    if (group == 0) continue;
    if (group >= 100) {
      AppendWord(out, Capitalised(NumberWord(group / 100)));
      AppendWord(out, "Hundred");
    }
    if (group % 100 != 0) AppendWord(out, TitleCardinalBelowHundred(group % 100));
    if (k > 0) AppendWord(out, kScales[k]);
  }
  return out;
}

// Words of 1 to 999 as on a cheque: "three hundred forty-five", and
// "one hundred " with its trailing blank.
std::string ChequeWords(int n) {
  std::string out;
  if (n >= 100) {
    out += NumberWord(n / 100);
    out += " hundred ";
    n %= 100;
  }
  if (n > 20) {
    out += TensWord(n / 10);
    n %= 10;
    if (n > 0) out += "-";
  }
  if (n > 0) out += NumberWord(n);
  return out;
}

std::string_view ChequeScale(int k) {
  switch (k) {
    case 3:
      return " thousand ";
    case 4:
      return " million ";
    case 5:
      return " billion ";
    default:
      return " ";
  }
}

// The value of the digits a group of the amount begins with; a group that
// does not begin with a digit counts as 0.
int LeadingValue(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsPadding(char c) { return c == ' ' || c == '\t' || c == '\0'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsPadding(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsPadding(text.back())) text.remove_suffix(1);
  return text;
}

// Exactly two characters after the first decimal point: "3" -> "3.00",
// "1234.5" -> "1234.50", "2.125" -> "2.12".
std::string WithTwoDecimals(std::string_view amount) {
  std::string text(amount);
  std::size_t point = text.find('.');
  if (point == std::string::npos) return text + ".00";
  text += "00";
  text.resize(point + 3);
  return text;
}

// The digits at the start as a 16-bit signed value, or 0 when there are none
// or they do not fit.
int WholePart(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > 32767) return 0;
  }
  return value;
}

// The cousin degree is the smaller of g - 1 and the level, the removal the
// difference between them.
struct CousinDegree {
  int degree;
  int removal;
};

CousinDegree CousinOf(int g, int level) {
  g = std::max(g, 2);
  level = std::max(level, 1);
  return {std::min(g - 1, level), std::abs(g - 1 - level)};
}

// The codes that count up as "", "g", "gg" for generations 1 to 3 and carry
// a number from generation 4 on: " - c", " - gc", " - ggc", " - 4ggc".
std::string GreatCode(int gen, int number, std::string_view plainTail,
                      std::string_view numberedTail) {
  switch (std::max(gen, 1)) {
    case 1:
      return " - " + std::string(plainTail);
    case 2:
      return " - g" + std::string(plainTail);
    case 3:
      return " - gg" + std::string(plainTail);
    default:
      return " - " + Digits(number) + std::string(numberedTail);
  }
}

}  // namespace

std::string GenerationNames(int index) {
  if (index == 2) return "Grand";
  if (index == 3) return "Great Grand";
  if (index < 4) return "";
  // Generations 32 and 42 keep the report's own spelling of their ordinal.
  // Beyond 51, where the report's own table ends, the names go on in its
  // pattern ("Fiftieth Great Grand" for 52).
  int ordinal = index - 2;
  if (ordinal == 30) return "Thirtith Great Grand";
  if (ordinal == 40) return "Fortith Great Grand";
  return Ordinals(ordinal) + " Great Grand";
}

// The table ends at 80, which no real database comes near; only damaged links
// (a chain of parents running in a circle through unvisited records) can
// walk deeper. Above 80 the words are composed in the same style: the
// hundreds and larger scales as title-case cardinal words, then the ordinal
// of the last two digits as below 100 ("One Hundred Twelvth"), or the
// cardinal words with "th" when the last two digits are 0 ("One Hundredth").
std::string Ordinals(int index) {
  if (index <= 0) return "";
  if (index < 100) return OrdinalBelowHundred(index);
  int below = index % 100;
  if (below == 0) return TitleCardinal(index) + "th";
  return TitleCardinal(index - below) + " " + OrdinalBelowHundred(below);
}

std::string TimesWord(int n) {
  if (n < 0) return "";
  if (n == 0) return "No Times";
  if (n == 1) return "Once";
  if (n == 2) return "Twice";
  // The cheque text of a whole number ends in " and NO/100".
  std::string words = NumberToWords(std::to_string(n));
  words.resize(words.size() - std::min<std::size_t>(11, words.size()));
  return words + " Times";
}

std::string NumberToWords(std::string_view amount) {
  std::string text = WithTwoDecimals(Trimmed(amount));
  if (WholePart(text) == 0) return "Void Void Void Void";

  int cents = LeadingValue(std::string_view(text).substr(text.size() - 2));
  std::string result = "and " + (cents == 0 ? std::string("NO") : ChequeWords(cents)) + "/100";
  text.resize(text.size() - 3);
  for (int k = 2; !text.empty(); ++k) {
    std::size_t take = std::min<std::size_t>(3, text.size());
    int group = LeadingValue(std::string_view(text).substr(text.size() - take));
    text.resize(text.size() - take);
    if (group != 0) result = ChequeWords(group) + std::string(ChequeScale(k)) + result;
  }
  result[0] = Upper(result[0]);
  return result;
}

std::string DescendantSection(int gen) { return GenerationNames(std::max(gen, 1)) + "Children"; }

std::string AncestorSection(int gen) { return GenerationNames(std::max(gen, 1)) + "Parents"; }

// The child code carries the generation itself, the parent codes carry the
// generation less 2.
std::string ChildCode(int gen) { return GreatCode(gen, gen, "c", "ggc"); }
std::string FatherCode(int gen) { return GreatCode(gen, gen - 2, "f", "ggf"); }
std::string MotherCode(int gen) { return GreatCode(gen, gen - 2, "m", "ggm"); }

std::string SiblingSection(int g) {
  if (g <= 1) return "Siblings";
  return GenerationNames(g - 1) + " Aunts and Uncles";
}

std::string SiblingCode(int g, bool male) {
  if (g <= 1) return male ? " - b" : " - s";
  std::string_view tail = male ? "u" : "a";
  switch (g) {
    case 2:
      return " - " + std::string(tail);
    case 3:
      return " - g" + std::string(tail);
    default:
      return " - " + Digits(g - 2) + "g" + std::string(tail);
  }
}

std::string NieceSection(int level) {
  if (level <= 1) return "Nieces and Nephews";
  return GenerationNames(level) + " Nieces and Nephews";
}

std::string NieceCode(int level) { return GreatCode(level, level, "n", "ggn"); }

std::string CousinSection(int g, int level) {
  CousinDegree cousin = CousinOf(g, level);
  std::string out = Ordinals(cousin.degree) + " Cousins";
  if (cousin.removal > 0) out += " " + TimesWord(cousin.removal) + " Removed";
  return out;
}

std::string CousinCode(int g, int level) {
  CousinDegree cousin = CousinOf(g, level);
  std::string out = " - " + Digits(cousin.degree) + "c";
  if (cousin.removal > 0) out += Digits(cousin.removal) + "r";
  return out;
}

std::string CorrectlySpelled(std::string_view section) {
  struct Mend {
    std::string_view historic;
    std::string_view correct;
  };
  constexpr std::array<Mend, 4> kMends = {{{"Twelvth", "Twelfth"},
                                           {"Ninteenth", "Nineteenth"},
                                           {"Thirtith", "Thirtieth"},
                                           {"Fortith", "Fortieth"}}};
  std::string out(section);
  for (const Mend& mend : kMends) {
    for (std::size_t at = out.find(mend.historic); at != std::string::npos;
         at = out.find(mend.historic, at + mend.correct.size())) {
      out.replace(at, mend.historic.size(), mend.correct);
    }
  }
  return out;
}

std::string HalfCode(const std::string& code) {
  // Every code begins " - "; an empty one (walks that name nothing) stays.
  if (code.size() < 3) return code;
  return code.substr(0, 3) + "h" + code.substr(3);
}

std::string SpousesOfSection(const std::string& section) {
  return "Spouses of " + std::string(text::withoutLeadingBlanks(section));
}

}  // namespace report
