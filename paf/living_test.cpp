#include "paf/living.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/family_builder.h"

namespace paf {
namespace {

using testing_support::FamilyBuilder;

TEST(CountsAsLiving, TheRuleAtItsBoundaries) {
  // In 2026 with the 100-year window, a life that started in 1926 or later.
  struct Case {
    const char* name;
    std::string born;
    std::string christened;
    std::string died;
    std::string buried;
    std::string childBorn;   // "" for no child
    std::string spouseBorn;  // "" for no spouse
    bool living;
  };
  const std::vector<Case> cases = {
      {"born exactly 100 years ago", "1926", "", "", "", "", "", true},
      {"born 101 years ago", "1925", "", "", "", "", "", false},
      {"born this year", "2026", "", "", "", "", "", true},
      {"born in a later year", "2030", "", "", "", "", "", true},
      {"recent but died", "1990", "", "2000", "", "", "", false},
      {"recent but buried", "1990", "", "", "1 JAN 2000", "", "", false},
      {"a death date with no year still counts", "1990", "", "12 JAN", "", "", "", false},
      {"christened in the window, no birth date", "", "1926", "", "", "", "", true},
      {"the birth year wins over the christening year", "1900", "1950", "", "", "", "", false},
      {"no years, a child in the window", "", "", "", "", "1926", "", true},
      {"no years, a child before the window", "", "", "", "", "1925", "", false},
      {"no years, a spouse in the window", "", "", "", "", "", "1960", true},
      {"no years, a spouse before the window", "", "", "", "", "", "1800", false},
      {"no years and no family", "", "", "", "", "", "", false},
      {"an old life is not made living by a young child", "1900", "", "", "", "1990", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FamilyBuilder f;
    int who = f.person("Who", 'F', c.born, c.died);
    // Christening and burial dates are written straight into the record, which must happen before
    // the database is built from it.
    if (!c.christened.empty()) f.at(who).christeningDate = encodeDate(c.christened);
    if (!c.buried.empty()) f.at(who).burialDate = encodeDate(c.buried);
    // A husband is married in for every row. With an empty year he has no start year, so he cannot
    // make her count and the walk goes on to the child.
    int spouse = f.man("Spouse", c.spouseBorn);
    std::vector<int> children;
    if (!c.childBorn.empty()) children.push_back(f.man("Child", c.childBorn));
    f.marry(spouse, who, children);
    Database db = f.database("");
    IndividualRecord person;
    ASSERT_TRUE(readIndividual(db, who, person));
    EXPECT_EQ(countsAsLiving(db, who, person, 2026), c.living);
  }
}

TEST(CountsAsLiving, OtherWindowsAndDeletedRecords) {
  FamilyBuilder f;
  int woman = f.woman("Ann", "1950");
  // Born in 2000, well inside the window, so only the 'D' keeps this record from counting.
  int deleted = f.person("Gone", 'D', "2000");
  int parent = f.man("Parent");
  int deletedChild = f.person("GoneChild", 'D', "2000");
  // With 0 as the wife, the walk skips the spouse and reaches the child, whose year 2000 would
  // count but for the 'D'.
  f.marry(parent, 0, {deletedChild});
  Database db = f.database("");
  IndividualRecord person;
  readIndividual(db, woman, person);
  // 2026 - 76 = 1950 still takes in her birth year; 2026 - 75 = 1951 just misses it.
  EXPECT_TRUE(countsAsLiving(db, woman, person, 2026, 76));
  EXPECT_FALSE(countsAsLiving(db, woman, person, 2026, 75));
  readIndividual(db, deleted, person);
  EXPECT_FALSE(countsAsLiving(db, deleted, person, 2026));
  // A deleted child does not make the parent living.
  readIndividual(db, parent, person);
  EXPECT_FALSE(countsAsLiving(db, parent, person, 2026));
}

// A living man (born 1960) and a man who died, each with undated family:
// living spreads to undated parents, spouses and children of the living,
// and on from them, never to someone with a date of their own nor from
// the dead.
TEST(LivingPeople, UndatedRelativesOfTheLivingCountAsLiving) {
  FamilyBuilder f;
  int father = f.man("Father");                  // undated parent of the living man
  int mother = f.woman("Mother", "1890");         // dated, too old
  int man = f.man("Man", "1960");
  f.marry(father, mother, {man});
  int wife = f.woman("Wife");                     // undated spouse
  int child = f.woman("Child");                   // undated child
  int dated = f.man("Dated", "1880");             // a child with an old date of its own
  f.marry(man, wife, {child, dated});
  int childsHusband = f.man("ChildsHusband");     // undated spouse of the undated child
  int grandchild = f.man("Grandchild");
  f.marry(childsHusband, child, {grandchild});
  int monthOnly = f.woman("MonthOnly");           // a birth month, no year: not undated
  f.at(monthOnly).birthDate = encodeDate("MAR");
  f.marry(grandchild, monthOnly);
  int dead = f.man("Dead", "1900", "1980");
  int deadsChild = f.man("DeadsChild");
  f.marry(dead, 0, {deadsChild});
  int stranger = f.man("Stranger");
  Database db = f.database("");
  std::vector<std::uint8_t> living = livingPeople(db, 2026);
  struct Case {
    const char* name;
    int rin;
    bool living;
  } cases[] = {
      {"the man", man, true},
      {"his undated father", father, true},
      {"his dated mother", mother, false},
      {"his undated wife", wife, true},
      {"his undated daughter", child, true},
      {"her undated husband", childsHusband, true},
      {"their undated son", grandchild, true},
      {"a son's wife with a birth month", monthOnly, false},
      {"a son with an old date", dated, false},
      {"the dead man", dead, false},
      {"the dead man's undated son", deadsChild, false},
      {"an undated stranger", stranger, false},
  };
  ASSERT_EQ(living.size(), static_cast<std::size_t>(stranger) + 1);
  for (const Case& c : cases) {
    EXPECT_EQ(living[static_cast<std::size_t>(c.rin)] != 0, c.living) << c.name;
  }
}

// Neither partner has a year, so no early answer ends the walk: the link leads from marriage 1
// back to marriage 1 until the step limit stops it.
TEST(CountsAsLiving, LoopingMarriagesEndTheWalk) {
  FamilyBuilder f;
  int man = f.man("Man");
  int wife = f.woman("Wife");
  f.marry(man, wife);
  Database db = f.database("");
  // The husband's next marriage is the marriage itself.
  db.marriages[static_cast<std::size_t>(kMarriageRecordSize + 23)] = 1;
  IndividualRecord person;
  readIndividual(db, man, person);
  EXPECT_FALSE(countsAsLiving(db, man, person, 2026));
}

}  // namespace
}  // namespace paf
