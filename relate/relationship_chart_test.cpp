#include "relate/relationship_chart.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "testing/family_builder.h"
#include "testing/report_harness.h"

namespace relate {
namespace {

using testing_support::FamilyBuilder;
using testing_support::MarkupDecoded;

// A family with every shape a chart takes: full and half siblings, a
// nephew, a grandchild, double first cousins (two brothers married to two
// sisters), and a stranger.
struct ChartFamily {
  FamilyBuilder f{"Reed"};
  int abel = f.man("Abel", "1800", "1870");
  int ruth = f.woman("Ruth", "1805");
  int john = f.man("John", "1830");
  int paul = f.man("Paul", "1832");
  int mary = f.woman("Mary");
  int lucy = f.woman("Lucy", "1850");
  int jane = f.woman("Jane");
  int tom = f.man("Tom", "1860");
  int gus = f.man("Gus");
  int gwen = f.woman("Gwen");
  int ada = f.woman("Ada");
  int eve = f.woman("Eve");
  int ian = f.man("Ian");
  int jo = f.woman("Jo");
  int ned = f.man("Ned");
  paf::Database db;

  ChartFamily() {
    f.marry(abel, ruth, {john, paul});
    f.marry(abel, mary, {lucy});
    f.marry(john, jane, {tom});
    f.marry(gus, gwen, {ada, eve});
    // Two brothers married to two sisters: their children are double
    // first cousins.
    f.marry(john, ada, {ian});
    f.marry(paul, eve, {jo});
    db = f.database("/fixture");
  }

