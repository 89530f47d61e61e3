/*
 * Lays out a person's ancestors, descendants or both as boxes and joining lines, and writes them
 * as SVG or HTML. ChartMaker works through a queue of pending pieces: for each it builds a tree
 * per way, measures it, places it and turns both into one ChartPiece, and a box whose relatives go
 * beyond the piece queues a further one. The marks in drawn_ are shared by the pieces of a chart,
 * so a person met again gets a box but no further relatives.
 */
#include "forms/family_chart.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "forms/markup_text.h"
#include "forms/svg_picture.h"
#include "paf/family_links.h"
#include "paf/name_table.h"

namespace forms {
namespace {

// The layout, in pixels, in the style of the relationship pictures. Text
// widths are estimated from the number of characters, generously.
constexpr int kMargin = 16;
constexpr int kHeadingHeight = 40;
constexpr int kRowStep = 84;
constexpr int kGap = 14;
constexpr int kMinBoxWidth = 96;

constexpr std::string_view kStyle =
    "text{font-family:sans-serif;fill:#1d2733}"
    ".heading{font-size:16px;font-weight:bold}"
    ".name{font-size:13px;font-weight:bold}.detail,.marker{font-size:11px;fill:#46505c}"
    ".person rect{fill:#fff;stroke:#3a4a5c}.person.start rect{fill:#fdeec4;stroke:#8a6a10}"
    ".person.again rect,.person.carried rect{fill:#f5f7fa;stroke-dasharray:4 3}"
    ".line{fill:none;stroke:#3a4a5c;stroke-width:1.5}";

enum class Way { Up, Down };

std::string NameOf(const paf::Database& db, std::int32_t rin) {
  paf::IndividualRecord person;
  paf::readIndividual(db, rin, person);
  return paf::displayName(db, person);
}

// One person of a tree going one way from its root: the people the next
// generation holds for it (parents, or children), unless it is drawn
// elsewhere already.
struct Node {
  std::int32_t rin = 0;
  int depth = 0;
  bool again = false;
  // Indices rather than pointers, because the vector holding the tree grows while it is built.
  std::vector<int> next;  // indices into the tree
  // Set by tree(); span then comes from measure() and centre from place(), which must run in that
  // order.
  int width = 0;          // of its box
  int span = 0;           // of its box and everything it holds
  int centre = 0;
};

class ChartMaker {
 public:
  // Fewer than one generation is drawn as one. RINs count from 1 and index drawn_ directly, hence
  // the extra slot.
  ChartMaker(const paf::Database& db, ChartKind kind, int generations)
      : db_(db),
        kind_(kind),
        generations_(std::max(1, generations)),
        drawn_(static_cast<std::size_t>(paf::usableIndividualCount(db)) + 1, 0) {}

  std::vector<ChartPiece> make(std::int32_t rin) {
    bool up = kind_ != ChartKind::Descendants;
    bool down = kind_ != ChartKind::Ancestors;
    queue_.push_back({rin, up ? generations_ : 0, down ? generations_ : 0, 0, 1});
    next_ = 2;
    while (!queue_.empty()) {
      // Copied before the pop, which destroys the queued entry. First in, first out makes the
      // pieces come out in the order of their numbers, so the output functions can number them by
      // position.
      Pending piece = queue_.front();
      queue_.pop_front();
      pieces_.push_back(makePiece(piece));
    }
    return std::move(pieces_);
  }

 private:
  struct Pending {
    std::int32_t rin;
    int up;    // generations still to draw above it
    int down;  // and below it
    int from;  // the piece it is carried over from, 0 for the first
    int number;
  };

  // The people one generation on from `rin`.
  std::vector<std::int32_t> nextOf(std::int32_t rin, Way way) {
    if (way == Way::Down) return paf::allChildrenOf(db_, rin);
    paf::IndividualRecord person;
    paf::readIndividual(db_, rin, person);
    paf::Parents parents = paf::parentsOf(db_, person);
    std::vector<std::int32_t> both;
    for (std::int32_t p : {parents.father, parents.mother}) {
      if (p != 0) both.push_back(p);
    }
    return both;
  }

  int boxWidth(std::int32_t rin) {
    paf::IndividualRecord person;
    paf::readIndividual(db_, rin, person);
    std::string detail;
    AppendYearSpan(detail, person);
    // The 12 characters beyond the years cover the separator, "RIN " and five digits (3 + 4 + 5),
    // which addBox appends later. kMinBoxWidth also keeps every box wider than zero, which
    // measure() relies on.
    return std::max({kMinBoxWidth,
                     TextWidth(paf::displayName(db_, person).size(), kNameCharWidth) + 20,
                     TextWidth(Utf8Length(detail) + 12, kDetailCharWidth) + 20});
  }

