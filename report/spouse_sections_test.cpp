/*
 * Runs whole reports over built families and a sample database and checks which spouses they
 * print, mostly from what a recording listener was told during the run. Two tests hold one fixed
 * family against written-out results, without and with half relatives. The last runs the report
 * twice from each start, without spouses and with them, and compares the two; it reads marriages
 * straight from the database, so the check does not lean on the report's own family lists. A
 * listener has to be set on the harness before run().
 */
#include "report/spouse_sections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "testing/family_builder.h"
#include "testing/remarried_families.h"
#include "testing/report_harness.h"

namespace report {
namespace {

using testing_support::CollapsedFamily;
using testing_support::FamilyBuilder;
using testing_support::LoadSample;
using testing_support::ObservedPerson;
using testing_support::ParsedReport;
using testing_support::RecordingListener;
using testing_support::ReportHarness;
using testing_support::SpouseFamily;
using testing_support::TimesTold;
using testing_support::Trimmed;
using testing_support::UsableRins;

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
  // The order matters as well as the content: the starting individual's own spouses come first,
  // then those of each section in report order. The stepmother stands under the parents' spouses
  // because PrintSpouses returns early for parents only when the steps option is on.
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
  // The two are wife and wife2; each spouse section is counted on its own.
  EXPECT_NE(std::find(report.countLines.begin(), report.countLines.end(), "There are 2 Spouses"),
            report.countLines.end());
  EXPECT_NE(std::find(report.index.begin(), report.index.end(), "SMITH, Stepmum - sp"),
            report.index.end());
}

TEST(SpouseSections, AHalfRelativeIsNoSpouseWhenHalfRelativesAreListed) {
  SpouseFamily x;
  ReportHarness h(x.f);
  RecordingListener seen;
  h.observer = &seen;
  // Half relatives first, then spouses. With both on, BloodRelative also looks at halfReach, so
  // the wife who is a half cousin drops out of "Spouses" and wife2 becomes its first line.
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
  // Marriage numbers already followed; a chain that leads back to one of them ends the loop
  // instead of running forever.
  std::set<std::int32_t> seen;
  while (number >= 1 && number <= paf::usableMarriageCount(db) && seen.insert(number).second) {
    paf::MarriageRecord marriage;
    paf::readMarriage(db, number, marriage);
    partners.insert(marriage.husband == rin ? marriage.wife : marriage.husband);
    // A marriage record sits in two chains, the husband's and the wife's, so the person's sex
    // picks the link to follow.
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
  // Whom the spouses under each heading may be married to. It fills as the relatives go by: a
  // person in "Children" is added to "Spouses of Children", which works because a section's
  // spouses are told after its people.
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
    // A heading that no relative came before gets an empty set here, so the check below fails for
    // it.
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
  // Guards against a run that prints no spouses, which would pass the checks above without testing
  // them.
  EXPECT_GT(spousesSeen, 500);
}

}  // namespace
}  // namespace report
