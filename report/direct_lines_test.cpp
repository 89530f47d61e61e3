#include "report/direct_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "testing/damaged_database.h"
#include "testing/pedigree_links.h"
#include "testing/random_pedigree.h"

namespace report {
namespace {

using testing_support::PedigreeLinks;

// Whether following `parent` links up from `rin` (`rin` itself included)
// meets `founder`.
bool descendsThrough(const std::vector<int>& parent, int rin, int founder) {
  for (int steps = 0; rin != 0 && steps < static_cast<int>(parent.size()); ++steps) {
    if (rin == founder) return true;
    rin = parent[static_cast<std::size_t>(rin)];
  }
  return false;
}

std::vector<std::int32_t> lineUp(const std::vector<int>& parent, int start) {
  std::vector<std::int32_t> line;
  for (int rin = start; rin != 0 && std::find(line.begin(), line.end(), rin) == line.end();
       rin = parent[static_cast<std::size_t>(rin)]) {
    line.push_back(rin);
  }
  return line;
}

TEST(DirectLines, EveryLineAndItsSharersAsTheParentLinksSayOverGeneratedFamilies) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    testing_support::FamilyBuilder family = testing_support::randomPedigree(seed, 400);
    PedigreeLinks links = testing_support::pedigreeLinks(family.data());
    paf::Database db = family.database("");
    const int count = static_cast<int>(links.sex.size()) - 1;
    for (int start = 1; start <= count; start += 7) {
      DirectLines lines = FindDirectLines(db, start);
      ASSERT_EQ(lines.paternal, lineUp(links.father, start));
      ASSERT_EQ(lines.maternal, lineUp(links.mother, start));
    }
    // Every man whose father's line meets a founder shares his Y
    // chromosome; everyone whose mother's line meets a founder shares her
    // mitochondrial DNA. Each list is generation by generation: no one
    // comes before his or her own parent on the line.
    for (int founder = 1; founder <= count; founder += 5) {
      std::set<std::int32_t> men;
      std::set<std::int32_t> women;
      for (int rin = 1; rin <= count; ++rin) {
        char founderSex = links.sex[static_cast<std::size_t>(founder)];
        if (founderSex == 'M' && links.sex[static_cast<std::size_t>(rin)] == 'M' &&
            descendsThrough(links.father, rin, founder)) {
          men.insert(rin);
        }
        if (founderSex != 'M' && descendsThrough(links.mother, rin, founder)) {
          women.insert(rin);
        }
      }
      std::vector<std::int32_t> male = MaleLine(db, founder);
      std::vector<std::int32_t> female = FemaleLine(db, founder);
      EXPECT_EQ(std::set<std::int32_t>(male.begin(), male.end()), men) << founder;
      EXPECT_EQ(male.size(), men.size());
      EXPECT_EQ(std::set<std::int32_t>(female.begin(), female.end()), women) << founder;
      EXPECT_EQ(female.size(), women.size());
      for (const auto* list : {&male, &female}) {
        if (list->empty()) continue;
        EXPECT_EQ(list->front(), founder);
        const std::vector<int>& parent = list == &male ? links.father : links.mother;
        for (std::size_t i = 1; i < list->size(); ++i) {
          auto up =
              std::find(list->begin(), list->end(), parent[static_cast<std::size_t>((*list)[i])]);
          EXPECT_LT(up - list->begin(), static_cast<std::ptrdiff_t>(i));
        }
      }
    }
  }
}

TEST(DirectLines, EndAtALoopAndAtARecordThatIsNotThere) {
  // An ancestry cycle (a man who is his own grandfather) and a father link
  // beyond the file: each line holds each person once and ends.
  testing_support::AncestryCycle cycle;
  testing_support::FamilyBuilder& f = cycle.f;
  int a = cycle.adam;
  int b = cycle.beth;
  int c = cycle.carl;
  int e = f.man("Emil");
  int g = f.woman("Greta");
  int h = f.man("Hans");
  f.marry(e, g, {h});
  paf::BuildResult built = paf::buildDatabaseFiles(f.data());
  ASSERT_TRUE(built.status.ok);
  testing_support::putIndividualWord(built.files, h, &paf::IndividualRecord::parentsMarriage, 999);
  paf::Database db = testing_support::databaseOf(built.files);
  EXPECT_EQ(FindDirectLines(db, a).paternal, (std::vector<std::int32_t>{a, c}));
  EXPECT_EQ(FindDirectLines(db, h).paternal, (std::vector<std::int32_t>{h}));
  EXPECT_EQ(FindDirectLines(db, h).maternal, (std::vector<std::int32_t>{h}));
  EXPECT_EQ(MaleLine(db, a), (std::vector<std::int32_t>{a, c}));
  EXPECT_EQ(FemaleLine(db, b), (std::vector<std::int32_t>{b, c}));
  EXPECT_TRUE(MaleLine(db, b).empty());
  EXPECT_TRUE(FemaleLine(db, a).empty());
}

}  // namespace
}  // namespace report
