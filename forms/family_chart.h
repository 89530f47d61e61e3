#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "paf/database.h"

namespace forms {

// Which relatives a family chart of one person draws.
enum class ChartKind {
  Ancestors,    // the pedigree: parents, grandparents, ... above the person
  Descendants,  // children, grandchildren, ... below the person
  Hourglass,    // both, the person in the middle
};

// One box of a chart, laid out: its person, where it stands (the box's
// top left corner and width, in pixels), and how.
struct ChartBox {
  std::int32_t rin = 0;
  int generation = 0;  // from the chart's person: -1 a parent, 1 a child
  int x = 0;
  int y = 0;
  int width = 0;
  std::string name;    // code page 437
  std::string detail;  // "1851-1921 · RIN 39", UTF-8
  // The person is drawn on an earlier box already (someone reached twice,
  // through cousins who married): this box only points there.
  bool again = false;
  // The piece's own person, drawn on an earlier piece: the piece goes on
  // from there.
  bool carriedOver = false;
  // The person's further generations are drawn on piece `continuedIn`
  // (0: they are not, or there are none).
  int continuedIn = 0;
};

// A line joining a box to its parents' or children's boxes, as SVG path data.
struct ChartPiece {
  std::string title;  // code page 437
  int width = 0;
  int height = 0;
  std::vector<ChartBox> boxes;
  std::vector<std::string> lines;
};

inline constexpr int kChartBoxHeight = 40;
// The widest piece a page holds before it is split: generations that would
// make it wider go on pieces of their own, one for each person where the
// piece stops.
inline constexpr int kChartPageWidth = 1040;

// The chart of `rin` (a usable RIN) over `generations` generations up,
// down or both, cut into pieces no wider than kChartPageWidth where it can
// be (a single generation wider than that stays whole). Everyone is drawn
// in one box (`again` boxes aside); no two boxes overlap.
std::vector<ChartPiece> LayOutFamilyChart(const paf::Database& db, std::int32_t rin, ChartKind kind,
                                          int generations);

// The chart as one SVG document in UTF-8, the pieces one under another.
std::string FamilyChartSvg(const paf::Database& db, std::int32_t rin, ChartKind kind,
                           int generations);

// The chart as sections of an HTML page, each piece its own picture (as
// FamilyChartPage holds them), for a page of another kind: its pieces'
// ids start with `idPrefix` ("r1-" makes "r1-chart-2"). The page's style
// must hold FamilyChartStyle().
std::string FamilyChartSections(const paf::Database& db, std::int32_t rin, ChartKind kind,
                                int generations, std::string_view idPrefix);
std::string_view FamilyChartStyle();

// The chart as a self-contained HTML5 page in UTF-8 (no script, nothing
// loaded): each piece its own picture, scaled to the page's width, never
// split across printed pages; `program` in the footer.
std::string FamilyChartPage(const paf::Database& db, std::int32_t rin, ChartKind kind,
                            int generations, std::string_view program);

}  // namespace forms