  // The tree of `rin` going `way` for `depth` generations, depth first in
  // the order the boxes stand, marking who it draws in `seen` (with
  // `commit`, in the chart's marks too).
  std::vector<Node> tree(std::int32_t rin, Way way, int depth,
                         std::unordered_set<std::int32_t>& seen, bool commit) {
    std::vector<Node> nodes;
    nodes.push_back({rin, 0, false, {}, boxWidth(rin), 0, 0});
    seen.insert(rin);
    std::vector<int> stack{0};
    while (!stack.empty()) {
      int at = stack.back();
      stack.pop_back();
      // A person drawn elsewhere, or one on the last row, gets no relatives here. A depth of 0
      // therefore yields just the root.
      if (nodes[static_cast<std::size_t>(at)].again ||
          nodes[static_cast<std::size_t>(at)].depth == depth) {
        continue;
      }
      // Nodes are reached by index throughout, since push_back below can move them and would leave
      // a reference dangling.
      std::vector<int> made;
      for (std::int32_t person : nextOf(nodes[static_cast<std::size_t>(at)].rin, way)) {
        // drawn_ covers earlier pieces and committed trees; `seen` catches repeats within a trial,
        // which leaves drawn_ untouched. If cousins married, the ancestors they share are expanded
        // at the first box met, and the second box is marked `again`.
        bool again = drawn_[static_cast<std::size_t>(person)] != 0 || !seen.insert(person).second;
        if (commit && !again) drawn_[static_cast<std::size_t>(person)] = 1;
        nodes.push_back({person,
                         nodes[static_cast<std::size_t>(at)].depth + 1,
                         again,
                         {},
                         boxWidth(person),
                         0,
                         0});
        made.push_back(static_cast<int>(nodes.size()) - 1);
      }
      nodes[static_cast<std::size_t>(at)].next = made;
      // Pushed in reverse so that the leftmost is popped first: the father's whole line is
      // followed before the mother's, and so has first claim on ancestors both share.
      for (auto k = made.rbegin(); k != made.rend(); ++k) stack.push_back(*k);
    }
    return nodes;
  }

  // Spans, bottom up: a box and what it holds, side by side with gaps.
  static int measure(std::vector<Node>& nodes, int at) {
    Node& node = nodes[static_cast<std::size_t>(at)];
    int held = 0;
    // The gap counts only between neighbours: two boxes of 96 hold 96 + 14 + 96 = 206. Zero can
    // stand for "none yet" because no span is zero.
    for (int k : node.next) held += measure(nodes, k) + (held == 0 ? 0 : kGap);
    node.span = std::max(node.width, held);
    return node.span;
  }

  // Places the boxes in [left, left + span): what a box holds side by side
  // under (or over) it, the box centred on them and kept within its own
  // span, so that no two spans of a generation, and no two boxes, overlap.
  static void place(std::vector<Node>& nodes, int at, int left) {
    Node& node = nodes[static_cast<std::size_t>(at)];
    int held = -kGap;
    for (int k : node.next) held += nodes[static_cast<std::size_t>(k)].span + kGap;
    // When the box is wider than what it holds, the row is centred on it: a box of 200 holding one
    // span of 96 starts that span at left + 52.
    int start = left + (node.span - std::max(held, 0)) / 2;
    for (int k : node.next) {
      place(nodes, k, start);
      start += nodes[static_cast<std::size_t>(k)].span + kGap;
    }
    if (node.next.empty()) {
      node.centre = left + node.span / 2;
    } else {
      int first = nodes[static_cast<std::size_t>(node.next.front())].centre;
      int last = nodes[static_cast<std::size_t>(node.next.back())].centre;
      // Centred between the first and last box held, not on the middle of the span: centres 48 and
      // 158 give 103. The clamp keeps the box inside its span, and its bounds are in order because
      // measure() made the span at least as wide as the box.
      node.centre = std::clamp((first + last) / 2, left + node.width / 2,
                               left + node.span - node.width + node.width / 2);
    }
  }

  // The most generations (up to `most`) whose tree is no wider than a page.
  int fittingDepth(std::int32_t rin, Way way, int most) {
    // Each trial builds the tree anew without committing, so drawn_ stays as it was. One
    // generation is accepted without measuring, whatever its width: every piece then gets at least
    // one generation further, and the chain of continued pieces comes to an end.
    for (int depth = most; depth > 1; --depth) {
      std::unordered_set<std::int32_t> seen;
      std::vector<Node> trial = tree(rin, way, depth, seen, false);
      if (measure(trial, 0) <= kChartPageWidth - 2 * kMargin) return depth;
    }
    return std::min(most, 1);
  }

