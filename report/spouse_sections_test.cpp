#include "report/spouse_sections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "report/json_report.h"
#include "report/report_test_support.h"
#include "testing/family_builder.h"

namespace report {
namespace {

using testing_support::FamilyBuilder;

// Me with two wives (the first a half-cousin), a son and his wife, a
// stepmother, a brother married to a stranger and to a first cousin, and a
// widow who married the brother and then an uncle; a grandfather's second
// wife.
struct SpouseFamily {
  FamilyBuilder f;
  int grandpa = f.man("Grandpa");
  int grandma = f.woman("Grandma");
  int second = f.woman("Second");
  int halfaunt = f.woman("Halfaunt");
  int dad = f.man("Dad");
  int uncle = f.man("Uncle");
  int mum = f.woman("Mum");
  int stepmum = f.woman("Stepmum");
  int me = f.man("Me");
  int brother = f.man("Brother");
  int wife = f.woman("Wife");
  int wife2 = f.woman("Wifetwo");
  int son = f.man("Son");
  int daughterinlaw = f.woman("Daughterinlaw");
  int widow = f.woman("Widow");
  int cousin = f.woman("Cousin");
  int auntbymarriage = f.woman("Auntbymarriage");
  SpouseFamily() {
    f.marry(grandpa, grandma, {dad, uncle});
    f.marry(grandpa, second, {halfaunt});
    f.marry(0, halfaunt, {wife});
    f.marry(dad, mum, {me, brother});
    f.marry(dad, stepmum, {});
    f.marry(me, wife, {son});
    f.marry(me, wife2, {});
    f.marry(son, daughterinlaw, {});
    f.marry(brother, widow, {});
    f.marry(brother, cousin, {});
    f.marry(uncle, auntbymarriage, {cousin});
    f.marry(uncle, widow, {});
  }
};

std::vector<std::pair<std::string, std::int32_t>> SpouseLines(const RecordingListener& seen) {
  std::vector<std::pair<std::string, std::int32_t>> lines;
  for (const ObservedPerson& p : seen.people) {
    if (p.mark == PersonMark::Spouse) lines.emplace_back(p.section, p.rin);
  }
  return lines;
}

TEST(SpouseSections, EachSpouseOnceAfterItsSectionAndNoBloodRelative) {
  SpouseFamily x;
  ReportHarness h(x.f);
  RecordingListener seen;
  h.observer = &seen;
  h.options.spouses = true;
  ASSERT_EQ(h.run(x.me).end, ReportEnd::Completed);
  using Lines = std::vector<std::pair<std::string, std::int32_t>>;
  EXPECT_EQ(SpouseLines(seen), (Lines{{"Spouses", x.wife},
                                      {"Spouses", x.wife2},
                                      {"Spouses of Children", x.daughterinlaw},
                                      {"Spouses of Parents", x.stepmum},
                                      {"Spouses of Siblings", x.widow},
                                      {"Spouses of GrandParents", x.second},
                                      {"Spouses of Aunts and Uncles", x.auntbymarriage}}));
  for (const ObservedPerson& p : seen.people) {
    if (p.mark == PersonMark::Spouse) {
      EXPECT_EQ(p.code, " - sp");
    }
  }
  // The cousin the brother married is listed as a cousin only.
  auto cousin = std::find_if(seen.people.begin(), seen.people.end(),
                             [&](const ObservedPerson& p) { return p.rin == x.cousin; });
  ASSERT_NE(cousin, seen.people.end());
  EXPECT_EQ(cousin->section, "First Cousins");
  EXPECT_EQ(TimesTold(seen, x.cousin), 1);

  ParsedReport report = h.parsed();
  EXPECT_NE(std::find(report.countLines.begin(), report.countLines.end(), "There are 2 Spouses"),
            report.countLines.end());
  EXPECT_NE(std::find(report.index.begin(), report.index.end(), "SMITH, Stepmum - sp"),
            report.index.end());
}

// The words of a spouse say whose spouse, in the index and in JSON; with
// step-relatives the father's other wife is listed as a step-parent, and
// the words follow the section.
TEST(SpouseSections, WordsSayWhoseSpouse) {
  struct Case {
    bool steps;
    const char* given;
    const char* entry;  // the index line after the surname
    const char* json;   // the person's words in JSON
  } cases[] = {
      {false, "Wife", "Wife - sp wife", "wife"},
      {false, "Wifetwo", "Wifetwo - sp wife", "wife"},
      {false, "Daughterinlaw", "Daughterinlaw - sp daughter-in-law", "daughter-in-law"},
      {false, "Stepmum", "Stepmum - sp stepmother", "stepmother"},
      {true, "Stepmum", "Stepmum - stm stepmother", "stepmother"},
      {false, "Widow", "Widow - sp sister-in-law", "sister-in-law"},
      {false, "Auntbymarriage", "Auntbymarriage - sp wife of an uncle", "wife of an uncle"},
      {false, "Second", "Second - sp wife of a grandfather", "wife of a grandfather"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    SpouseFamily family;
    ReportHarness h(family.f);
    h.options.spouses = true;
    h.options.steps = c.steps;
    h.options.words = true;
    JsonReport json(h.db, true);
    h.observer = &json;
    ASSERT_EQ(h.run(family.me).end, ReportEnd::Completed);
    std::vector<std::string> index = h.parsed().index;
    std::string entry = "SMITH, " + std::string(c.entry);
    EXPECT_NE(std::find(index.begin(), index.end(), entry), index.end());
    int told = 0;
    for (const auto& section : json.document()["sections"]) {
      for (const auto& person : section["people"]) {
        if (person["given"].empty() || person["given"][0] != c.given) continue;
        EXPECT_EQ(person["words"], c.json);
        ++told;
      }
    }
    EXPECT_EQ(told, 1);
  }
}

TEST(SpouseSections, AHalfRelativeIsNoSpouseWhenHalfRelativesAreListed) {
  SpouseFamily x;
  ReportHarness h(x.f);
  RecordingListener seen;
  h.observer = &seen;
  h.options = {true, true};
  ASSERT_EQ(h.run(x.me).end, ReportEnd::Completed);
  std::vector<std::pair<std::string, std::int32_t>> lines = SpouseLines(seen);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), std::make_pair(std::string("Spouses"), x.wife2));
  auto wife = std::find_if(seen.people.begin(), seen.people.end(),
                           [&](const ObservedPerson& p) { return p.rin == x.wife; });
  ASSERT_NE(wife, seen.people.end());
  EXPECT_EQ(wife->code, " - h1c");
}

// The persons a person is married to, in the database.
std::set<std::int32_t> PartnersOf(const paf::Database& db, std::int32_t rin) {
  std::set<std::int32_t> partners;
  paf::IndividualRecord person;
  paf::readIndividual(db, rin, person);
  std::int32_t number = person.ownMarriage;
  std::set<std::int32_t> seen;
  while (number >= 1 && number <= paf::usableMarriageCount(db) && seen.insert(number).second) {
    paf::MarriageRecord marriage;
    paf::readMarriage(db, number, marriage);
    partners.insert(marriage.husband == rin ? marriage.wife : marriage.husband);
    number = person.sex == 'M' ? marriage.husbandNextMarriage : marriage.wifeNextMarriage;
  }
  return partners;
}

// With spouses the report holds the same relatives as without, in the same
// order; each spouse appears once, married to someone of the section it
// follows (the starting individual for "Spouses").
void ExpectSpousesAddOnly(ReportHarness& h, std::int32_t start, bool half, const std::string& where,
                          int& spousesSeen) {
  RecordingListener without;
  h.observer = &without;
  h.options = {half, false};
  ASSERT_EQ(h.run(start).end, ReportEnd::Completed) << where;
  RecordingListener with;
  h.observer = &with;
  h.options = {half, true};
  ASSERT_EQ(h.run(start).end, ReportEnd::Completed) << where;
  std::vector<std::int32_t> relatives;
  std::set<std::int32_t> printed;
  std::map<std::string, std::set<std::int32_t>> sections = {{"Spouses", {start}}};
  for (const ObservedPerson& p : with.people) {
    EXPECT_TRUE(printed.insert(p.rin).second) << where << ": " << p.rin << " twice";
    if (p.mark != PersonMark::Spouse) {
      relatives.push_back(p.rin);
      sections["Spouses of " + Trimmed(p.section)].insert(p.rin);
      continue;
    }
    ++spousesSeen;
    std::set<std::int32_t> partners = PartnersOf(h.db, p.rin);
    const std::set<std::int32_t>& section = sections[p.section];
    EXPECT_TRUE(std::any_of(partners.begin(), partners.end(),
                            [&](std::int32_t r) { return section.count(r) > 0; }))
        << where << ": " << p.rin << " under " << p.section;
  }
  std::vector<std::int32_t> expected;
  for (const ObservedPerson& p : without.people) expected.push_back(p.rin);
  EXPECT_EQ(relatives, expected) << where;
}

TEST(SpouseSections, AddOnlySpousesOnTheSampleAndInCollapsedFamilies) {
  int spousesSeen = 0;
  {
    ReportHarness h(FamilyBuilder{});
    ASSERT_TRUE(LoadSample(h));
    for (std::int32_t start : UsableRins(h.db)) {
      for (bool half : {false, true}) {
        ExpectSpousesAddOnly(h, start, half, "sample " + std::to_string(start), spousesSeen);
      }
    }
  }
  for (unsigned seed = 1; seed <= 3; ++seed) {
    ReportHarness h(CollapsedFamily(seed));
    for (std::int32_t start = 1; start <= h.settings.individualCount; start += 5) {
      for (bool half : {false, true}) {
        ExpectSpousesAddOnly(h, start, half, "seed " + std::to_string(seed), spousesSeen);
      }
    }
  }
  EXPECT_GT(spousesSeen, 500);
}

}  // namespace
}  // namespace report
