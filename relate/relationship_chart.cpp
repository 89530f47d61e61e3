#include "relate/relationship_chart.h"

#include <algorithm>

#include "forms/markup_text.h"
#include "forms/svg_picture.h"
#include "paf/name_table.h"
#include "report/relationship_words.h"

namespace relate {
namespace {

// The layout, in pixels. Widths of text are estimated from its length in
// characters at the font sizes of kStyle, generously, so that no text
// leaves its box in the fonts a browser may pick.
constexpr int kMargin = 16;
constexpr int kPanelPadding = 14;
constexpr int kPanelGap = 16;
constexpr int kHeadingHeight = 36;
constexpr int kSummaryHeight = 24;  // the line under the heading
constexpr int kTitleHeight = 30;
constexpr int kBoxHeight = 40;
constexpr int kRowStep = 66;
constexpr int kColumnGap = 40;
constexpr int kCoupleGap = 28;
constexpr int kFootHeight = 52;
constexpr int kMinBoxWidth = 96;
constexpr double kTextCharWidth = 7.6;  // 13px

constexpr std::string_view kStyle =
    "text{font-family:sans-serif;fill:#1d2733}"
    ".heading{font-size:16px;font-weight:bold}.summary{font-size:13px}.title{font-size:13px;font-"
    "weight:bold}"
    ".name{font-size:13px;font-weight:bold}.detail{font-size:11px;fill:#46505c}"
    ".words,.note{font-size:13px}.note{font-style:italic}"
    ".panel{fill:#f5f7fa;stroke:#c5ccd6}.person rect{fill:#fff;stroke:#3a4a5c}"
    ".person.end rect{fill:#fdeec4;stroke:#8a6a10}"
    ".line{fill:none;stroke:#3a4a5c;stroke-width:1.5}.marriage{stroke-dasharray:5 3}";

// One box: who, and the texts in it, already measured.
struct Box {
  std::int32_t rin = 0;
  std::string name;    // code page 437
  std::string detail;  // "1851-1921 · RIN 39", UTF-8 without markup characters
  int width = kMinBoxWidth;
  bool end = false;      // one of the two people the panel relates
  bool married = false;  // drawn married to the box before it, not descended
};

Box PersonBox(const paf::Database& db, std::int32_t rin, bool end) {
  Box box;
  box.rin = rin;
  box.end = end;
  paf::IndividualRecord person;
  paf::readIndividual(db, rin, person);
  box.name = paf::displayName(db, person);
  forms::AppendYearSpan(box.detail, person);
  if (!box.detail.empty()) box.detail += " \xC2\xB7 ";
  box.detail += "RIN " + std::to_string(rin);
  box.width =
      std::max({kMinBoxWidth, forms::TextWidth(box.name.size(), forms::kNameCharWidth) + 20,
                forms::TextWidth(forms::Utf8Length(box.detail), forms::kDetailCharWidth) + 20});
  return box;
}

// A box for a marriage that names neither spouse.
Box UnnamedCouple(std::int32_t marriage) {
  Box box;
  box.name = "Marriage " + std::to_string(marriage);
  box.detail = "no spouse named";
  box.width = std::max(kMinBoxWidth, forms::TextWidth(box.name.size(), forms::kNameCharWidth) + 20);
  return box;
}

std::string PersonName(const paf::Database& db, std::int32_t rin) {
  paf::IndividualRecord person;
  paf::readIndividual(db, rin, person);
  return paf::displayName(db, person);
}

// The sex the words of `rin` follow.
char PersonSex(const paf::Database& db, std::int32_t rin) {
  paf::IndividualRecord person;
  paf::readIndividual(db, rin, person);
  return report::WordedSex(db, paf::personNames(person), person.sex);
}

// A panel laid out: the rows of boxes, and the texts around them.
struct PanelLayout {
  std::string title;
  std::string note;
  std::string words;  // code page 437
  std::vector<Box> ancestors;
  std::vector<Box> left;   // from the ancestors' child down to `first`
  std::vector<Box> right;  // from the ancestors' child down to `second`
  int rows = 0;            // rows of descent under the ancestors
  int width = 0;           // inside the padding
  int height = 0;
};

int ColumnWidth(const std::vector<Box>& column) {
  int width = 0;
  for (const Box& box : column) width = std::max(width, box.width);
  return width;
}

int RowWidth(const std::vector<Box>& row) {
  int width = 0;
  for (const Box& box : row) width += box.width;
  return width + kCoupleGap * (static_cast<int>(row.size()) - 1);
}

std::string PanelSentence(const paf::Database& db, const ChartPanel& panel) {
  if (!panel.words.empty()) return panel.words;
  std::string title =
      report::RelationshipWords(panel.relationship.code, PersonSex(db, panel.second));
  if (title.empty()) title = RelationshipTitle(panel.relationship);
  return PersonName(db, panel.second) + " is the " + title + " of " + PersonName(db, panel.first) +
         ".";
}

// `asked` are the two people the chart relates, whose boxes stand out.
PanelLayout LayOut(const paf::Database& db, const ChartPanel& panel, int number, int count,
                   std::pair<std::int32_t, std::int32_t> asked) {
  const Relationship& r = panel.relationship;
  PanelLayout layout;
  layout.title = panel.title.empty() ? RelationshipTitle(r) : panel.title;
  if (count > 1) {
    layout.title = std::to_string(number) + " of " + std::to_string(count) + ": " + layout.title;
  }
  layout.note = panel.note;
  layout.words = PanelSentence(db, panel);
  auto isEnd = [&](std::int32_t rin) { return rin == asked.first || rin == asked.second; };
  for (std::int32_t rin : r.ancestors) layout.ancestors.push_back(PersonBox(db, rin, isEnd(rin)));
  if (layout.ancestors.empty()) layout.ancestors.push_back(UnnamedCouple(r.marriage));
  for (auto rin = r.upPath.rbegin(); rin != r.upPath.rend(); ++rin) {
    layout.left.push_back(PersonBox(db, *rin, isEnd(*rin)));
  }
  for (std::int32_t rin : r.downPath) layout.right.push_back(PersonBox(db, rin, isEnd(rin)));
  // A spouse goes beside the person married among the ancestors, else
  // under that person's box in the line of descent.
  for (const ChartPanel::Marriage& marriage : panel.marriages) {
    Box spouse = PersonBox(db, marriage.spouse, isEnd(marriage.spouse));
    spouse.married = true;
    auto married = [&](const Box& box) { return box.rin == marriage.spouseOf; };
    for (std::vector<Box>* row : {&layout.ancestors, &layout.left, &layout.right}) {
      auto at = std::find_if(row->begin(), row->end(), married);
      if (at == row->end()) continue;
      row->insert(at + 1, std::move(spouse));
      break;
    }
  }
  // One line of descent only: it goes under the ancestors, in the middle.
  if (layout.left.empty()) std::swap(layout.left, layout.right);
  layout.rows = static_cast<int>(std::max(layout.left.size(), layout.right.size()));
  int columns = ColumnWidth(layout.left);
  if (!layout.right.empty()) columns += kColumnGap + ColumnWidth(layout.right);
  layout.width = std::max({columns, RowWidth(layout.ancestors),
                           forms::TextWidth(layout.title.size(), forms::kNameCharWidth),
                           forms::TextWidth(layout.note.size(), kTextCharWidth),
                           forms::TextWidth(layout.words.size(), kTextCharWidth)});
  layout.height = kTitleHeight + kBoxHeight + layout.rows * kRowStep + kFootHeight;
  return layout;
}

// The box centred on x with its top at y.
void AppendBox(std::string& out, const Box& box, int centre, int top) {
  out += box.end ? "<g class=\"person end\"" : "<g class=\"person\"";
  out += "><rect x=\"";
  out += std::to_string(centre - box.width / 2);
  out += "\" y=\"";
  out += std::to_string(top);
  out += "\" width=\"";
  out += std::to_string(box.width);
  out += "\" height=\"";
  out += std::to_string(kBoxHeight);
  out += "\" rx=\"5\"/>\n";
  forms::AppendSvgText(out, "name", centre, top + 17, box.name);
  // The detail holds digits, blanks, '-' and the middle dot: no escapes.
  out += "<text class=\"detail\" x=\"" + std::to_string(centre) + "\" y=\"" +
         std::to_string(top + 33) + "\" text-anchor=\"middle\">" + box.detail + "</text></g>\n";
}

// A line of descent, or the dashed line of a marriage to someone not of
// the line.
void AppendLine(std::string& out, const std::string& path, bool marriage = false) {
  out += marriage ? "<path class=\"line marriage\" d=\"" : "<path class=\"line\" d=\"";
  out += path + "\"/>\n";
}

std::string Point(std::string_view command, int x, int y) {
  return std::string(command) + std::to_string(x) + " " + std::to_string(y);
}

// A column of boxes under the ancestors, joined top to bottom.
void AppendColumn(std::string& out, const std::vector<Box>& column, int centre, int firstTop) {
  for (size_t i = 0; i < column.size(); ++i) {
    int top = firstTop + static_cast<int>(i) * kRowStep;
    if (i > 0) {
      AppendLine(out, Point("M", centre, top - kRowStep + kBoxHeight) + " V" + std::to_string(top),
                 column[i].married);
    }
    AppendBox(out, column[i], centre, top);
  }
}

void AppendPanel(std::string& out, const PanelLayout& layout, int left, int top, int width) {
  out += "<g class=\"way\">\n<rect class=\"panel\" x=\"" + std::to_string(left) + "\" y=\"" +
         std::to_string(top) + "\" width=\"" + std::to_string(width + 2 * kPanelPadding) +
         "\" height=\"" + std::to_string(layout.height + 2 * kPanelPadding) + "\" rx=\"8\"/>\n";
  int x0 = left + kPanelPadding;
  int y = top + kPanelPadding;
  int middle = x0 + width / 2;
  forms::AppendSvgText(out, "title", x0, y + 16, layout.title, "start");

  // The common ancestors side by side, a couple joined by a line.
  int ancestorsTop = y + kTitleHeight;
  int boxLeft = middle - RowWidth(layout.ancestors) / 2;
  std::vector<int> centres;
  for (const Box& box : layout.ancestors) {
    centres.push_back(boxLeft + box.width / 2);
    AppendBox(out, box, centres.back(), ancestorsTop);
    boxLeft += box.width + kCoupleGap;
  }
  int dropX = centres.front();
  int dropY = ancestorsTop + kBoxHeight;
  // Spouses beside the one common ancestor: each joined to the box before
  // it by a marriage line, and the line of descent from the ancestor alone.
  bool spousesBeside = layout.ancestors.size() >= 2 && layout.ancestors[1].married;
  for (size_t i = 1; spousesBeside && i < layout.ancestors.size(); ++i) {
    int joinLeft = centres[i - 1] + layout.ancestors[i - 1].width / 2;
    int joinRight = centres[i] - layout.ancestors[i].width / 2;
    AppendLine(out, Point("M", joinLeft, dropY - kBoxHeight / 2) + " H" + std::to_string(joinRight),
               true);
  }
  if (!spousesBeside && centres.size() == 2) {
    int joinLeft = centres[0] + layout.ancestors[0].width / 2;
    int joinRight = centres[1] - layout.ancestors[1].width / 2;
    dropX = (joinLeft + joinRight) / 2;
    dropY = ancestorsTop + kBoxHeight / 2;
    AppendLine(out, Point("M", joinLeft, dropY) + " H" + std::to_string(joinRight));
  }

  // The lines of descent, from a bar under the ancestors.
  int firstTop = ancestorsTop + kRowStep;
  int barY = firstTop - 12;
  int leftWidth = ColumnWidth(layout.left);
  int columns = leftWidth;
  if (!layout.right.empty()) columns += kColumnGap + ColumnWidth(layout.right);
  int columnsLeft = middle - columns / 2;
  int leftCentre = layout.right.empty() ? middle : columnsLeft + leftWidth / 2;
  int rightCentre = columnsLeft + leftWidth + kColumnGap + ColumnWidth(layout.right) / 2;
  if (layout.rows > 0) {
    std::string drop = Point("M", dropX, dropY) + " V" + std::to_string(barY);
    if (layout.right.empty()) {
      drop += " H" + std::to_string(leftCentre) + " V" + std::to_string(firstTop);
    } else {
      drop += Point(" M", leftCentre, firstTop) + " V" + std::to_string(barY) + " H" +
              std::to_string(rightCentre) + " V" + std::to_string(firstTop);
    }
    AppendLine(out, drop);
  }
  AppendColumn(out, layout.left, leftCentre, firstTop);
  AppendColumn(out, layout.right, rightCentre, firstTop);

  int footTop = ancestorsTop + kBoxHeight + layout.rows * kRowStep;
  if (!layout.note.empty()) forms::AppendSvgText(out, "note", middle, footTop + 22, layout.note);
  forms::AppendSvgText(out, "words", middle, footTop + 42, layout.words);
  out += "</g>\n";
}

std::string Heading(const paf::Database& db, std::int32_t first, std::int32_t second) {
  return "How " + PersonName(db, second) + " (" + std::to_string(second) + ") is related to " +
         PersonName(db, first) + " (" + std::to_string(first) + ")";
}

// The panels laid out, or the two people alone and `whenNone`.
std::vector<PanelLayout> LayOutAll(const paf::Database& db, std::int32_t first, std::int32_t second,
                                   const std::vector<ChartPanel>& panels,
                                   std::string_view whenNone) {
  std::vector<PanelLayout> layouts;
  int count = static_cast<int>(panels.size());
  for (int i = 0; i < count; ++i)
    layouts.push_back(LayOut(db, panels[i], i + 1, count, {first, second}));
  if (layouts.empty()) {
    // The two people, and why nothing joins them.
    PanelLayout alone;
    alone.ancestors = {PersonBox(db, first, true), PersonBox(db, second, true)};
    alone.words = std::string(whenNone);
    alone.width =
        std::max(RowWidth(alone.ancestors), forms::TextWidth(whenNone.size(), kTextCharWidth));
    alone.height = kTitleHeight + kBoxHeight + kFootHeight;
    layouts.push_back(std::move(alone));
  }
  return layouts;
}

// The width inside the panels: the widest panel's, or the heading's and the
// summary's.
int InnerWidth(const std::vector<PanelLayout>& layouts, const std::string& heading,
               std::string_view summary) {
  int inner = heading.empty() ? 0 : forms::TextWidth(heading.size(), 9.6) - 2 * kPanelPadding;
  if (!heading.empty()) {
    inner = std::max(inner, forms::TextWidth(summary.size(), kTextCharWidth) - 2 * kPanelPadding);
  }
  for (const PanelLayout& layout : layouts) inner = std::max(inner, layout.width);
  return inner;
}

// An SVG document of `layouts` one under the other, under `heading` and
// the line `summary` when they are not empty; with `style`, the style
// inside it.
std::string Svg(const std::vector<PanelLayout>& layouts, const std::string& heading,
                std::string_view summary, const std::string& title, int inner, bool style) {
  int width = inner + 2 * kPanelPadding + 2 * kMargin;
  int headingHeight = heading.empty() ? 0 : kHeadingHeight + (summary.empty() ? 0 : kSummaryHeight);
  int height = kMargin + headingHeight;
  for (const PanelLayout& layout : layouts) height += layout.height + 2 * kPanelPadding + kPanelGap;
  height += kMargin - kPanelGap;

  std::string out;
  forms::AppendSvgStart(out, width, height, title, style ? kStyle : std::string_view());
  if (!heading.empty())
    forms::AppendSvgText(out, "heading", kMargin, kMargin + 20, heading, "start");
  if (!heading.empty() && !summary.empty()) {
    forms::AppendSvgText(out, "summary", kMargin, kMargin + 20 + kSummaryHeight, summary, "start");
  }
  int top = kMargin + headingHeight;
  for (const PanelLayout& layout : layouts) {
    AppendPanel(out, layout, kMargin, top, inner);
    top += layout.height + 2 * kPanelPadding + kPanelGap;
  }
  out += "</svg>\n";
  return out;
}

}  // namespace

std::string RelationshipChartSvg(const paf::Database& db, std::int32_t first, std::int32_t second,
                                 const std::vector<ChartPanel>& panels, std::string_view whenNone,
                                 std::string_view summary) {
  std::string heading = Heading(db, first, second);
  std::vector<PanelLayout> layouts = LayOutAll(db, first, second, panels, whenNone);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
         Svg(layouts, heading, summary, heading, InnerWidth(layouts, heading, summary), true);
}

std::string RelationshipChartPage(const paf::Database& db, std::int32_t first, std::int32_t second,
                                  const std::vector<ChartPanel>& panels, std::string_view whenNone,
                                  std::string_view program, std::string_view summary) {
  std::string heading = Heading(db, first, second);
  std::vector<PanelLayout> layouts = LayOutAll(db, first, second, panels, whenNone);
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  forms::AppendMarkupText(out, heading);
  out +=
      "</title>\n<style>body{margin:0 auto;max-width:max-content;padding:0 .5rem;"
      "font-family:system-ui,sans-serif}svg{max-width:100%;height:auto}"
      "h1{font-size:1.1rem;margin:1rem 0 .5rem}figure{margin:0 0 .5rem;break-inside:avoid;"
      "page-break-inside:avoid}nav ol{margin:.2rem 0 1rem;padding-left:1.5rem}"
      "footer{font-size:.9rem;opacity:.7;margin:.5rem 0 1rem}";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n<main>\n<h1>";
  forms::AppendMarkupText(out, heading);
  out += "</h1>\n";
  if (!summary.empty()) {
    out += "<p class=\"summary\">";
    forms::AppendMarkupText(out, summary);
    out += "</p>\n";
  }
  // Several ways open with their list, each a link to its picture; each
  // picture is one figure that print keeps on one page.
  if (layouts.size() > 1) {
    out += "<nav class=\"ways\">\n<ol>\n";
    for (std::size_t i = 0; i < layouts.size(); ++i) {
      out += "<li><a href=\"#way-" + std::to_string(i + 1) + "\">";
      forms::AppendMarkupText(out, layouts[i].title);
      out += "</a></li>\n";
    }
    out += "</ol>\n</nav>\n";
  }
  int inner = InnerWidth(layouts, "", "");
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    out += "<figure id=\"way-" + std::to_string(i + 1) + "\">\n";
    std::string title = layouts[i].title.empty() ? heading : layouts[i].title;
    out += Svg({layouts[i]}, "", "", title, inner, false);
    out += "</figure>\n";
  }
  out += "</main>\n<footer>Drawn by ";
  forms::AppendMarkupText(out, program);
  out += "</footer>\n</body>\n</html>\n";
  return out;
}

}  // namespace relate
