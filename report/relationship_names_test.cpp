/*
 * Compares the report's section names, number words and codes with expected texts character by
 * character, so double blanks, a leading blank and the established spellings count as part of the
 * result. The tests walk small tables of rows and share no state, so their order does not matter.
 * EXPECT_EQ lets a loop go on after a mismatch, and the value streamed behind it tells which row
 * failed. Section names are composed from GenerationNames, Ordinals and TimesWord, so one changed
 * word there can fail several tests at once.
 */
#include "report/relationship_names.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace report {
namespace {

using namespace std::string_literals;

// A row for functions that take one int and return one text. Tests with other arguments or several
// results per row declare their own Case.
struct IndexCase {
  int index;
  std::string text;
};

// From 4 on the ordinal is that of index - 2, so 14 gives "Twelvth" and 102 gives "One Hundredth".
// The rows 32 and 42 hold spellings that exist only in GenerationNames, as Ordinals(30) and
// Ordinals(40) give the regular words. INT_MIN has to return "" before the subtraction, which
// would overflow.
TEST(GenerationNames, FollowTheTableAndItsSpellings) {
  for (const IndexCase& c : std::vector<IndexCase>{{0, ""},
                                                   {1, ""},
                                                   {2, "Grand"},
                                                   {3, "Great Grand"},
                                                   {4, "Second Great Grand"},
                                                   {13, "Eleventh Great Grand"},
                                                   {14, "Twelvth Great Grand"},
                                                   {21, "Ninteenth Great Grand"},
                                                   {22, "Twentieth Great Grand"},
                                                   {23, "Twenty-First Great Grand"},
                                                   {31, "Twenty-Ninth Great Grand"},
                                                   {32, "Thirtith Great Grand"},
                                                   {33, "Thirty-First Great Grand"},
                                                   {42, "Fortith Great Grand"},
                                                   {43, "Forty-First Great Grand"},
                                                   {51, "Forty-Ninth Great Grand"},
                                                   {52, "Fiftieth Great Grand"},
                                                   {62, "Sixtieth Great Grand"},
                                                   {64, "Sixty-Second Great Grand"},
                                                   {81, "Seventy-Ninth Great Grand"},
                                                   {102, "One Hundredth Great Grand"},
                                                   {10000, "Nine Thousand Nine Hundred "
                                                           "Ninety-Eighth Great Grand"},
                                                   {-1, ""},
                                                   {INT_MIN, ""}}) {
    EXPECT_EQ(GenerationNames(c.index), c.text) << c.index;
  }
}

// The ranges start at 24, 34 and 44, not one earlier, because index 3 is plain "Great Grand"
// without "First" and so gives nothing to compare with 23. Eight steps cover the units 2 to 9; a
// ninth would reach 32, which is a tens word of its own.
TEST(GenerationNames, TensCompositionsRepeatEntriesFourToEleven) {
  struct Range {
    int first;
    std::string prefix;
  };
  for (const Range& range : std::vector<Range>{{24, "Twenty-"}, {34, "Thirty-"}, {44, "Forty-"}}) {
    for (int i = 0; i < 8; ++i) {
      // For example 24 + 3 = 27 has the ordinal 25, "Twenty-Fifth Great Grand", which is "Twenty-"
      // before the text of index 7, "Fifth Great Grand".
      EXPECT_EQ(GenerationNames(range.first + i), range.prefix + GenerationNames(4 + i))
          << range.first + i;
    }
  }
}

// Here 30 and 40 are "Thirtieth" and "Fortieth", while 12 and 19 keep the report's spellings. A
// change to the shared unit table therefore reaches the generation names as well.
TEST(Ordinals, FollowTheTableAndItsSpellings) {
  for (const IndexCase& c : std::vector<IndexCase>{
           {0, ""},           {1, "First"},         {2, "Second"},      {3, "Third"},
           {5, "Fifth"},      {8, "Eighth"},        {9, "Ninth"},       {11, "Eleventh"},
           {12, "Twelvth"},   {13, "Thirteenth"},   {18, "Eighteenth"}, {19, "Ninteenth"},
           {20, "Twentieth"}, {21, "Twenty-First"}, {30, "Thirtieth"},  {40, "Fortieth"},
           {50, "Fiftieth"},  {60, "Sixtieth"},     {70, "Seventieth"}, {79, "Seventy-Ninth"},
           {80, "Eightieth"}}) {
    EXPECT_EQ(Ordinals(c.index), c.text) << c.index;
  }
}

// The expected text is itself built with Ordinals(u), so this checks only the composition; the
// unit words rest on the literal rows of the test above.
TEST(Ordinals, TensPrefixFollowedByTheUnitOrdinal) {
  const std::vector<std::string> prefixes = {"Twenty-", "Thirty-", "Forty-",
                                             "Fifty-",  "Sixty-",  "Seventy-"};
  for (int t = 0; t < int(prefixes.size()); ++t) {
    // Units start at 1 because a round ten takes no hyphen and changes its ending, as in
    // "Twentieth". The last value reached is 20 + 50 + 9 = 79.
    for (int u = 1; u <= 9; ++u) {
      EXPECT_EQ(Ordinals(20 + 10 * t + u), prefixes[t] + Ordinals(u)) << 20 + 10 * t + u;
    }
  }
}

// Only the last two digits become an ordinal: 2012 splits into 2000, "Two Thousand", and 12,
// "Twelvth". When they are 0, "th" is added to the cardinal words instead, as for 100000. INT_MAX
// fills the billions group, the highest an int can need.
TEST(Ordinals, BeyondTheTableComposeInTheSameStyle) {
  for (const IndexCase& c : std::vector<IndexCase>{
           {81, "Eighty-First"},
           {90, "Ninetieth"},
           {99, "Ninety-Ninth"},
           {100, "One Hundredth"},
           {101, "One Hundred First"},
           {112, "One Hundred Twelvth"},
           {120, "One Hundred Twentieth"},
           {200, "Two Hundredth"},
           {1000, "One Thousandth"},
           {1001, "One Thousand First"},
           {2012, "Two Thousand Twelvth"},
           {100000, "One Hundred Thousandth"},
           {123456, "One Hundred Twenty-Three Thousand Four Hundred Fifty-Sixth"},
           {1000000, "One Millionth"},
           {INT_MAX,
            "Two Billion One Hundred Forty-Seven Million Four Hundred Eighty-Three "
            "Thousand Six Hundred Forty-Seventh"},
           {-1, ""},
           {INT_MIN, ""}}) {
    EXPECT_EQ(Ordinals(c.index), c.text) << c.index;
  }
}

// The two blanks after "One hundred" come from joining "one hundred " to the blank that follows
// the lowest group. "1000" has only one, since its zero group is skipped and " thousand " brings
// the blank itself. Further decimals are cut, not rounded, so "2.125" counts 12 cents. Leading
// zeros form groups of value 0 and add no words.
TEST(NumberToWords, SpellsAmountsAsOnACheque) {
  struct Case {
    std::string amount;
    std::string words;
  };
  // The s suffix on the padded "3" keeps the length of the literal. Without it the string would
  // end at the \0, and trimming that character would go untested.
  for (const Case& c : std::vector<Case>{
           {"3", "Three and NO/100"},
           {"1234.5", "One thousand two hundred thirty-four and fifty/100"},
           {"100", "One hundred  and NO/100"},
           {"1000", "One thousand and NO/100"},
           {"1100", "One thousand one hundred  and NO/100"},
           {"20", "Twenty and NO/100"},
           {"120", "One hundred twenty and NO/100"},
           {"21.99", "Twenty-one and ninety-nine/100"},
           {"7.05", "Seven and five/100"},
           {"7.00", "Seven and NO/100"},
           {"2.125", "Two and twelve/100"},
           {"9.", "Nine and NO/100"},
           {" \t 3\0 "s, "Three and NO/100"},
           {"000000001", "One and NO/100"},
           {"32767", "Thirty-two thousand seven hundred sixty-seven and NO/100"},
       }) {
    EXPECT_EQ(NumberToWords(c.amount), c.words) << c.amount;
  }
}

// The whole part alone decides, so "0.75" is void despite its cents. Blank input becomes ".00" and
// has no leading digits. 32767 in the test above and 32768 here mark the limit, and the twenty
// nines must be given up while the digits are being read, before the int overflows.
TEST(NumberToWords, WholePartZeroOrBeyondSixteenBitsIsVoid) {
  for (const std::string& amount : std::vector<std::string>{
           "0.75", "0.50", "0", "", "   ", ".99", "32768", "1000000", "99999999999999999999"}) {
    EXPECT_EQ(NumberToWords(amount), "Void Void Void Void") << amount;
  }
}

// From 3 on the words are the cheque text less its last 11 characters, " and NO/100". That leaves
// "One hundred " with its own blank before " Times", hence two blanks for 100 but one for 1000.
// The capital stays on the first letter only, unlike in Ordinals.
TEST(TimesWord, NamesTheRemovalCount) {
  for (const IndexCase& c : std::vector<IndexCase>{{0, "No Times"},
                                                   {1, "Once"},
                                                   {2, "Twice"},
                                                   {3, "Three Times"},
                                                   {12, "Twelve Times"},
                                                   {21, "Twenty-one Times"},
                                                   {45, "Forty-five Times"},
                                                   {100, "One hundred  Times"},
                                                   {1000, "One thousand Times"},
                                                   {-1, ""}}) {
    EXPECT_EQ(TimesWord(c.index), c.text) << c.index;
  }
}

// The prefix is joined to the noun without a blank, as in "GrandChildren". Generation 0 is raised
// to 1 and reads like the first.
TEST(VerticalSections, PrefixTheGenerationName) {
  for (const IndexCase& c : std::vector<IndexCase>{{1, "Children"},
                                                   {2, "GrandChildren"},
                                                   {3, "Great GrandChildren"},
                                                   {4, "Second Great GrandChildren"},
                                                   {52, "Fiftieth Great GrandChildren"},
                                                   {0, "Children"}}) {
    EXPECT_EQ(DescendantSection(c.index), c.text) << c.index;
  }
  for (const IndexCase& c : std::vector<IndexCase>{{1, "Parents"},
                                                   {2, "GrandParents"},
                                                   {3, "Great GrandParents"},
                                                   {4, "Second Great GrandParents"},
                                                   {53, "Fifty-First Great GrandParents"},
                                                   {81, "Seventy-Ninth Great GrandParents"}}) {
    EXPECT_EQ(AncestorSection(c.index), c.text) << c.index;
  }
}

// Generations 1 to 3 spell out each g; from 4 on a number stands before a fixed "gg". At
// generation 4 the child code therefore has 4 and the parent codes 4 - 2 = 2.
TEST(VerticalCodes, ChildCountsTheGenerationParentsCountItLessTwo) {
  struct Case {
    int gen;
    std::string child, father, mother;
  };
  for (const Case& c : std::vector<Case>{{1, " - c", " - f", " - m"},
                                         {2, " - gc", " - gf", " - gm"},
                                         {3, " - ggc", " - ggf", " - ggm"},
                                         {4, " - 4ggc", " - 2ggf", " - 2ggm"},
                                         {12, " - 12ggc", " - 10ggf", " - 10ggm"},
                                         {100, " - 100ggc", " - 98ggf", " - 98ggm"}}) {
    EXPECT_EQ(ChildCode(c.gen), c.child) << c.gen;
    EXPECT_EQ(FatherCode(c.gen), c.father) << c.gen;
    EXPECT_EQ(MotherCode(c.gen), c.mother) << c.gen;
  }
}

// The section uses the generation name of g - 1, which is empty for g = 2 and leaves " Aunts and
// Uncles" with its leading blank. The codes count g - 2 before a single g: g = 5 gives "Second
// Great Grand" and " - 3gu".
TEST(Siblings, SectionAndCodesByGeneration) {
  struct Case {
    int g;
    std::string section, male, female;
  };
  for (const Case& c :
       std::vector<Case>{{1, "Siblings", " - b", " - s"},
                         {2, " Aunts and Uncles", " - u", " - a"},
                         {3, "Grand Aunts and Uncles", " - gu", " - ga"},
                         {4, "Great Grand Aunts and Uncles", " - 2gu", " - 2ga"},
                         {5, "Second Great Grand Aunts and Uncles", " - 3gu", " - 3ga"},
                         {52, "Forty-Ninth Great Grand Aunts and Uncles", " - 50gu", " - 50ga"},
                         {53, "Fiftieth Great Grand Aunts and Uncles", " - 51gu", " - 51ga"}}) {
    EXPECT_EQ(SiblingSection(c.g), c.section) << c.g;
    EXPECT_EQ(SiblingCode(c.g, true), c.male) << c.g;
    EXPECT_EQ(SiblingCode(c.g, false), c.female) << c.g;
  }
}

// Level 1 has its own text and so no leading blank, unlike the aunts and uncles at g = 2. The code
// carries the level itself while the section's ordinal is 2 lower, so level 14 pairs "Twelvth"
// with 14.
TEST(Nieces, SectionAndCodeByLevel) {
  struct Case {
    int level;
    std::string section, code;
  };
  for (const Case& c :
       std::vector<Case>{{1, "Nieces and Nephews", " - n"},
                         {2, "Grand Nieces and Nephews", " - gn"},
                         {3, "Great Grand Nieces and Nephews", " - ggn"},
                         {4, "Second Great Grand Nieces and Nephews", " - 4ggn"},
                         {14, "Twelvth Great Grand Nieces and Nephews", " - 14ggn"}}) {
    EXPECT_EQ(NieceSection(c.level), c.section) << c.level;
    EXPECT_EQ(NieceCode(c.level), c.code) << c.level;
  }
}

// Degree is the smaller of g - 1 and level, removal their distance: 90 and 85 compare 89 with 85,
// giving degree 85 and removal 4. The distance has no sign, so (2, 2) and (3, 1) share " - 1c1r".
// With removal 0 both texts drop that part. The row (2, 101) shows the double blank of
// TimesWord(100) carried into the section name.
TEST(Cousins, DegreeAndRemovalFromGenerationAndLevel) {
  struct Case {
    int g, level;
    std::string section, code;
  };
  for (const Case& c :
       std::vector<Case>{{2, 1, "First Cousins", " - 1c"},
                         {2, 2, "First Cousins Once Removed", " - 1c1r"},
                         {2, 3, "First Cousins Twice Removed", " - 1c2r"},
                         {3, 1, "First Cousins Once Removed", " - 1c1r"},
                         {3, 2, "Second Cousins", " - 2c"},
                         {3, 4, "Second Cousins Twice Removed", " - 2c2r"},
                         {5, 1, "First Cousins Three Times Removed", " - 1c3r"},
                         {2, 101, "First Cousins One hundred  Times Removed", " - 1c100r"},
                         {13, 12, "Twelvth Cousins", " - 12c"},
                         {82, 81, "Eighty-First Cousins", " - 81c"},
                         {90, 85, "Eighty-Fifth Cousins Four Times Removed", " - 85c4r"}}) {
    EXPECT_EQ(CousinSection(c.g, c.level), c.section) << c.g << "," << c.level;
    EXPECT_EQ(CousinCode(c.g, c.level), c.code) << c.g << "," << c.level;
  }
}

}  // namespace
}  // namespace report
