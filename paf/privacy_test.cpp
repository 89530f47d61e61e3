#include "paf/privacy.h"

#include <gtest/gtest.h>

#include <string>

#include "paf/database_writer.h"
#include "paf/name_table.h"
#include "testing/family_builder.h"

namespace paf {
namespace {

using testing_support::FamilyBuilder;

// Old John (dead) married Mary Ann (born 1950, living in 2026); their son
// Tom (1975) is living too.
struct Family {
  FamilyBuilder f;
  int john, mary, tom;
  // The people come first because marry takes their record numbers. SMITH in the expected forms is
  // not set here; it comes from the builder.
  Family() {
    john = f.man("John", "1900", "1970");
    mary = f.woman("Mary", "1950");
    f.at(mary).given2 = "Ann";
    f.at(mary).title = "Dr";
    f.at(mary).birthPlace = {"Leeds"};
    tom = f.man("Tom", "1975");
    f.marry(john, mary, {tom});
  }
};

Privacy privacy(LivingMode mode) {
  Privacy p;
  p.mode = mode;
  // A fixed year keeps the results the same whenever the tests run; years stays at its default.
  p.thisYear = 2026;
  return p;
}

struct Forms {
  std::string display;
  std::string index;
  IndividualRecord record;
};

// The record is read afresh from the given database, and the results are copies, so forms taken
// earlier stay valid after applyPrivacy replaces the database.
Forms formsOf(const Database& db, int rin) {
  Forms forms;
  readIndividual(db, rin, forms.record);
  forms.display = displayName(db, forms.record);
  forms.index = indexName(db, forms.record);
  return forms;
}

TEST(ApplyPrivacy, EachModeForTheLivingAndNoOneElse) {
  struct Case {
    LivingMode mode;
    int changed;
    std::string maryDisplay;
    std::string maryIndex;
  };
  const Case cases[] = {
      {LivingMode::Show, 0, "Mary Ann SMITH Dr", "SMITH, Mary Ann Dr"},
      {LivingMode::Hide, 2, "Living", "Living"},
      {LivingMode::Initials, 2, "M. A. SMITH", "SMITH, M. A."},
  };
  // The snapshot of the three files, and the one decoded from a GEDCOM
  // file's records, whose changed records are held in its own compact form.
  for (bool decoded : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(static_cast<int>(c.mode));
      SCOPED_TRACE(decoded ? "decoded" : "files");
      Family family;
      Database db = decoded ? buildDecodedDatabase(internedDatabase(family.f.data()), "").database
                            : family.f.database("");
      Forms before = formsOf(db, family.mary);
      Forms johnBefore = formsOf(db, family.john);
      EXPECT_EQ(applyPrivacy(db, privacy(c.mode)), c.changed);
      Forms mary = formsOf(db, family.mary);
      EXPECT_EQ(mary.display, c.maryDisplay);
      EXPECT_EQ(mary.index, c.maryIndex);
      // The links stay; the dates and places go with any mode but show.
      EXPECT_EQ(mary.record.ownMarriage, before.record.ownMarriage);
      bool keeps = c.mode == LivingMode::Show;
      EXPECT_EQ(mary.record.birthDate == before.record.birthDate, keeps);
      EXPECT_EQ(mary.record.birthPlace == before.record.birthPlace, keeps);
      // Someone who is not living is as stored.
      Forms john = formsOf(db, family.john);
      EXPECT_EQ(john.display, johnBefore.display);
      EXPECT_EQ(john.record, johnBefore.record);
      // The name tree still finds every stored text.
      EXPECT_NE(lookupName(db, "mary"), 0);
      EXPECT_NE(lookupName(db, "leeds"), 0);
    }
  }
}

TEST(ApplyPrivacy, TheWindowMovesWithTheYears) {
  Family family;
  Database db = family.f.database("");
  Privacy p = privacy(LivingMode::Hide);
  p.years = 60;  // from 1966 on: Tom, not his mother
  // The default span counts two people as living in this family, so the 1 here shows that years is
  // used.
  EXPECT_EQ(applyPrivacy(db, p), 1);
  EXPECT_EQ(formsOf(db, family.tom).display, "Living");
  EXPECT_EQ(formsOf(db, family.mary).display, "Mary Ann SMITH Dr");
}

TEST(ApplyPrivacy, AFullNameTableStillHidesTheNames) {
  // Every name number in use: no room for "Living", so the names go.
  Family family;
  Database full = family.f.database("");
  std::string names = full.names;
  // 32768 records are the header and names 1 to 32767. The added ones are zero bytes, and the
  // family's own names keep their numbers.
  names.resize(static_cast<std::size_t>(32768) * kNameRecordSize, '\0');
  Database db = databaseFromBytes("", names, full.individuals, full.marriages);
  // Records still count as rewritten when no text could be added. The surname becomes 0 in place
  // of the number of "Living", and the given names are cleared as usual.
  EXPECT_EQ(applyPrivacy(db, privacy(LivingMode::Hide)), 2);
  Forms mary = formsOf(db, family.mary);
  EXPECT_EQ(mary.record.surname, 0);
  EXPECT_EQ(mary.display.find("Mary"), std::string::npos);
}

TEST(LivingMode, OnlyTheThreeWords) {
  EXPECT_EQ(livingModeOf("show"), LivingMode::Show);
  EXPECT_EQ(livingModeOf("hide"), LivingMode::Hide);
  EXPECT_EQ(livingModeOf("initials"), LivingMode::Initials);
  // The words are matched with their case, so a capital letter is enough to be refused.
  EXPECT_EQ(livingModeOf("Hide"), std::nullopt);
  EXPECT_EQ(livingModeOf(""), std::nullopt);
}

}  // namespace
}  // namespace paf
