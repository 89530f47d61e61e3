/*
 * Checks the wording of relationship codes at two levels: RelationshipWords is given bare codes,
 * and IndexLineText is given whole index entries whose sex mark was put on by AppendSexMark. The
 * cases are tables run through one loop, so a further case needs a row and no new logic. The
 * expected words are spelled out while many of the codes come from the naming functions, which
 * ties the reading of a code to the making of it.
 */
#include "report/relationship_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/relationship_names.h"

namespace report {
namespace {

// The number handed to ChildCode, FatherCode, MotherCode or NieceCode is two more than the count
// of greats, for SiblingCode three more: ChildCode(5) is a 3rd great-granddaughter, SiblingCode(5,
// true) a 2nd great-grand-uncle. For CousinCode(a, b) the rows follow degree = min(a - 1, b) and
// removal = |a - 1 - b|: CousinCode(4, 2) has min(3, 2) = 2 and a difference of 1, a second cousin
// once removed.
TEST(RelationshipWords, EveryKindOfCodeTheReportMakes) {
  struct Case {
    std::string code;
    // A blank stands for a sex not known and must bring out the neutral word, such as "child".
    char sex;
    std::string words;
  };
  // The codes come from the functions the report names its people with, so
  // a change in how codes are made shows here.
  const std::vector<Case> cases = {
      {" - i", 'M', "self"},
      {ChildCode(1), 'M', "son"},
      {ChildCode(1), ' ', "child"},
      {ChildCode(2), 'F', "granddaughter"},
      {ChildCode(3), ' ', "great-grandchild"},
      {ChildCode(4), 'M', "2nd great-grandson"},
      {ChildCode(5), 'F', "3rd great-granddaughter"},
      {ChildCode(13), 'M', "11th great-grandson"},
      {FatherCode(1), 'M', "father"},
      {MotherCode(2), 'F', "grandmother"},
      {MotherCode(3), ' ', "great-grandparent"},
      {FatherCode(4), 'M', "2nd great-grandfather"},
      {FatherCode(6), 'M', "4th great-grandfather"},
      {FatherCode(23), 'M', "21st great-grandfather"},
      {SiblingCode(1, true), 'M', "brother"},
      {SiblingCode(1, false), 'F', "sister"},
      {SiblingCode(1, false), ' ', "sibling"},
      {SiblingCode(2, true), 'M', "uncle"},
      {SiblingCode(2, false), 'F', "aunt"},
      {SiblingCode(2, false), ' ', "aunt or uncle"},
      {SiblingCode(3, false), 'F', "grand-aunt"},
      {SiblingCode(3, false), ' ', "grand-aunt or grand-uncle"},
      {SiblingCode(4, true), 'M', "great-grand-uncle"},
      {SiblingCode(5, true), 'M', "2nd great-grand-uncle"},
      {SiblingCode(6, false), 'F', "3rd great-grand-aunt"},
      {NieceCode(1), 'F', "niece"},
      {NieceCode(1), ' ', "niece or nephew"},
      {NieceCode(2), 'M', "grand-nephew"},
      {NieceCode(3), 'F', "great-grand-niece"},
      {NieceCode(4), 'M', "2nd great-grand-nephew"},
      {CousinCode(2, 1), 'M', "first cousin"},
      {CousinCode(2, 2), 'F', "first cousin once removed"},
      {CousinCode(3, 1), ' ', "first cousin once removed"},
      {CousinCode(4, 1), 'M', "first cousin twice removed"},
      {CousinCode(4, 2), 'F', "second cousin once removed"},
      {CousinCode(3, 2), 'M', "second cousin"},
      {CousinCode(6, 1), 'M', "first cousin four times removed"},
      {CousinCode(13, 12), 'M', "twelfth cousin"},
      {CousinCode(21, 20), 'M', "twentieth cousin"},
      {CousinCode(22, 21), 'M', "twenty-first cousin"},
      {CousinCode(26, 25), 'M', "twenty-fifth cousin"},
      {CousinCode(31, 30), 'M', "thirtieth cousin"},
      {CousinCode(101, 100), 'M', "one hundredth cousin"},
      {CousinCode(113, 112), 'M', "one hundred twelfth cousin"},
      {CousinCode(1235, 1234), 'M', "one thousand two hundred thirty-fourth cousin"},
      {CousinCode(22, 1), 'M', "first cousin twenty times removed"},
      {CousinCode(23, 1), 'M', "first cousin twenty-one times removed"},
      {CousinCode(25, 1), 'M', "first cousin twenty-three times removed"},
      {" - hb", 'M', "half-brother"},
      {" - hs", 'F', "half-sister"},
      {" - hs", ' ', "half-sibling"},
      {" - hn", 'M', "half-nephew"},
      {" - ha", ' ', "half-aunt or half-uncle"},
      {" - h1c1r", 'F', "half-first cousin once removed"},
      {" - h3gu", 'M', "half-2nd great-grand-uncle"},
      {" - sp", 'M', "husband"},
      {" - sp", 'F', "wife"},
      {" - sp", ' ', "spouse"},
      {" - stf", 'M', "stepfather"},
      {" - stm", 'F', "stepmother"},
      {" - stm", ' ', "step-parent"},
      {" - stb", 'M', "stepbrother"},
      {" - sts", 'F', "stepsister"},
      {" - stc", 'M', "stepson"},
      {" - stc", ' ', "stepchild"},
      {" - mil", 'F', "mother-in-law"},
      {" - fil", ' ', "parent-in-law"},
      {" - bil", 'M', "brother-in-law"},
      {" - sil", 'F', "sister-in-law"},
      {"1c1r", 'M', "first cousin once removed"},  // without its " - "
      {"gf", 'M', "grandfather"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RelationshipWords(c.code, c.sex), c.words) << "'" << c.code << "' " << c.sex;
  }
}

// The empty string is how RelationshipWords says that it cannot read a code, and IndexLineText
// relies on it to leave such an entry unworded. Many rows are near misses of real codes, such as a
// removal of zero or a half before a step code, so a looser reader would show up here.
TEST(RelationshipWords, CodesTheReportNeverMakesHaveNone) {
  for (const char* code :
       {"", " - ", " - x", " - ggu", " - 2u", " - 2gc", " - gb", " - 1c0r", " - 1cr", " - 0c",
        " - c1", " - hi", " - h", " - hsp", " - hstb", " - st", " - hfil", " - il", " - 1c1rr"}) {
    EXPECT_EQ(RelationshipWords(code, 'M'), "") << "'" << code << "'";
  }
}

TEST(IndexLineText, WordsFromTheCodeAndTheMarkedSex) {
  // The entry is taken by value, so the mark goes on a copy. AppendSexMark turns the blank of the
  // third row into '?'.
  auto marked = [](std::string entry, char sex) {
    AppendSexMark(entry, sex);
    return entry;
  };
  struct Case {
    std::string entry;
    bool words;
    std::string line;
  };
  // In the first row the text before the mark is kept, its last " - " starts the code " - c", and
  // the M after the mark makes that "son", added after a blank. The row with "zz" has its mark but
  // no readable code, so it comes back without words.
  const std::vector<Case> cases = {
      {marked("SMITH, John - c", 'M'), true, "SMITH, John - c son"},
      {marked("SMITH, John - c", 'M'), false, "SMITH, John - c"},
      {marked("SMITH, Ann - a", ' '), true, "SMITH, Ann - a aunt or uncle"},
      {marked("SMITH, Ann - h1c2r", 'F'), true,
       "SMITH, Ann - h1c2r half-first cousin twice removed"},
      // An entry cut before its mark may have lost part of its code.
      {"SMITH, Ann - 1c", true, "SMITH, Ann - 1c"},
      {marked("SMITH, Odd - zz", 'F'), true, "SMITH, Odd - zz"},
      {"SMITH, Ann", false, "SMITH, Ann"},
  };
  for (const Case& c : cases) EXPECT_EQ(IndexLineText(c.entry, c.words), c.line) << c.entry;
}

}  // namespace
}  // namespace report