  // Whether the person has anyone one generation on not drawn yet.
  bool goesOn(std::int32_t rin, Way way) {
    // Looks at the marks as they stand, so both trees of the piece must be committed first. People
    // who will come in a piece still queued count as not drawn.
    for (std::int32_t person : nextOf(rin, way)) {
      if (drawn_[static_cast<std::size_t>(person)] == 0) return true;
    }
    return false;
  }

  ChartPiece makePiece(const Pending& pending) {
    // tree() commits just the people it adds, not its root, so without this mark a later piece
    // could draw the person anew.
    drawn_[static_cast<std::size_t>(pending.rin)] = 1;
    int upDepth = pending.up > 0 ? fittingDepth(pending.rin, Way::Up, pending.up) : 0;
    int downDepth = pending.down > 0 ? fittingDepth(pending.rin, Way::Down, pending.down) : 0;
    std::unordered_set<std::int32_t> seen;
    // The upward tree commits first, so someone who is both ancestor and descendant is expanded
    // above and marked `again` below.
    std::vector<Node> upTree = tree(pending.rin, Way::Up, upDepth, seen, true);
    std::vector<Node> downTree = tree(pending.rin, Way::Down, downDepth, seen, true);
    measure(upTree, 0);
    measure(downTree, 0);
    place(upTree, 0, 0);
    place(downTree, 0, 0);
    // The person's box on one column for both trees.
    int centre = std::max(upTree[0].centre, downTree[0].centre);
    // One of the two shifts is 0. With centres at 103 and 48, the downward tree moves right by 55,
    // and a span of 96 there then reaches to 151.
    int upShift = centre - upTree[0].centre;
    int downShift = centre - downTree[0].centre;
    int width = std::max(upTree[0].span + upShift, downTree[0].span + downShift);

    ChartPiece piece;
    piece.title = Title(pending);
    int top = kMargin + kHeadingHeight;
    // Ancestors go above the person's row, so it moves down by their depth: two generations put it
    // at 56 + 2 * 84 = 224.
    int personRow = top + upDepth * kRowStep;
    piece.width = std::max(width + 2 * kMargin, TextWidth(piece.title.size(), 9.6) + 2 * kMargin);
    piece.height = personRow + kChartBoxHeight + downDepth * kRowStep + kMargin;
    addTree(piece, upTree, Way::Up, upDepth, pending, upShift + kMargin, personRow, true);
    addTree(piece, downTree, Way::Down, downDepth, pending, downShift + kMargin, personRow, false);
    return piece;
  }

  std::string Title(const Pending& pending) const {
    std::string what = kind_ == ChartKind::Ancestors     ? "Ancestors of "
                       : kind_ == ChartKind::Descendants ? "Descendants of "
                       : pending.from == 0               ? "Ancestors and descendants of "
                       : pending.up > 0                  ? "Ancestors of "
                                                         : "Descendants of ";
    std::string title = "Chart " + std::to_string(pending.number) + ": " + what +
                        NameOf(db_, pending.rin) + " (" + std::to_string(pending.rin) + ")";
    if (pending.from != 0) title += ", continued from chart " + std::to_string(pending.from);
    return title;
  }

  void addTree(ChartPiece& piece, const std::vector<Node>& nodes, Way way, int depth,
               const Pending& pending, int shift, int personRow, bool withRoot) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const Node& node = nodes[i];
      // The person's own box stands once, with the first tree.
      if (i > 0 || withRoot) addBox(piece, node, way, depth, pending, shift, personRow, i == 0);
      // The downward tree's root gets this far without a box, because its lines still have to
      // start from the person's box.
      if (node.next.empty()) continue;
      addLines(piece, nodes, node, way, shift, personRow);
    }
  }

