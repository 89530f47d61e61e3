#include "paf/name_table.h"

#include <gtest/gtest.h>

#include "text/text.h"

#include <string>
#include <utility>
#include <vector>

namespace paf {
namespace {

struct Name {
  std::int16_t left;
  std::string text;  // up to 17 bytes: a text of 17 has no ending zero byte
  std::int16_t right;
};

// NAME2.DAT bytes: an unused header record, then the names numbered from 1.
std::string nameFile(const std::vector<Name>& names) {
  std::string bytes(kNameRecordSize, 'H');
  for (const Name& name : names) {
    std::string record(kNameRecordSize, '\0');
    unsigned char word[2];
    encodeWord(name.left, word);
    record[0] = static_cast<char>(word[0]);
    record[1] = static_cast<char>(word[1]);
    encodeWord(name.right, word);
    record[19] = static_cast<char>(word[0]);
    record[20] = static_cast<char>(word[1]);
    record.replace(2, name.text.size(), name.text);
    bytes += record;
  }
  return bytes;
}

Database namesOnly(const std::vector<Name>& names) {
  return databaseFromBytes("", nameFile(names), "", "");
}

// nameText and nameView give the same text; the view points into the
// snapshot's NAME2.DAT bytes.
TEST(NameText, ReadsUpToTheFirstZeroByteWithoutTrailingBlanks) {
  std::string full17 = "ABCDEFGHIJKLMNOPQ";
  Database db = namesOnly({
      {0, "Smith", 0},          // 1
      {0, "Smith   ", 0},       // 2
      {0, "", 0},               // 3: zero byte at offset 2
      {0, "  ", 0},             // 4: blanks only
      {0, full17, 0},           // 5: fills the text area
      {0, full17, 0x5352},      // 6: no zero byte at all (right link "RS")
      {0, "Van der Berg", 0},   // 7
      {0, "mcKay", 0},          // 8: case is kept
      {0, "\x80\xff\x01x", 0},  // 9: bytes above 127 and 1
  });
  struct Case {
    std::int32_t number;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{{1, "Smith"},
                                         {2, "Smith"},
                                         {3, ""},
                                         {4, ""},
                                         {5, full17},
                                         {6, full17},
                                         {7, "Van der Berg"},
                                         {8, "mcKay"},
                                         {9, "\x80\xff\x01x"},
                                         {0, ""},
                                         {-1, ""},
                                         {-32768, ""},
                                         {10, ""},
                                         {32767, ""}}) {
    EXPECT_EQ(nameText(db, c.number), c.text) << c.number;
    std::string_view view = nameView(db, c.number);
    EXPECT_EQ(view, c.text) << c.number;
    if (!view.empty()) {
      EXPECT_EQ(view.data(), db.names.data() + c.number * kNameRecordSize + 2) << c.number;
    }
  }
}

TEST(NameText, TextFillingItsAreaEndsBeforeTheRightLink) {
  // 17 bytes of text, then a right link whose low byte is 'A' and whose
  // high byte is zero: the link is not text, and the tree still leads on
  // through it.
  Database db = namesOnly({{0, "ABCDEFGHIJKLMNOPQ", 2}, {0, "ZED", 0}});
  EXPECT_EQ(nameText(db, 1), "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(nameView(db, 1), "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(lookupName(db, "abcdefghijklmnopq"), 1);
  EXPECT_EQ(lookupName(db, "ZED"), 2);
  Database linkA = namesOnly({{0, "ABCDEFGHIJKLMNOPQ", 0x41}});
  EXPECT_EQ(nameText(linkA, 1), "ABCDEFGHIJKLMNOPQ");
}

TEST(NameText, NameOneIsAtOffsetTwentyOne) {
  std::string bytes(2 * kNameRecordSize, 'x');
  bytes[21 + 2] = 'J';
  bytes[21 + 3] = 'o';
  bytes[41] = '\0';
  Database db = databaseFromBytes("", bytes, "", "");
  EXPECT_EQ(nameText(db, 1), std::string("Jo") + std::string(15, 'x'));
}

TEST(NameText, ShortOrCutNameFileGivesEmptyTexts) {
  for (std::size_t size : {0, 5, 21, 30, 41}) {
    std::string bytes = nameFile({{0, "Smith", 0}}).substr(0, size);
    Database db = databaseFromBytes("", bytes, "", "");
    EXPECT_EQ(nameText(db, 1), "") << size;
    EXPECT_EQ(nameView(db, 1), "") << size;
    EXPECT_EQ(lookupName(db, "SMITH"), 0) << size;
  }
}

// Name 1 Smith is the root; left of it 3 Jones (left 2 Brown, whose right is
// 4 Cole; right 5 SMIT), right of it 6 Taylor, whose left is 7 "Smith " with
// its blank kept.
Database sampleTree() {
  return namesOnly({
      {3, "Smith", 6},   // 1
      {0, "Brown", 4},   // 2
      {2, "Jones", 5},   // 3
      {0, "Cole", 0},    // 4
      {0, "SMIT", 0},    // 5
      {7, "Taylor", 0},  // 6
      {0, "Smith ", 0},  // 7
  });
}

TEST(LookupName, FindsTheUpperCasedTextExactly) {
  Database db = sampleTree();
  struct Case {
    std::string typed;
    std::int32_t number;
  };
  for (const Case& c : std::vector<Case>{{"smith", 1},
                                         {"SMITH", 1},
                                         {"Taylor", 6},
                                         {"cole", 4},
                                         {"smit", 5},    // a prefix sorts first
                                         {"smith ", 7},  // stored blank kept
                                         {"JONES", 3}}) {
    EXPECT_EQ(lookupName(db, c.typed), c.number) << c.typed;
  }
}

TEST(LookupName, StoredTrailingBlanksAreNotTrimmed) {
  Database db = namesOnly({{0, "Smith ", 0}});
  EXPECT_EQ(lookupName(db, "smith"), 0);
}

TEST(LookupName, ComparesBytesAsUnsigned) {
  // 0x84 sorts after every ASCII letter, so it lies right of "Zed"; only a
  // to z are folded, so the stored 0x84 matches the typed 0x84.
  Database db = namesOnly({{2, "Zed", 3}, {0, "Abel", 0}, {0, "\x84x", 0}});
  EXPECT_EQ(lookupName(db, "\x84X"), 3);
  EXPECT_EQ(lookupName(db, "abel"), 2);
}

TEST(LookupName, DamagedTreeEndsTheSearchAsNotFound) {
  struct Case {
    const char* what;
    std::vector<Name> names;
  };
  std::vector<Case> cases = {
      {"cycle to root", {{0, "M", 2}, {0, "P", 1}}},
      {"self loop", {{1, "M", 0}}},
      {"link beyond file", {{40, "M", 0}}},
      {"negative link", {{-3, "M", 0}}},
  };
  for (const Case& c : cases) {
    Database db = namesOnly(c.names);
    EXPECT_EQ(lookupName(db, "A"), 0) << c.what;
    EXPECT_EQ(lookupName(db, "Q"), 0) << c.what;
  }
}

// Each form is checked as displayName and indexName give it and as the
// append forms add it to a buffer that already holds text and is reused from
// case to case.
TEST(NameForms, DisplayAndIndexForms) {
  std::string full17 = "abcdefghijklmnopq";
  Database db = namesOnly({
      {0, "Smith", 0},           // 1
      {0, "John", 0},            // 2
      {0, "Henry", 0},           // 3
      {0, "Ann", 0},             // 4
      {0, "Jr", 0},              // 5
      {0, "  ", 0},              // 6: a text of blanks reads as empty
      {0, "de la", 0},           // 7
      {0, "`az{@[\x84\xe1", 0},  // 8: only a to z change case
      {0, full17, 0x7a},         // 9: fills its area; the right link is not read
      {0, "Mary Ann  ", 0},      // 10: trailing blanks removed
  });
  struct Case {
    std::int16_t surname, given1, given2, given3, title;
    std::string display, index;
  };
  const std::string none = "________________";
  const std::string upper17 = "ABCDEFGHIJKLMNOPQ";
  std::vector<Case> cases = {
      {1, 2, 3, 0, 0, "John Henry SMITH", "SMITH, John Henry"},
      {1, 2, 3, 4, 5, "John Henry Ann SMITH Jr", "SMITH, John Henry Ann Jr"},
      {1, 0, 4, 0, 0, none + " Ann SMITH", "SMITH, Ann"},
      {1, 0, 0, 0, 0, none + " SMITH", "SMITH,"},
      {0, 2, 0, 0, 0, "John", ", John"},
      {1, 2, 0, 0, 6, "John SMITH", "SMITH, John"},  // title text empty
      {1, 2, 6, 4, 0, "John Ann SMITH", "SMITH, John Ann"},
      {7, 2, 0, 0, 0, "John DE LA", "DE LA, John"},
      {1, 2, 0, 0, -5, "John SMITH", "SMITH, John"},  // title beyond file
      {0, 0, 0, 0, 5, none + "  Jr", ", Jr"},
      {8, 2, 0, 0, 0, "John `AZ{@[\x84\xe1", "`AZ{@[\x84\xe1, John"},
      {9, 9, 9, 9, 9, full17 + " " + full17 + " " + full17 + " " + upper17 + " " + full17,
       upper17 + ", " + full17 + " " + full17 + " " + full17 + " " + full17},
      {10, 10, 0, 6, 10, "Mary Ann MARY ANN Mary Ann", "MARY ANN, Mary Ann Mary Ann"},
      {6, 6, 6, 6, 6, none, ","},
      {-1, -32768, 11, 32767, 0, none, ","},  // beyond the file
  };
  std::string reused = "kept|";
  for (const Case& c : cases) {
    IndividualRecord r;
    r.surname = c.surname;
    r.given1 = c.given1;
    r.given2 = c.given2;
    r.given3 = c.given3;
    r.title = c.title;
    EXPECT_EQ(displayName(db, r), c.display);
    EXPECT_EQ(indexName(db, r), c.index);
    reused.resize(5);
    appendDisplayName(db, r, reused);
    EXPECT_EQ(reused, "kept|" + c.display);
    reused.resize(5);
    appendIndexName(db, r, reused);
    EXPECT_EQ(reused, "kept|" + c.index);
  }
}

}  // namespace
}  // namespace paf
