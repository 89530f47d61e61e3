/*
 * Checks that a kinship and its written forms agree in both directions. Tables of codes go through
 * ReadKinship, and cousins then through PlacedAfterSiblings, since a cousin's code alone does not
 * say which side is older. Another table writes the section, title, code and words from one
 * Kinship, and the last test sends a grid of places out through KinshipCode and back. The tests
 * share no state, and a failing row is named by its code.
 */
#include "report/kinship.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace report {
namespace {

TEST(ReadKinship, ReadsTheGenerationsOfEveryKindOfCode) {
  // The numbers in a code are not generations as they stand: "4ggc" is four down, but "2ggf" is 2
  // + 2 = 4 up, and "2ga" is {4, 1}. A cousin "h2c3r" reads as {3, 6}, from degree 2 + 1 and then
  // removal 3 more.
  struct Case {
    const char* code;
    // Matters only where up and down are both at least 2; other rows pass through unchanged
    // whatever stands here. For "1c1r", 2 keeps {2, 3}, 3 turns it into {3, 2}, and 5 fits neither
    // side.
    int siblingsUp;
    std::optional<std::pair<int, int>> place;  // up, down
  } cases[] = {
      {" - c", 0, {{0, 1}}},      {"4ggc", 0, {{0, 4}}},       {" - f", 0, {{1, 0}}},
      {" - gm", 0, {{2, 0}}},     {" - 2ggf", 0, {{4, 0}}},    {" - b", 0, {{1, 1}}},
      {" - hs", 0, {{1, 1}}},     {" - u", 0, {{2, 1}}},       {" - gu", 0, {{3, 1}}},
      {" - 2ga", 0, {{4, 1}}},    {" - n", 1, {{1, 2}}},       {" - ggn", 1, {{1, 4}}},
      {" - 1c", 2, {{2, 2}}},     {" - 1c1r", 2, {{2, 3}}},    {" - 1c1r", 3, {{3, 2}}},
      {" - 2c", 3, {{3, 3}}},     {" - h2c3r", 6, {{6, 3}}},   {" - h2c3r", 3, {{3, 6}}},
      {" - 1c1r", 5, std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<Kinship> read = ReadKinship(c.code);
    // Ends the whole test on a code that is not read, because the next line dereferences the
    // result.
    ASSERT_TRUE(read) << c.code;
    std::optional<Kinship> placed = PlacedAfterSiblings(*read, c.siblingsUp);
    // Stays empty when no place fits, so it compares equal to the nullopt a row expects.
    std::optional<std::pair<int, int>> place;
    if (placed) place = std::pair(placed->up, placed->down);
    EXPECT_EQ(place, c.place) << c.code << " " << c.siblingsUp;
  }
}

TEST(ReadKinship, KindsAndSexesTheCodesCarry) {
  // "stc" serves both sexes and so reads as '?', while "mil" gives 'F'. The "h" is taken off
  // before the rest is read, which is why "hb" still finds its man's letter.
  struct Case {
    const char* code;
    Kinship::Kind kind;
    char sex;
    bool half;
  } cases[] = {
      {" - i", Kinship::Kind::Self, '?', false},       {"sp", Kinship::Kind::Spouse, '?', false},
      {" - mil", Kinship::Kind::ByMarriage, 'F', false}, {" - stb", Kinship::Kind::ByMarriage, 'M', false},
      {" - stc", Kinship::Kind::ByMarriage, '?', false}, {" - hb", Kinship::Kind::Blood, 'M', true},
      {" - 2ga", Kinship::Kind::Blood, 'F', false},
      {" - h1c", Kinship::Kind::Blood, '?', true},
  };
  for (const Case& c : cases) {
    std::optional<Kinship> read = ReadKinship(c.code);
    ASSERT_TRUE(read) << c.code;
    EXPECT_EQ(read->kind, c.kind) << c.code;
    EXPECT_EQ(read->sex, c.sex) << c.code;
    EXPECT_EQ(read->half, c.half) << c.code;
  }
}

TEST(ReadKinship, CodesTheReportNeverMakes) {
  // Numbers below 1 are refused, so "0c" and "1c0r" fail. Aunts take a single g after a number and
  // children two, which rules out "3gga" and "2gc". Self, spouse and marriage codes are matched
  // before the "h" comes off, so "hi", "hsp" and "hstm" find no reading, and a lone "h" is not a
  // half mark.
  for (const char* code : {"", " - ", " - x", " - 0c", " - -1c", " - 1c0r", " - 1c1", " - 1r",
                           " - ggga", " - 3gga", " - 2gc", " - gb", " - 2b", " - hi", " - hsp", " - hstm",
                           " - hmil", " - h", " - cc", " - 1c1rr"}) {
    EXPECT_FALSE(ReadKinship(code)) << "'" << code << "'";
  }
}

// What is written from one kinship: the text report's section, the title
// the other outputs give it, the code and the words.
TEST(Kinship, WritesSectionTitleCodeAndWords) {
  std::optional<Kinship> none;
  // One place can carry different numbers: 43 up and 1 down is "41gu" in the code but "40th
  // great-grand-uncle" in words, and 21 down is "21ggc" but the 19th great-grandchild. All spouses
  // share the code " - sp", so only section, title and words show whose spouse it is. A
  // half-brother's wife gets the "wife of" form, because the in-law words are kept for full
  // relatives.
  struct Case {
    Kinship kinship;
    const char* section;
    const char* title;
    const char* code;
    const char* words;
  } cases[] = {
      {BloodKinship(0, 1, 'F'), "Children", "Children", " - c", "daughter"},
      {BloodKinship(14, 0, 'M'), "Twelvth Great GrandParents", "Twelfth Great GrandParents",
       " - 12ggf", "12th great-grandfather"},
      {BloodKinship(0, 21, '?'), "Ninteenth Great GrandChildren", "Nineteenth Great GrandChildren",
       " - 21ggc", "19th great-grandchild"},
      {BloodKinship(32, 0, 'F'), "Thirtith Great GrandParents", "Thirtieth Great GrandParents",
       " - 30ggm", "30th great-grandmother"},
      {BloodKinship(43, 1, 'M'), "Fortith Great Grand Aunts and Uncles",
       "Fortieth Great Grand Aunts and Uncles", " - 41gu", "40th great-grand-uncle"},
      {BloodKinship(2, 1, 'F'), " Aunts and Uncles", "Aunts and Uncles", " - a", "aunt"},
      {BloodKinship(1, 1, 'M', true), "Siblings", "Siblings", " - hb", "half-brother"},
      {BloodKinship(2, 3, '?'), "First Cousins Once Removed",
       "First Cousins Once Removed (younger generation)", " - 1c1r", "first cousin once removed"},
      {BloodKinship(3, 2, '?'), "First Cousins Once Removed",
       "First Cousins Once Removed (older generation)", " - 1c1r", "first cousin once removed"},
      {BloodKinship(13, 16, '?'), "Twelvth Cousins Three Times Removed",
       "Twelfth Cousins Three Times Removed (younger generation)", " - 12c3r",
       "twelfth cousin three times removed"},
      {BloodKinship(3, 3, '?'), "Second Cousins", "Second Cousins", " - 2c", "second cousin"},
      {SpouseKinship(none, 'F'), "Spouses", "Spouses", " - sp", "wife"},
      {SpouseKinship(BloodKinship(3, 2, 'F'), 'M'), "Spouses of First Cousins Once Removed",
       "Spouses of First Cousins Once Removed (older generation)", " - sp",
       "husband of a first cousin once removed"},
      {SpouseKinship(MarriageKinship(MarriageKind::Stepchild, '?'), '?'), "Spouses of Stepchildren",
       "Spouses of Stepchildren", " - sp", "spouse of a stepchild"},
      {SpouseKinship(BloodKinship(0, 1, 'M'), 'F'), "Spouses of Children", "Spouses of Children",
       " - sp", "daughter-in-law"},
      {SpouseKinship(BloodKinship(1, 0, 'F'), 'M'), "Spouses of Parents", "Spouses of Parents",
       " - sp", "stepfather"},
      {SpouseKinship(BloodKinship(1, 1, 'M'), 'F'), "Spouses of Siblings", "Spouses of Siblings",
       " - sp", "sister-in-law"},
      {SpouseKinship(BloodKinship(1, 1, 'M', true), 'F'), "Spouses of Siblings",
       "Spouses of Siblings", " - sp", "wife of a half-brother"},
      {SpouseKinship(BloodKinship(0, 2, 'M'), 'F'), "Spouses of GrandChildren",
       "Spouses of GrandChildren", " - sp", "wife of a grandson"},
      {SpouseKinship(BloodKinship(0, 3, 'F'), 'M'), "Spouses of Great GrandChildren",
       "Spouses of Great GrandChildren", " - sp", "husband of a great-granddaughter"},
      {SpouseKinship(BloodKinship(0, 13, 'M'), '?'), "Spouses of Eleventh Great GrandChildren",
       "Spouses of Eleventh Great GrandChildren", " - sp", "spouse of an 11th great-grandson"},
      {SpouseKinship(BloodKinship(2, 1, 'M'), 'F'), "Spouses of Aunts and Uncles",
       "Spouses of Aunts and Uncles", " - sp", "wife of an uncle"},
      {SpouseKinship(BloodKinship(9, 9, 'F'), 'M'), "Spouses of Eighth Cousins",
       "Spouses of Eighth Cousins", " - sp", "husband of an eighth cousin"},
      {MarriageKinship(MarriageKind::StepParent, 'F'), "Step-parents", "Step-parents", " - stm",
       "stepmother"},
      {MarriageKinship(MarriageKind::SiblingInLaw, 'M'), "Brothers- and Sisters-in-law",
       "Brothers- and Sisters-in-law", " - bil", "brother-in-law"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(KinshipSection(c.kinship), c.section);
    EXPECT_EQ(KinshipTitle(c.kinship), c.title);
    EXPECT_EQ(KinshipCode(c.kinship), c.code);
    EXPECT_EQ(KinshipWords(c.kinship), c.words);
  }
}

// Every code the walks write reads back as the kinship it was written
// from, for every place deep into the generations a damaged file can reach.
TEST(ReadKinship, ReadsBackEveryCodeTheWalksWrite) {
  for (int up = 0; up <= 60; ++up) {
    for (int down = 0; down <= 60; ++down) {
      // Zero both ways would be the starting individual, who has the kind Self rather than Blood.
      if (up == 0 && down == 0) continue;
      for (bool half : {false, true}) {
        // Half means descent through another marriage of a common ancestor, which a direct
        // ancestor or descendant cannot have.
        if (half && (up == 0 || down == 0)) continue;
        // A sex of '?' is left out because it is written with the woman's letter and would come
        // back as 'F'.
        for (char sex : {'M', 'F'}) {
          Kinship written = BloodKinship(up, down, sex, half);
          std::string code = KinshipCode(written);
          std::optional<Kinship> read = ReadKinship(code);
          ASSERT_TRUE(read) << code;
          // Passing the written `up` as the siblings' settles which cousin is meant: {3, 2} and
          // {2, 3} both give "1c1r", read as {2, 3}, and an `up` of 3 swaps it back.
          std::optional<Kinship> placed = PlacedAfterSiblings(*read, up);
          ASSERT_TRUE(placed) << code;
          EXPECT_EQ(placed->up, up) << code;
          EXPECT_EQ(placed->down, down) << code;
          EXPECT_EQ(placed->half, half) << code;
          // Only ancestors', siblings', aunts' and uncles' codes tell the sex.
          if (up > 0 && down <= 1) {
            EXPECT_EQ(placed->sex, sex) << code;
          }
        }
      }
    }
  }
  // Stepchild is missing because its single code reads back with the sex '?', which equals neither
  // 'M' nor 'F'.
  for (MarriageKind kind : {MarriageKind::ParentInLaw, MarriageKind::SiblingInLaw,
                            MarriageKind::StepParent, MarriageKind::StepSibling}) {
    for (char sex : {'M', 'F'}) {
      // The comparison covers every field of Kinship, so those the code does not carry must come
      // back at their defaults.
      EXPECT_EQ(ReadKinship(KinshipCode(MarriageKinship(kind, sex))), MarriageKinship(kind, sex));
    }
  }
}

}  // namespace
}  // namespace report