  void addBox(ChartPiece& piece, const Node& node, Way way, int depth, const Pending& pending,
              int shift, int personRow, bool root) {
    int sign = way == Way::Up ? -1 : 1;
    ChartBox box;
    box.rin = node.rin;
    box.generation = sign * (node.depth + (pending.from == 0 ? 0 : generationsDone(pending, way)));
    box.width = node.width;
    box.x = shift + node.centre - node.width / 2;
    box.y = personRow + sign * node.depth * kRowStep;
    box.name = NameOf(db_, node.rin);
    paf::IndividualRecord person;
    paf::readIndividual(db_, node.rin, person);
    AppendYearSpan(box.detail, person);
    if (!box.detail.empty()) box.detail += " \xC2\xB7 ";
    box.detail += "RIN " + std::to_string(node.rin);
    box.again = node.again;
    box.carriedOver = root && pending.from != 0;
    int left = way == Way::Up ? pending.up - depth : pending.down - depth;
    // A continuation needs a box on the last row, not drawn elsewhere, with generations left and
    // someone new to show. The root never qualifies: either the last row lies beyond it, or depth
    // is 0.
    if (node.depth == depth && !node.again && depth > 0 && left > 0 && goesOn(node.rin, way)) {
      // The number is handed out as the piece is queued, so the marker at this box and the title
      // of the later piece agree.
      box.continuedIn = next_++;
      queue_.push_back({node.rin, way == Way::Up ? left : 0, way == Way::Down ? left : 0,
                        pending.number, box.continuedIn});
    }
    piece.boxes.push_back(std::move(box));
  }

  // The lines from a box to the boxes it holds: down (up) to a bar between
  // the rows, along it, and on to each box.
  static void addLines(ChartPiece& piece, const std::vector<Node>& nodes, const Node& node, Way way,
                       int shift, int personRow) {
    int sign = way == Way::Up ? -1 : 1;
    int x = shift + node.centre;
    int edge = way == Way::Up ? personRow - node.depth * kRowStep
                              : personRow + node.depth * kRowStep + kChartBoxHeight;
    // The bar runs halfway across the free space between two rows, above the box for ancestors and
    // below it for descendants.
    int bar = edge + sign * (kRowStep - kChartBoxHeight) / 2;
    int nextEdge = way == Way::Up ? personRow - (node.depth + 1) * kRowStep + kChartBoxHeight
                                  : personRow + (node.depth + 1) * kRowStep;
    int first = shift + nodes[static_cast<std::size_t>(node.next.front())].centre;
    int last = shift + nodes[static_cast<std::size_t>(node.next.back())].centre;
    // min and max take in x itself, since the clamp in place() can push a wide box past the
    // centres it holds. A box with x at 125 and one person at 100 gets a bar from 100 to 125.
    std::string path = "M" + std::to_string(x) + " " + std::to_string(edge) + " V" +
                       std::to_string(bar) + " M" + std::to_string(std::min(first, x)) + " " +
                       std::to_string(bar) + " H" + std::to_string(std::max(last, x));
    for (int k : node.next) {
      path += " M" + std::to_string(shift + nodes[static_cast<std::size_t>(k)].centre) + " " +
              std::to_string(bar) + " V" + std::to_string(nextEdge);
    }
    piece.lines.push_back(std::move(path));
  }

  // Generations drawn before a carried-over piece's person, for its boxes'
  // generation numbers.
  int generationsDone(const Pending& pending, Way way) const {
    // With 6 generations asked for and 2 left upwards, 4 were done, so the parents in that piece
    // are generation -(1 + 4) = -5.
    return generations_ - (way == Way::Up ? pending.up : pending.down);
  }

  const paf::Database& db_;
  ChartKind kind_;
  int generations_;
  std::vector<std::uint8_t> drawn_;  // by RIN
  std::deque<Pending> queue_;
  std::vector<ChartPiece> pieces_;
  int next_ = 1;
};

// The boxes and lines of a piece, `top` pixels down, its id "chart-N"
// after `idPrefix`.
void AppendPiece(std::string& out, const ChartPiece& piece, int number, int top,
                 std::string_view idPrefix = "") {
  // The id has to match the links FamilyChartSections writes; the prefix lets several charts share
  // a page without clashing ids.
  out += "<g class=\"piece\" id=\"";
  out += idPrefix;
  out += "chart-" + std::to_string(number) + "\">\n";
  out += "<text class=\"heading\" x=\"" + std::to_string(kMargin) + "\" y=\"" +
         std::to_string(top + kMargin + 20) + "\">";
  AppendMarkupText(out, piece.title);
  out += "</text>\n";
  for (const std::string& line : piece.lines) {
    // Lines are laid out from the piece's own top.
    out += "<path class=\"line\" transform=\"translate(0 " + std::to_string(top) + ")\" d=\"" +
           line + "\"/>\n";
  }
  for (const ChartBox& box : piece.boxes) {
    std::string kind = box.carriedOver       ? "person carried"
                       : box.again           ? "person again"
                       : box.generation == 0 ? "person start"
                                             : "person";
    int y = top + box.y;
    int centre = box.x + box.width / 2;
    out += "<g class=\"" + kind + "\" data-rin=\"" + std::to_string(box.rin) + "\"><rect x=\"" +
           std::to_string(box.x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
           std::to_string(box.width) + "\" height=\"" + std::to_string(kChartBoxHeight) +
           "\" rx=\"5\"/>\n";
    AppendSvgText(out, "name", centre, y + 17, box.name);
    // The detail holds digits, blanks, '-', the middle dot and "RIN": no escapes.
    out += "<text class=\"detail\" x=\"" + std::to_string(centre) + "\" y=\"" +
           std::to_string(y + 33) + "\" text-anchor=\"middle\">" + box.detail + "</text></g>\n";
    if (box.continuedIn != 0) {
      // The marker stands on the side where the chart goes on: above the box for ancestors, below
      // it for descendants.
      int markerY = box.generation < 0 ? y - 8 : y + kChartBoxHeight + 15;
      AppendSvgText(out, "marker", centre, markerY,
                    "continued in chart " + std::to_string(box.continuedIn));
    }
  }
  out += "</g>\n";
}

}  // namespace

