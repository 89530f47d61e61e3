#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "paf/database.h"
#include "relate/relationship_finder.h"

namespace relate {

// One way two people are related, as one panel of the chart: the common
// ancestors at the top, under them the line of descent to `first` on the
// left and the one to `second` on the right, and the relationship of
// `second` to `first` in words at the foot. `note`, when not empty, is a
// line above those words (how a marriage links the pair to the chart's
// two people); code page 437 text like the names.
struct ChartPanel {
  std::int32_t first = 0;
  std::int32_t second = 0;
  Relationship relationship;
  std::string note;
  // A way through marriages: each spouse drawn married to someone drawn
  // before (an end of the line, or a spouse before it), and the way's own
  // title ("Step-parents - stm") and sentence at the foot ("Emily CALLOWAY
  // is the stepmother of Ann HARTWELL.") in place of the blood
  // relationship's; code page 437 text.
  struct Marriage {
    std::int32_t spouse = 0;
    std::int32_t spouseOf = 0;
  };
  std::vector<Marriage> marriages;
  std::string title;
  std::string words;
};

// The chart of how `second` is related to `first` as a standalone SVG
// document in UTF-8: a heading naming the two, then the panels one under
// the other, each person a box sized to its name, years and RIN. With no
// panels the chart holds the two people and `whenNone` instead. `summary`,
// when not empty, is a line under the heading (what the ways add up to).
std::string RelationshipChartSvg(const paf::Database& db, std::int32_t first, std::int32_t second,
                                 const std::vector<ChartPanel>& panels, std::string_view whenNone,
                                 std::string_view summary = "");

// The same chart as a small self-contained HTML5 page in UTF-8: the
// picture inline (no external resources, no script), the heading as the
// page's title, `program` ("kinfolio 0.1.0") in its footer.
std::string RelationshipChartPage(const paf::Database& db, std::int32_t first, std::int32_t second,
                                  const std::vector<ChartPanel>& panels, std::string_view whenNone,
                                  std::string_view program, std::string_view summary = "");

}  // namespace relate
