/*
 * Runs whole reports over two ready-made families and checks who turns up in the sections for
 * relatives by marriage. A RecordingListener, set as the harness's observer, collects the people
 * with section, code and RIN, and the tests compare these in order; the first test also reads the
 * parsed output, its count lines and its index. The options have to be set before the run, since
 * they decide which sections appear.
 */
#include "report/marriage_relatives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testing/family_builder.h"
#include "testing/remarried_families.h"
#include "testing/report_harness.h"

namespace report {
namespace {

using testing_support::FamilyBuilder;
using testing_support::InLawFamily;
using testing_support::ObservedPerson;
using testing_support::ParsedReport;
using testing_support::PrintedPerson;
using testing_support::RecordingListener;
using testing_support::ReportHarness;
using testing_support::StepFamily;
using testing_support::TimesTold;

using Lines = std::vector<std::pair<std::string, std::string>>;

// The step sections' people as (section, code).
Lines StepLines(const RecordingListener& seen, std::vector<std::int32_t>* rins = nullptr) {
  Lines lines;
  for (const ObservedPerson& p : seen.people) {
    // The prefix takes both "Step-parents" and "Step-siblings" but not "Stepchildren", which has
    // no hyphen.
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
  // Built from the family in `x`, so `x` has to be declared before it.
  ReportHarness h{x.f};
  RecordingListener seen;
};

TEST_F(StepReport, StepParentsThenStepSiblingsNeverAHalfSibling) {
  ASSERT_EQ(h.run(x.me).end, ReportEnd::Completed);
  std::vector<std::int32_t> rins;
  // Parents are taken husband first, so the father's other wife comes before the mother's other
  // husband, and both before the step-siblings.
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
  // Nobody may be printed twice anywhere in the report, in whatever section.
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
  // Called for the RINs alone; the codes are checked in the test above.
  StepLines(seen, &rins);
  EXPECT_EQ(rins, (std::vector<std::int32_t>{x.stepmum, x.stepdad, x.stepbrother, x.stepsis}));
  // StepLines sees only the step sections, so these counts are what would catch a second listing
  // among the spouses.
  EXPECT_EQ(TimesTold(seen, x.stepmum), 1);
  EXPECT_EQ(TimesTold(seen, x.stepdad), 1);
}

TEST_F(StepReport, WithoutParentsNothingIsAdded) {
  // The steps option is still on here; with no parents to start from, StepSections finds neither
  // step-parents nor step-siblings.
  ASSERT_EQ(h.run(x.ex).end, ReportEnd::Completed);
  EXPECT_TRUE(StepLines(seen).empty());
}

TEST_F(StepReport, WithoutTheOptionNothingIsAdded) {
  // Undoes what SetUp turned on.
  h.options.steps = false;
  ASSERT_EQ(h.run(x.me).end, ReportEnd::Completed);
  EXPECT_TRUE(StepLines(seen).empty());
}

}  // namespace
}  // namespace report

namespace report {
namespace {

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
    // "Stepchildren" comes from InLawSections too but lacks the "-in-law" of the other two names,
    // so it is matched by itself.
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
  // Told exactly once means these six are still in the report, only under another section.
  for (int rin : {x.aunt, x.unclebymarriage, x.wife, x.cousinbro, x.cousinkid, x.wifetwo}) {
    EXPECT_EQ(TimesTold(seen, rin), 1) << rin;
  }
}

}  // namespace
}  // namespace report