  std::string chart(int first, int second) const {
    std::vector<ChartPanel> panels;
    for (Relationship& r : FindRelationships(db, first, second)) {
      panels.push_back({first, second, std::move(r), "", {}, "", ""});
    }
    return RelationshipChartSvg(db, first, second, panels, "No way joins them.");
  }
};

// The contents of every element that starts with `open`, decoded.
std::vector<std::string> Texts(std::string_view svg, std::string_view open) {
  std::vector<std::string> found;
  size_t at = 0;
  while ((at = svg.find(open, at)) != std::string_view::npos) {
    size_t start = svg.find('>', at) + 1;
    size_t end = svg.find("</text>", start);
    found.push_back(MarkupDecoded(std::string(svg.substr(start, end - start))));
    at = end;
  }
  return found;
}

// The panels of the chart, each as the text between its start and the next.
std::vector<std::string> Panels(const std::string& svg) {
  std::vector<std::string> panels;
  const std::string open = "<g class=\"way\">";
  size_t at = svg.find(open);
  while (at != std::string::npos) {
    size_t next = svg.find(open, at + 1);
    panels.push_back(svg.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return panels;
}

std::set<std::string> NamesIn(const std::string& panel) {
  std::vector<std::string> names = Texts(panel, "<text class=\"name\"");
  return {names.begin(), names.end()};
}

TEST(RelationshipChart, EachWayIsAPanelOfTheCommonAncestorsAndBothLines) {
  ChartFamily family;
  struct Case {
    const char* what;
    int first;
    int second;
    std::vector<std::set<std::string>> panels;  // the names in each panel
    std::vector<std::string> words;             // the foot of each panel
  } cases[] = {
      {"siblings come down from both parents",
       family.john,
       family.paul,
       {{"Abel REED", "Ruth REED", "John REED", "Paul REED"}},
       {"Paul REED is the brother of John REED."}},
      {"a half-sister from the one shared parent",
       family.john,
       family.lucy,
       {{"Abel REED", "John REED", "Lucy REED"}},
       {"Lucy REED is the half-sister of John REED."}},
      {"a nephew: one line through his father",
       family.paul,
       family.tom,
       {{"Abel REED", "Ruth REED", "Paul REED", "John REED", "Tom REED"}},
       {"Tom REED is the nephew of Paul REED."}},
      {"a grandson: the first person is the ancestor",
       family.abel,
       family.tom,
       {{"Abel REED", "John REED", "Tom REED"}},
       {"Tom REED is the grandson of Abel REED."}},
      {"a grandfather: the second person is the ancestor",
       family.tom,
       family.abel,
       {{"Abel REED", "John REED", "Tom REED"}},
       {"Abel REED is the grandfather of Tom REED."}},
      {"double first cousins: a panel for each couple of grandparents",
       family.ian,
       family.jo,
       {{"Abel REED", "Ruth REED", "John REED", "Paul REED", "Ian REED", "Jo REED"},
        {"Gus REED", "Gwen REED", "Ada REED", "Eve REED", "Ian REED", "Jo REED"}},
       {"Jo REED is the first cousin of Ian REED.", "Jo REED is the first cousin of Ian REED."}},
  };
  for (const Case& c : cases) {
    std::string svg = family.chart(c.first, c.second);
    std::vector<std::string> panels = Panels(svg);
    ASSERT_EQ(panels.size(), c.panels.size()) << c.what;
    for (size_t i = 0; i < panels.size(); ++i) {
      EXPECT_EQ(NamesIn(panels[i]), c.panels[i]) << c.what << ", panel " << i + 1;
      EXPECT_EQ(Texts(panels[i], "<text class=\"words\""), std::vector{c.words[i]})
          << c.what << ", panel " << i + 1;
    }
  }
}

TEST(RelationshipChart, TwoPeopleNothingJoinsShowTheReasonAndBothPeople) {
  ChartFamily family;
  std::string svg = family.chart(family.tom, family.ned);
  std::vector<std::string> panels = Panels(svg);
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(NamesIn(panels[0]), (std::set<std::string>{"Tom REED", "Ned REED"}));
  EXPECT_EQ(Texts(svg, "<text class=\"words\""), std::vector<std::string>{"No way joins them."});
}

TEST(RelationshipChart, BoxesShowYearsAndRinAndAreSizedToTheirText) {
  FamilyBuilder f("Moss");
  int father = f.man("Al", "1800", "1870");
  int son = f.man("Bartholomew Mont", "1830");
  f.marry(father, f.woman("Bo"), {son});
  paf::Database db = f.database("/fixture");
  std::vector<ChartPanel> panels;
  for (Relationship& r : FindRelationships(db, father, son))
    panels.push_back({father, son, r, "", {}, "", ""});
  std::string svg = RelationshipChartSvg(db, father, son, panels, "");
  std::vector<std::string> details = Texts(svg, "<text class=\"detail\"");
  EXPECT_EQ(details,
            (std::vector<std::string>{"1800-1870 \xC2\xB7 RIN 1", "1830- \xC2\xB7 RIN 2"}));
  // The width of the rectangle of the box that holds `name`.
  auto boxWidth = [&](const std::string& name) {
    size_t text = svg.find(">" + name + "</text>");
    if (text == std::string::npos) return 0;
    size_t width = svg.find("width=\"", svg.rfind("<rect", text)) + 7;
    return std::stoi(svg.substr(width));
  };
  // A bold glyph at the names' size is about 7 pixels wide on average.
  const std::string names[] = {"Al MOSS", "Bartholomew Mont MOSS"};
  for (const std::string& name : names) {
    EXPECT_GE(boxWidth(name), static_cast<int>(name.size()) * 7) << name << "\n" << svg;
  }
  EXPECT_GT(boxWidth(names[1]), boxWidth(names[0]));
}

// A mother named `given` O'Hara and her daughter Kim, and the panels of how
// the mother is related to the daughter, each with `note`.
struct MotherAndDaughter {
  paf::Database db;
  int mother = 0;
  int daughter = 0;
  std::vector<ChartPanel> panels;

  MotherAndDaughter(const std::string& given, const std::string& note) {
    FamilyBuilder f("O'Hara");
    mother = f.woman(given);
    daughter = f.woman("Kim");
    f.marry(f.man("Dan"), mother, {daughter});
    db = f.database("/fixture");
    for (Relationship& r : FindRelationships(db, daughter, mother)) {
      panels.push_back({daughter, mother, r, note, {}, "", ""});
    }
  }
  std::string svg() const { return RelationshipChartSvg(db, daughter, mother, panels, ""); }
};

TEST(RelationshipChart, NamesAreEscapedAndInUtf8) {
  // "<b>&amp;" and a quote: harmless markers of markup; 0x82 is e acute in
  // code page 437.
  MotherAndDaughter family("Ren\x82\x65 <b>&amp;\"", "a note with <i> & \"quotes\"");
  std::string svg = family.svg();
  EXPECT_EQ(svg.find("<b>"), std::string::npos);
  EXPECT_EQ(svg.find("<i>"), std::string::npos);
  EXPECT_NE(svg.find("Ren\xC3\xA9\x65 &lt;b&gt;&amp;amp;&quot; O&#39;HARA"), std::string::npos)
      << svg;
  EXPECT_EQ(Texts(svg, "<text class=\"note\""),
            std::vector<std::string>{"a note with <i> & \"quotes\""});
  EXPECT_NE(Texts(svg, "<title")[0].find("Ren\xC3\xA9\x65 <b>&amp;\" O'HARA"), std::string::npos);
}

// The page: the heading, for several ways a list of them linking to each,
// and each way's panel as a picture of its own (which print keeps on one
// page), showing what the SVG document shows; no script, the style once in
// the head.
TEST(RelationshipChart, ThePageHoldsEachPanelAsAPictureAfterAListOfTheWays) {
  MotherAndDaughter family("Ann <b>", "");
  for (int ways : {1, 3}) {
    SCOPED_TRACE(ways);
    std::vector<ChartPanel> panels(static_cast<std::size_t>(ways), family.panels.at(0));
    std::string svg = RelationshipChartSvg(family.db, family.daughter, family.mother, panels, "");
    std::string page = RelationshipChartPage(family.db, family.daughter, family.mother, panels, "",
                                             "kinfolio 9.9");
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n")) << page;
    EXPECT_EQ(page.find("<?xml"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_LT(page.find("<style>"), page.find("</head>"));
    EXPECT_EQ(page.find("<style>", page.find("<style>") + 1), std::string::npos);
    EXPECT_NE(page.find("<footer>Drawn by kinfolio 9.9</footer>"), std::string::npos);
    auto between = [&](const std::string& open, const std::string& close, size_t from = 0) {
      size_t start = page.find(open, from);
      if (start == std::string::npos) return std::string();
      start += open.size();
      return MarkupDecoded(page.substr(start, page.find(close, start) - start));
    };
    EXPECT_EQ(between("<h1>", "</h1>"), Texts(svg, "<text class=\"heading\"").at(0));
    // The same panels, their texts in the same order.
    for (const char* kind :
         {"<text class=\"title\"", "<text class=\"name\"", "<text class=\"words\""}) {
      EXPECT_EQ(Texts(page, kind), Texts(svg, kind)) << kind;
    }
    std::vector<std::string> figures;
    for (size_t at = page.find("<figure id=\""); at != std::string::npos;
         at = page.find("<figure id=\"", at + 1)) {
      figures.push_back(page.substr(at + 12, page.find('"', at + 12) - at - 12));
      EXPECT_LT(page.find("</svg>", at), page.find("</figure>", at))
          << "a figure holds its picture";
    }
    EXPECT_EQ(figures.size(), static_cast<std::size_t>(ways));
    std::vector<std::string> titles = Texts(svg, "<text class=\"title\"");
    for (int i = 1; i <= ways && ways > 1; ++i) {
      EXPECT_EQ(between("<li><a href=\"#way-" + std::to_string(i) + "\">", "</a></li>"),
                titles.at(static_cast<std::size_t>(i - 1)));
      EXPECT_EQ(figures.at(static_cast<std::size_t>(i - 1)), "way-" + std::to_string(i));
    }
    EXPECT_EQ(page.find("<nav") != std::string::npos, ways > 1);
  }
}

}  // namespace
}  // namespace relate
