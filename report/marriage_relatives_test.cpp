#include "report/marriage_relatives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "report/relationship_finder.h"
#include "report/report_test_support.h"
#include "testing/family_builder.h"

namespace report {
namespace {

using testing_support::FamilyBuilder;

// Dad and Mum have Me. Dad married Stepmum too: their child Half is my
// half-sister. Stepmum had Stepbrother by her first husband Ex. Mum
// married Stepdad after Dad, with Stepsis from his first marriage to
// Other; and Cousin, Dad's niece, married Dad at last.
struct StepFamily {
  FamilyBuilder f;
  int grandpa = f.man("Grandpa");
  int dad = f.man("Dad");
  int aunt = f.woman("Aunt");
  int mum = f.woman("Mum");
  int me = f.man("Me");
  int stepmum = f.woman("Stepmum");
  int half = f.woman("Half");
  int ex = f.man("Ex");
  int stepbrother = f.man("Stepbrother");
  int stepdad = f.man("Stepdad");
  int other = f.woman("Other");
  int stepsis = f.woman("Stepsis");
  int cousin = f.woman("Cousin");
  StepFamily() {
    f.marry(grandpa, 0, {dad, aunt});
    f.marry(0, aunt, {cousin});
    f.at(dad).marriageOrder = {3, 4, 10};
    f.marry(dad, mum, {me});
    f.at(stepmum).marriageOrder = {5, 4};
    f.marry(dad, stepmum, {half});
    f.marry(ex, stepmum, {stepbrother});
    f.at(stepdad).marriageOrder = {7, 6};
    f.at(mum).marriageOrder = {3, 6};
    f.marry(stepdad, mum, {});
    f.marry(stepdad, other, {stepsis});
    f.marry(0, 0, {});
    f.marry(0, 0, {});
    f.marry(dad, cousin, {});
  }
};

using Lines = std::vector<std::pair<std::string, std::string>>;

// The step sections' people as (section, code).
Lines StepLines(const RecordingListener& seen, std::vector<std::int32_t>* rins = nullptr) {
  Lines lines;
  for (const ObservedPerson& p : seen.people) {
    if (p.section.starts_with("Step-")) {
      lines.emplace_back(p.section, p.code);
      if (rins != nullptr) rins->push_back(p.rin);
    }
  }
  return lines;
}

// The report of a family member with --steps, its people as told.
struct StepReport : ::testing::Test {
  void SetUp() override {
    h.observer = &seen;
    h.options.steps = true;
  }
  StepFamily x;
  ReportHarness h{x.f};
  RecordingListener seen;
};

TEST_F(StepReport, StepParentsThenStepSiblingsNeverAHalfSibling) {
  ASSERT_EQ(h.run(x.me).end, ReportEnd::Completed);
  std::vector<std::int32_t> rins;
  EXPECT_EQ(StepLines(seen, &rins), (Lines{{"Step-parents", " - stm"},
                                           {"Step-parents", " - stf"},
                                           {"Step-siblings", " - stb"},
                                           {"Step-siblings", " - sts"}}));
  // Cousin, whom Dad married, is a blood relative and stays one.
  EXPECT_EQ(rins, (std::vector<std::int32_t>{x.stepmum, x.stepdad, x.stepbrother, x.stepsis}));
  ParsedReport report = h.parsed();
  EXPECT_NE(
      std::find(report.countLines.begin(), report.countLines.end(), "There are 2 Step-siblings"),
      report.countLines.end());
  EXPECT_NE(std::find(report.index.begin(), report.index.end(), "SMITH, Stepdad - stf"),
            report.index.end());
  for (const PrintedPerson& p : report.people) {
    EXPECT_EQ(std::count_if(report.people.begin(), report.people.end(),
                            [&](const PrintedPerson& q) { return q.rin == p.rin; }),
              1)
        << p.rin;
  }
}

TEST_F(StepReport, WithSpousesTooTheParentsOtherSpousesAreStepParents) {
  h.options.spouses = true;
  ASSERT_EQ(h.run(x.me).end, ReportEnd::Completed);
  // Stepmum and Stepdad are listed once, as step-parents, not as the
  // parents' spouses.
  std::vector<std::int32_t> rins;
  StepLines(seen, &rins);
  EXPECT_EQ(rins, (std::vector<std::int32_t>{x.stepmum, x.stepdad, x.stepbrother, x.stepsis}));
  EXPECT_EQ(TimesTold(seen, x.stepmum), 1);
  EXPECT_EQ(TimesTold(seen, x.stepdad), 1);
}

TEST_F(StepReport, WithoutParentsNothingIsAdded) {
  ASSERT_EQ(h.run(x.ex).end, ReportEnd::Completed);
  EXPECT_TRUE(StepLines(seen).empty());
}

TEST_F(StepReport, WithoutTheOptionNothingIsAdded) {
  h.options.steps = false;
  ASSERT_EQ(h.run(x.me).end, ReportEnd::Completed);
  EXPECT_TRUE(StepLines(seen).empty());
}

}  // namespace
}  // namespace report

