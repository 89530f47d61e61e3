#pragma once

#include <string>
#include <string_view>

namespace report {

// The fixed vocabulary of the relationship report and the section names and
// relationship codes built from it. Every text here is report output and is
// exact, blanks and the established spellings ("Twelvth", "Ninteenth",
// "Thirtith Great Grand", "Fortith Great Grand") included.

// Generation prefix of generation g: "" for 0 and 1, "Grand", "Great Grand",
// then the ordinal of g - 2 followed by " Great Grand" ("Second Great Grand"
// ... "Forty-Ninth Great Grand" for 51, "Fiftieth Great Grand" for 52, on
// without end as Ordinals goes); "" below 2.
std::string GenerationNames(int index);

// Ordinal word of n: "First" ... "Eightieth" for 1 to 80, "" for 0 and below.
// Above 80 the words go on in the same style, so a report walked that far
// through damaged links still names its sections: "Eighty-First",
// "Ninetieth", "One Hundredth", "One Hundred First", "Two Thousand Twelvth".
std::string Ordinals(int index);

// The removal count of a cousin as words: "No Times", "Once", "Twice",
// "Three Times", "Twenty-one Times", "One hundred  Times" (two blanks).
// A negative count gives "".
std::string TimesWord(int n);

// A decimal amount spelled as on a cheque: "3" gives "Three and NO/100",
// "1234.5" gives "One thousand two hundred thirty-four and fifty/100". A whole
// part of 0 or one beyond 32767 gives "Void Void Void Void".
std::string NumberToWords(std::string_view amount);

// Section names and relationship codes of the walks. Generation and level
// numbers start at 1; a smaller number is treated as 1.
std::string DescendantSection(int gen);  // "Children", "GrandChildren", ...
std::string AncestorSection(int gen);    // "Parents", "GrandParents", ...
std::string ChildCode(int gen);          // " - c", " - gc", " - ggc", " - 4ggc"
std::string FatherCode(int gen);         // " - f", " - gf", " - ggf", " - 2ggf"
std::string MotherCode(int gen);         // " - m", " - gm", " - ggm", " - 2ggm"

// Siblings of ancestor generation g - 1: "Siblings", " Aunts and Uncles"
// (with its leading blank), "Grand Aunts and Uncles", ...
std::string SiblingSection(int g);
// " - b"/" - s", " - u"/" - a", " - gu"/" - ga", " - 2gu"/" - 2ga", ...
std::string SiblingCode(int g, bool male);

// Descendants of the starting individual's siblings at level l.
std::string NieceSection(int level);  // "Nieces and Nephews", "Grand Nieces ..."
std::string NieceCode(int level);     // " - n", " - gn", " - ggn", " - 4ggn"

// Descendants of the aunts and uncles of generation g >= 2 at level l, named
// by degree and removal with r = g - l - 1: "First Cousins",
// "Second Cousins Twice Removed"; codes " - 1c", " - 2c2r".
std::string CousinSection(int g, int level);
std::string CousinCode(int g, int level);

// The report's sections as the outputs beyond the text report spell them:
// the report's own "Twelvth", "Ninteenth", "Thirtith" and "Fortith" become
// "Twelfth", "Nineteenth", "Thirtieth" and "Fortieth" wherever they stand.
std::string CorrectlySpelled(std::string_view section);

// The code of a half relationship: " - b" becomes " - hb", " - 1c1r"
// becomes " - h1c1r".
std::string HalfCode(const std::string& code);

// The section of the first person's own spouses, that of the spouses of a
// section's people ("Spouses of Aunts and Uncles": the name without its
// leading blank), and the code of a spouse.
inline constexpr std::string_view kOwnSpousesSection = "Spouses";
inline constexpr std::string_view kSpouseCode = " - sp";
std::string SpousesOfSection(const std::string& section);

}  // namespace report
