#include "paf/plausibility.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "paf/database_writer.h"
#include "testing/damaged_database.h"
#include "testing/family_builder.h"

namespace paf {
namespace {

using Found = std::set<std::tuple<DoubtKind, bool, std::int32_t>>;

PlausibilityLimits limitsIn2027() {
  PlausibilityLimits limits;
  limits.thisYear = 2027;
  return limits;
}

Found found(const Database& db, const PlausibilityLimits& limits = limitsIn2027()) {
  Found kinds;
  for (const Doubt& d : checkPlausibility(db, limits)) kinds.insert({d.kind, d.marriage, d.number});
  return kinds;
}

// A married couple (marriage 1) with sound dates to build each case on:
// Hugh (1) 1800-1860 and Wilma (2) 1805-1870.
struct Couple {
  testing_support::FamilyBuilder f;
  int husband = f.man("Hugh", "1800", "1860");
  int wife = f.woman("Wilma", "1805", "1870");
  int marriage = f.marry(husband, wife);
};

TEST(Plausibility, ASoundFamilyHasNoDoubtAndTheLimitsThemselvesPass) {
  // The mother is 17 and the father 18 at the first birth, to the day; the
  // children's births span 25 years; the last is born nine months after
  // the father's death.
  testing_support::FamilyBuilder f;
  int husband = f.man("Hugh", "1 JAN 1799", "10 JAN 1842");
  int wife = f.woman("Wilma", "1 JAN 1800", "1870");
  int first = f.man("First", "1 JAN 1817", "1900");
  int last = f.woman("Last", "5 OCT 1842", "1920");
  f.marry(husband, wife, {first, last});
  EXPECT_EQ(found(f.database("")), Found{});
}

TEST(Plausibility, EachKindFoundWhereItIsAndNowhereElse) {
  struct Case {
    std::string name;
    void (*plant)(Couple& c);
    Found expected;
  };
  const std::vector<Case> cases = {
      {"death before birth",
       [](Couple& c) { c.f.at(c.husband).burialDate = encodeDate("1799"); },
       {{DoubtKind::DeathBeforeBirth, false, 1}, {DoubtKind::BurialBeforeDeath, false, 1}}},
      {"christened before birth, buried before death",
       [](Couple& c) {
         c.f.at(c.wife).christeningDate = encodeDate("1804");
         c.f.at(c.husband).burialDate = encodeDate("3 MAR 1860");
         c.f.at(c.husband).deathDate = encodeDate("5 MAR 1860");
       },
       {{DoubtKind::ChristeningBeforeBirth, false, 2}, {DoubtKind::BurialBeforeDeath, false, 1}}},
      {"late christening",
       [](Couple& c) { c.f.at(c.wife).christeningDate = encodeDate("1816"); },
       {{DoubtKind::LateChristening, false, 2}}},
      {"great age",
       [](Couple& c) { c.f.at(c.wife).deathDate = encodeDate("1896"); },
       {{DoubtKind::OldAge, false, 2}}},
      {"no death for long",
       [](Couple& c) {
         c.f.at(c.wife).deathDate = {};
         // A death only "after" a year is recorded all the same.
         c.f.at(c.husband).deathDate = encodeDate("AFT 1850");
       },
       {{DoubtKind::OldWithoutDeath, false, 2}}},
      {"a death known by its place",
       [](Couple& c) {
         c.f.at(c.wife).deathDate = {};
         c.f.at(c.wife).deathPlace = {"Boston"};
       },
       {}},
      {"young and old parents",
       [](Couple& c) {
         c.f.marry(c.husband, c.wife, {c.f.man("Young", "1815", "1880")});
         c.f.marry(c.husband, c.wife, {c.f.woman("Late", "1872", "1930")});
       },
       {{DoubtKind::YoungMother, false, 2},
        {DoubtKind::YoungFather, false, 1},
        {DoubtKind::OldMother, false, 2},
        {DoubtKind::OldFather, false, 1},
        {DoubtKind::BornAfterMotherDied, false, 4},
        {DoubtKind::BornAfterFatherDied, false, 4}}},
      {"children spread",
       [](Couple& c) {
         c.f.marry(c.husband, c.wife,
                   {c.f.man("Eldest", "1825", "1880"), c.f.woman("Youngest", "1851", "1900")});
       },
       {{DoubtKind::ChildrenSpan, true, 2}}},
      {"parent born after the child",
       [](Couple& c) { c.f.marry(c.husband, c.wife, {c.f.man("Elder", "1790", "1850")}); },
       {{DoubtKind::ParentYoungerThanChild, false, 1},
        {DoubtKind::ParentYoungerThanChild, false, 2}}},
      {"spouses far apart",
       [](Couple& c) { c.f.marry(c.f.man("Old", "1760", "1820"), c.wife); },
       {{DoubtKind::SpouseAgeDifference, true, 2}}},
      {"many children",
       [](Couple& c) {
         std::vector<int> children;
         for (int i = 0; i < 16; ++i) {
           children.push_back(c.f.person("C" + std::to_string(i), ' ', "1830", "1890"));
         }
         c.f.marry(c.husband, c.wife, children);
       },
       {{DoubtKind::ManyChildren, true, 2}}},
      {"not connected and entered twice",
       [](Couple& c) {
         c.f.man("Hugh", "1800", "1860");
         // Born the same year with the same name, but dead at another time:
         // someone else.
         c.f.woman("Wilma", "1805", "1890");
       },
       {{DoubtKind::NotConnected, false, 3},
        {DoubtKind::NotConnected, false, 4},
        {DoubtKind::EnteredTwice, false, 1}}},
      {"dates before and after are not compared",
       [](Couple& c) {
         c.f.at(c.husband).burialDate = encodeDate("BEF 1799");
         c.f.marry(c.husband, c.wife, {c.f.man("Son", "AFT 1880")});
       },
       {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Couple c;
    test.plant(c);
    EXPECT_EQ(found(c.f.database("")), test.expected);
  }
}

// The children of a marriage are those its chain lists, as the report
// follows it: a chain that comes back to a child ends there, each child
// told once, and a deleted child in it is passed over.
TEST(Plausibility, ChildrenAreThoseTheChainListsOnceEach) {
  Couple c;
  int young = c.f.woman("Young", "1815", "1880");  // Hugh 15, Wilma 10 at her birth
  int later = c.f.man("Later", "1830", "1890");
  int gone = c.f.man("Gone", "1790");  // born before his parents, but deleted
  paf::NewDatabase data = c.f.data();
  data.marriages.at(0).children = {young, later, gone};
  data.individuals.at(static_cast<std::size_t>(gone - 1)).sex = 'D';
  BuildResult built = buildDatabaseFiles(data);
  ASSERT_TRUE(built.status.ok) << built.status.message;
  // The chain runs youngest first, gone, later, young; young's link goes
  // back to gone.
  testing_support::putIndividualWord(built.files, young, &IndividualRecord::nextSibling, gone);
  Database db = testing_support::databaseOf(built.files);
  PlausibilityLimits limits = limitsIn2027();
  limits.maxChildren = 1;  // so that the count of children is told
  using Told = std::tuple<DoubtKind, std::int32_t, std::int32_t, int>;
  std::vector<Told> told;
  for (const Doubt& d : checkPlausibility(db, limits)) {
    told.emplace_back(d.kind, d.number, d.other, d.value);
  }
  EXPECT_EQ(told, (std::vector<Told>{{DoubtKind::YoungMother, c.wife, young, 10},
                                     {DoubtKind::YoungFather, c.husband, young, 15},
                                     {DoubtKind::ManyChildren, c.marriage, 0, 2}}));
}

TEST(Plausibility, SpousesOfTheOtherSexAndLimitsAsGiven) {
  // The writer will not make a female husband: the sex is changed in the
  // files afterwards, as damaged or hand-made data has it.
  Couple c;
  BuildResult built = buildDatabaseFiles(c.f.data());
  ASSERT_TRUE(built.status.ok);
  testing_support::putIndividualSex(built.files, c.husband, 'F');
  testing_support::putIndividualSex(built.files, c.wife, 'M');
  Database db = testing_support::databaseOf(built.files);
  EXPECT_EQ(found(db),
            (Found{{DoubtKind::FemaleHusband, true, 1}, {DoubtKind::MaleWife, true, 1}}));

  PlausibilityLimits strict = limitsIn2027();
  strict.maxAge = 59;
  EXPECT_EQ(found(db, strict), (Found{{DoubtKind::FemaleHusband, true, 1},
                                      {DoubtKind::MaleWife, true, 1},
                                      {DoubtKind::OldAge, false, 1},
                                      {DoubtKind::OldAge, false, 2}}));
  EXPECT_EQ(doubtTitle(DoubtKind::OldAge, strict), "Age at death over 59");
  EXPECT_EQ(doubtKey(DoubtKind::YoungMother), "young-mother");
}

}  // namespace
}  // namespace paf

namespace paf {
namespace {

// Records are alike by their whole name numbers: in a family read from a
// GEDCOM file, numbers run past 65,535, and two surnames whose numbers
// differ by 65,536 are not the same name.
TEST(Plausibility, NamesNumberedBeyondSixteenBitsAreToldApart) {
  constexpr int kPeople = 70000;
  NewDatabase input;
  for (int i = 1; i <= kPeople; ++i) {
    NewIndividual p;
    p.given1 = "Ann";
    p.surname = "Roe" + std::to_string(i);
    p.sex = 'F';
    p.birthDate = encodeDate("1 JAN 1900");
    input.individuals.push_back(p);
  }
  input.individuals.push_back(input.individuals.front());  // truly entered twice
  DecodeResult decoded = buildDecodedDatabase(internedDatabase(input), "");
  ASSERT_TRUE(decoded.status.ok) << decoded.status.message;
  const Database& db = decoded.database;

  std::vector<std::int32_t> rinOfSurname(static_cast<std::size_t>(namesInFile(db)) + 1, 0);
  IndividualRecord person;
  for (std::int32_t rin = 1; rin <= kPeople; ++rin) {
    readIndividual(db, rin, person);
    rinOfSurname[static_cast<std::size_t>(person.surname)] = rin;
  }
  std::set<std::int32_t> apart;  // people whose surname numbers differ by 65,536
  for (std::size_t n = 65537; n < rinOfSurname.size(); ++n) {
    if (rinOfSurname[n] != 0 && rinOfSurname[n - 65536] != 0) {
      apart.insert(rinOfSurname[n]);
      apart.insert(rinOfSurname[n - 65536]);
    }
  }
  ASSERT_FALSE(apart.empty());

  std::set<std::int32_t> twice;
  for (const Doubt& d : checkPlausibility(db, limitsIn2027())) {
    if (d.kind != DoubtKind::EnteredTwice) continue;
    twice.insert(d.number);
    twice.insert(d.alike.begin(), d.alike.end());
  }
  EXPECT_EQ(twice, (std::set<std::int32_t>{1, kPeople + 1}));
}

}  // namespace
}  // namespace paf