// `rin` must lie between 1 and usableIndividualCount(db), as it indexes the marks without a check.
// The result holds at least one piece, so callers may use front().
std::vector<ChartPiece> LayOutFamilyChart(const paf::Database& db, std::int32_t rin, ChartKind kind,
                                          int generations) {
  return ChartMaker(db, kind, generations).make(rin);
}

std::string FamilyChartSvg(const paf::Database& db, std::int32_t rin, ChartKind kind,
                           int generations) {
  std::vector<ChartPiece> pieces = LayOutFamilyChart(db, rin, kind, generations);
  int width = 0;
  int height = 0;
  for (const ChartPiece& piece : pieces) {
    width = std::max(width, piece.width);
    height += piece.height;
  }
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  AppendSvgStart(out, width, height, pieces.front().title, kStyle);
  int top = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    AppendPiece(out, pieces[i], static_cast<int>(i) + 1, top);
    top += pieces[i].height;
  }
  out += "</svg>\n";
  return out;
}

std::string FamilyChartSections(const paf::Database& db, std::int32_t rin, ChartKind kind,
                                int generations, std::string_view idPrefix) {
  std::vector<ChartPiece> pieces = LayOutFamilyChart(db, rin, kind, generations);
  std::string out;
  if (pieces.size() > 1) {
    out += "<nav class=\"charts\">\n";
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      out += "<a href=\"#";
      out += idPrefix;
      out += "chart-" + std::to_string(i + 1) + "\">";
      AppendMarkupText(out, pieces[i].title);
      out += "</a>\n";
    }
    out += "</nav>\n";
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    out += "<section class=\"chart\">\n";
    // Each piece is a picture of its own here, drawn at top 0 in its own size. No style rules are
    // passed, because FamilyChartStyle supplies them once for the page.
    AppendSvgStart(out, pieces[i].width, pieces[i].height, pieces[i].title, "");
    AppendPiece(out, pieces[i], static_cast<int>(i) + 1, 0, idPrefix);
    out += "</svg>\n</section>\n";
  }
  return out;
}

std::string_view FamilyChartStyle() {
  // Static, so that the returned view stays valid after the call.
  static const std::string style =
      "section.chart svg{display:block;max-width:100%;height:auto}"
      "section.chart{break-inside:avoid;page-break-inside:avoid;margin:0 0 1rem}"
      "nav.charts a{display:block}@media print{nav.charts{display:none}}" +
      std::string(kStyle);
  return style;
}

std::string FamilyChartPage(const paf::Database& db, std::int32_t rin, ChartKind kind,
                            int generations, std::string_view program) {
  // Laid out here for the title alone; FamilyChartSections repeats the layout from the same
  // arguments.
  std::vector<ChartPiece> pieces = LayOutFamilyChart(db, rin, kind, generations);
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  AppendMarkupText(out, pieces.front().title);
  out +=
      "</title>\n<style>body{margin:0 auto;max-width:max-content;padding:0 .5rem;"
      "font-family:system-ui,sans-serif}footer{font-size:.9rem;opacity:.7;margin:.5rem 0 1rem}";
  out += FamilyChartStyle();
  out += "</style>\n</head>\n<body>\n<main>\n";
  out += FamilyChartSections(db, rin, kind, generations, "");
  out += "</main>\n<footer>Drawn by ";
  AppendMarkupText(out, program);
  out += "</footer>\n</body>\n</html>\n";
  return out;
}

}  // namespace forms