namespace report {
namespace {

// Me married my first cousin Wife (Aunt's daughter, with her brother
// Cousinbro), who had Cousinkid by Ex; then Wifetwo, whose parents are
// Wtfather and Wtmother, whose sister is Wtsister, and who had Stepkid by
// Extwo.
struct InLawFamily {
  FamilyBuilder f;
  int grandpa = f.man("Grandpa");
  int dad = f.man("Dad");
  int aunt = f.woman("Aunt");
  int unclebymarriage = f.man("Unclebym");
  int me = f.man("Me");
  int wife = f.woman("Wife");
  int cousinbro = f.man("Cousinbro");
  int ex = f.man("Ex");
  int cousinkid = f.man("Cousinkid");
  int wtfather = f.man("Wtfather");
  int wtmother = f.woman("Wtmother");
  int wifetwo = f.woman("Wifetwo");
  int wtsister = f.woman("Wtsister");
  int extwo = f.man("Extwo");
  int stepkid = f.person("Stepkid", ' ');
  InLawFamily() {
    f.marry(grandpa, 0, {dad, aunt});
    f.marry(dad, 0, {me});
    f.marry(unclebymarriage, aunt, {wife, cousinbro});
    f.at(wife).marriageOrder = {4, 5};
    f.marry(me, wife, {});
    f.marry(ex, wife, {cousinkid});
    f.at(wifetwo).marriageOrder = {6, 8};
    f.marry(me, wifetwo, {});
    f.marry(wtfather, wtmother, {wifetwo, wtsister});
    f.marry(extwo, wifetwo, {stepkid});
  }
};

TEST(InLaws, TheRelativesOfOnesSpousesWhoAreNotBloodRelatives) {
  InLawFamily x;
  ReportHarness h(x.f);
  RecordingListener seen;
  h.observer = &seen;
  h.options.inLaws = true;
  h.options.spouses = true;  // as the command sets it with --in-laws
  ASSERT_EQ(h.run(x.me).end, ReportEnd::Completed);
  std::vector<std::pair<std::string, std::int32_t>> lines;
  for (const ObservedPerson& p : seen.people) {
    if (p.section.find("-in-law") != std::string::npos || p.section == "Stepchildren") {
      lines.emplace_back(p.section + p.code, p.rin);
    }
  }
  // The aunt, her husband, the wife, her brother and her child by Ex are
  // listed as blood relatives or their spouses, and only so.
  EXPECT_EQ(lines, (std::vector<std::pair<std::string, std::int32_t>>{
                       {"Parents-in-law - fil", x.wtfather},
                       {"Parents-in-law - mil", x.wtmother},
                       {"Brothers- and Sisters-in-law - sil", x.wtsister},
                       {"Stepchildren - stc", x.stepkid}}));
  for (int rin : {x.aunt, x.unclebymarriage, x.wife, x.cousinbro, x.cousinkid, x.wifetwo}) {
    EXPECT_EQ(TimesTold(seen, rin), 1) << rin;
  }
}

}  // namespace
}  // namespace report

namespace report {
namespace {

// Runs the report with spouses, in-laws and step-relatives of every usable
// RIN and checks that relate names each person listed by marriage in the
// section and with the code the report lists him or her under, and finds
// no blood relationship for them. Returns how many were compared.
int ExpectRelateAgreesByMarriage(ReportHarness& h, const std::string& where) {
  RecordingListener seen;
  h.observer = &seen;
  h.options.spouses = true;
  h.options.inLaws = true;
  h.options.steps = true;
  h.options.half = true;  // half relatives are blood relatives to relate
  int compared = 0;
  using Ways = std::vector<std::pair<std::string, std::string>>;
  for (std::int32_t start : UsableRins(h.db)) {
    seen.people.clear();
    if (h.run(start).end != ReportEnd::Completed) {
      ADD_FAILURE() << where << ": report of " << start << " did not complete";
      continue;
    }
    for (const ObservedPerson& p : seen.people) {
      if (!ByMarriageSection(p.section)) continue;
      ++compared;
      std::string pair = where + ": " + std::to_string(start) + " -> " + std::to_string(p.rin);
      EXPECT_TRUE(FindRelationships(h.db, start, p.rin).empty()) << pair;
      EXPECT_EQ(ReportedMarriageWays(h.db, start, p.rin), (Ways{{p.section, p.code}})) << pair;
    }
  }
  return compared;
}

TEST(RelateByMarriage, AgreesWithEveryReportOfTheSample) {
  ReportHarness h(FamilyBuilder{});
  ASSERT_TRUE(LoadSample(h));
  EXPECT_GT(ExpectRelateAgreesByMarriage(h, "sample"), 100);
}

TEST(RelateByMarriage, AgreesWithEveryReportOfFamiliesWithRemarriages) {
  StepFamily steps;
  ReportHarness stepHarness(steps.f);
  EXPECT_GT(ExpectRelateAgreesByMarriage(stepHarness, "steps"), 10);
  InLawFamily inLaws;
  ReportHarness inLawHarness(inLaws.f);
  EXPECT_GT(ExpectRelateAgreesByMarriage(inLawHarness, "in-laws"), 10);
}

TEST(RelateByMarriage, AgreesWithEveryReportOfCollapsedFamilies) {
  int compared = 0;
  for (unsigned seed = 1; seed <= 3; ++seed) {
    ReportHarness h(CollapsedFamily(seed));
    compared += ExpectRelateAgreesByMarriage(h, "seed " + std::to_string(seed));
  }
  EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace report
