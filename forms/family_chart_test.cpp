/*
 * Checks the family chart layout and its HTML sections against randomly built pedigrees. The
 * layout test works out who must appear by walking the pedigree's own parent links, then compares
 * that set with the boxes laid out from a database of the same family, so the expectation owes
 * nothing to the layout code. It also follows the references from one piece to the next and checks
 * the boxes' positions. The sections test renders one chart under two id prefixes and expects the
 * results to differ in nothing else.
 */
#include "forms/family_chart.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "testing/pedigree_links.h"
#include "testing/random_pedigree.h"

namespace forms {
namespace {

using testing_support::PedigreeLinks;

// Everyone within `generations` of `rin` going up (parents) or down
// (children), by a walk over the links as the family was built.
std::set<std::int32_t> within(const PedigreeLinks& links, std::int32_t rin, int generations,
                              bool up) {
  std::set<std::int32_t> found{rin};
  std::vector<std::int32_t> generation{rin};
  for (int g = 0; g < generations; ++g) {
    std::vector<std::int32_t> next;
    for (std::int32_t at : generation) {
      // Index 0 stands for nobody: the vectors are indexed by RIN, which starts at 1.
      for (std::size_t p = 1; p < links.sex.size(); ++p) {
        // True when `at` is a parent of `p`, so the walk down takes it; `child` is the reverse and
        // serves the walk up.
        bool parent =
            links.father[p] == static_cast<int>(at) || links.mother[p] == static_cast<int>(at);
        bool child = static_cast<int>(p) == links.father[static_cast<std::size_t>(at)] ||
                     static_cast<int>(p) == links.mother[static_cast<std::size_t>(at)];
        // Someone reached by two paths is expanded only the first time. The walk goes generation
        // by generation, so that is also the nearest one, and the limit cuts nobody off.
        if ((up ? child : parent) && found.insert(static_cast<std::int32_t>(p)).second) {
          next.push_back(static_cast<std::int32_t>(p));
        }
      }
    }
    generation = std::move(next);
  }
  return found;
}

// Strict comparisons let boxes touch: one at x 0 with width 100 and one at x 100 in the same row
// do not overlap.
bool overlap(const ChartBox& a, const ChartBox& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + kChartBoxHeight &&
         b.y < a.y + kChartBoxHeight;
}

TEST(FamilyChart, EveryoneOnceNoBoxesOverlapAndPiecesFitAPage) {
  struct Kind {
    ChartKind kind;
    bool up;
    bool down;
  };
  const std::vector<Kind> kinds = {{ChartKind::Ancestors, true, false},
                                   {ChartKind::Descendants, false, true},
                                   {ChartKind::Hourglass, true, true}};
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    testing_support::FamilyBuilder family = testing_support::randomPedigree(seed, 300);
    PedigreeLinks links = testing_support::pedigreeLinks(family.data());
    paf::Database db = family.database("");
    const int people = static_cast<int>(links.sex.size()) - 1;
    for (const Kind& kind : kinds) {
      for (int generations : {1, 3, 6}) {
        for (std::int32_t rin = 1; rin <= people; rin += 37) {
          SCOPED_TRACE(testing::Message()
                       << "seed " << seed << " kind " << static_cast<int>(kind.kind)
                       << " generations " << generations << " rin " << rin);
          std::vector<ChartPiece> pieces = LayOutFamilyChart(db, rin, kind.kind, generations);
          std::set<std::int32_t> expected;
          if (kind.up) expected.merge(within(links, rin, generations, true));
          // The person is in both walks of an hourglass; the set keeps one entry.
          if (kind.down) {
            std::set<std::int32_t> down = within(links, rin, generations, false);
            expected.insert(down.begin(), down.end());
          }
          std::map<std::int32_t, int> drawn;
          std::map<int, std::int32_t> continued;  // piece number -> who goes on there
          for (std::size_t p = 0; p < pieces.size(); ++p) {
            const ChartPiece& piece = pieces[p];
            for (std::size_t i = 0; i < piece.boxes.size(); ++i) {
              const ChartBox& box = piece.boxes[i];
              // Repeats that only point elsewhere or reopen a person on a later piece are left
              // out, so each count must come to exactly 1.
              if (!box.again && !box.carriedOver) ++drawn[box.rin];
              if (box.continuedIn != 0) continued[box.continuedIn] = box.rin;
              EXPECT_GE(box.x, 0);
              EXPECT_LE(box.x + box.width, piece.width);
              for (std::size_t k = i + 1; k < piece.boxes.size(); ++k) {
                EXPECT_FALSE(overlap(box, piece.boxes[k]))
                    << box.rin << " and " << piece.boxes[k].rin << " in piece " << p + 1;
              }
            }
            if (p > 0) {
              // A later piece goes on from a person where an earlier one stopped.
              ASSERT_FALSE(piece.boxes.empty());
              EXPECT_TRUE(piece.boxes.front().carriedOver);
              // Piece numbers start at 1, so index 1 is piece 2. If no box read so far named this
              // piece, the lookup gives 0, which matches no real RIN.
              EXPECT_EQ(continued[static_cast<int>(p) + 1], piece.boxes.front().rin);
            }
          }
          std::set<std::int32_t> once;
          for (auto [person, times] : drawn) {
            EXPECT_EQ(times, 1) << person;
            once.insert(person);
          }
          // Catches both people left out and people drawn beyond the requested generations.
          EXPECT_EQ(once, expected);
          for (const ChartPiece& piece : pieces) {
            // Only a piece of one generation each way may be wider than a page.
            int rows = 0;
            std::set<int> ys;
            for (const ChartBox& box : piece.boxes) ys.insert(box.y);
            rows = static_cast<int>(ys.size());
            // Distinct y values count the generations: one step makes 2 rows, or 3 in an
            // hourglass, and such a piece cannot be split further.
            if (rows > (kind.up && kind.down ? 3 : 2)) {
              EXPECT_LE(piece.width, kChartPageWidth) << piece.title;
            }
          }
        }
      }
    }
  }
}

TEST(FamilyChart, SectionsForAnotherPageCarryTheirOwnIds) {
  testing_support::FamilyBuilder family = testing_support::randomPedigree(2, 200);
  paf::Database db = family.database("");
  std::string first = FamilyChartSections(db, 1, ChartKind::Hourglass, 6, "r1-");
  std::string second = FamilyChartSections(db, 1, ChartKind::Hourglass, 6, "r2-");
  ASSERT_NE(first.find("id=\"r1-chart-1\""), std::string::npos);
  EXPECT_EQ(first.find("id=\"chart-"), std::string::npos);
  EXPECT_EQ(first.find("r2-"), std::string::npos);
  // The same pictures but for their ids, and their links lead to them.
  std::string renamed = second;
  // The replacement has the same length and holds no "r2-", so searching again from the same place
  // moves on and ends.
  for (std::size_t at = 0; (at = renamed.find("r2-", at)) != std::string::npos;) {
    renamed.replace(at, 3, "r1-");
  }
  EXPECT_EQ(renamed, first);
  if (first.find("<nav") != std::string::npos) {
    EXPECT_NE(first.find("href=\"#r1-chart-2\""), std::string::npos);
    EXPECT_NE(first.find("id=\"r1-chart-2\""), std::string::npos);
  }
  EXPECT_NE(FamilyChartStyle().find("section.chart"), std::string::npos);
}

}  // namespace
}  // namespace forms
