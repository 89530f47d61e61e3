#include "forms/html_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "report/relationship_words.h"
#include "testing/family_builder.h"
#include "testing/report_harness.h"
#include "testing/temp_dir.h"
#include "text/cp437.h"

namespace forms {
namespace {

using testing_support::CollapsedFamily;
using testing_support::FamilyBuilder;
using testing_support::LoadSample;
using testing_support::MarkupDecoded;
using testing_support::ParsedReport;
using testing_support::ParseTranscript;
using testing_support::ReportHarness;
using testing_support::SpreadRins;
using testing_support::Trimmed;

// Every piece of `text` between an `open` and the next `close`.
std::vector<std::string> Between(std::string_view text, std::string_view open,
                                 std::string_view close) {
  std::vector<std::string> found;
  size_t at = 0;
  while ((at = text.find(open, at)) != std::string_view::npos) {
    at += open.size();
    size_t end = text.find(close, at);
    if (end == std::string_view::npos) break;
    found.emplace_back(text.substr(at, end - at));
    at = end + close.size();
  }
  return found;
}

// Markup as the reader sees it: tags gone, the five escapes decoded.
std::string Shown(std::string_view html) {
  std::string plain;
  bool inTag = false;
  for (char c : html) {
    if (c == '<') inTag = true;
    if (!inTag) plain += c;
    if (c == '>') inTag = false;
  }
  return MarkupDecoded(plain);
}

// The cells of a row, as shown.
std::vector<std::string> Cells(std::string_view row) {
  std::vector<std::string> cells;
  for (const std::string& cell : Between(row, "<td", "</td>")) {
    cells.push_back(Shown(cell.substr(cell.find('>') + 1)));
  }
  return cells;
}

// The words of a name, whichever order they come in: "SMITH, John" and
// "John SMITH" give the same.
std::multiset<std::string> Words(std::string name) {
  for (char& c : name) c = c == ',' ? ' ' : c;
  std::istringstream in(name);
  std::multiset<std::string> words;
  for (std::string word; in >> word;) words.insert(word);
  return words;
}

std::string Utf8(const std::string& cp437) { return text::cp437ToUtf8(cp437); }

// The page's count of a section the text counts as `line` ("There are 1
// Siblings, 1 of them half" is "There is 1 person, a half relative").
std::string PageCount(const std::string& line) {
  int people = std::stoi(line.substr(std::string("There are ").size()));
  std::size_t comma = line.find(", ");
  int half = comma == std::string::npos ? 0 : std::stoi(line.substr(comma + 2));
  if (people == 1) return half == 0 ? "There is 1 person" : "There is 1 person, a half relative";
  std::string count = "There are " + std::to_string(people) + " people";
  return half == 0 ? count : count + ", " + std::to_string(half) + " of them half";
}

// The kinship grid of a report: by {up, down}, the cell's count and the id
// of the section it links to.
std::map<std::pair<int, int>, std::pair<int, std::string>> Grid(const std::string& article) {
  std::map<std::pair<int, int>, std::pair<int, std::string>> grid;
  std::vector<std::string> sections = Between(article, "<section class=\"grid\"", "</section>");
  if (sections.empty()) return grid;
  // A wide grid comes as several tables, each of some of the columns.
  for (const std::string& table : Between(sections[0], "<table>", "</table>")) {
    std::vector<int> downs;
    for (const std::string& head : Between(table, "<th scope=\"col\">", "</th>")) {
      if (head != "Up \\ Down") downs.push_back(std::stoi(head));
    }
    for (const std::string& row : Between(table, "<tr><th scope=\"row\">", "</tr>")) {
      int up = std::stoi(row);
      std::vector<std::string> cells = Between(row, "<td>", "</td>");
      EXPECT_EQ(cells.size(), downs.size()) << row;
      for (size_t k = 0; k < cells.size() && k < downs.size(); ++k) {
        std::vector<std::string> link = Between(cells[k], "href=\"#", "\"");
        if (link.empty()) continue;
        grid[{up, downs[k]}] = {std::stoi(Shown(cells[k])), link[0]};
      }
    }
  }
  return grid;
}

// Every cell of the grid holds the count of the section it links to, and
// the cells together count every relative who is not a spouse.
void ExpectGridCountsTheSections(const std::string& article, const std::string& where) {
  int people = 0;
  for (const auto& [place, cell] : Grid(article)) {
    std::vector<std::string> section =
        Between(article, "<section id=\"" + cell.second + "\">", "</section>");
    ASSERT_EQ(section.size(), 1u) << where << " " << cell.second;
    std::string count = Shown(Between(section[0], "<p class=\"count\">", "</p>").at(0));
    std::string shown =
        count.substr(0, count.find(count.starts_with("There is") ? " person" : " people"));
    EXPECT_EQ(shown, (cell.first == 1 ? "There is " : "There are ") + std::to_string(cell.first))
        << where << " cell " << place.first << "," << place.second;
    people += cell.first;
  }
  int relatives = static_cast<int>(Between(article, "<tr id=\"", "</tr>").size() -
                                   Between(article, "class=\"spouse\"", "</tr>").size());
  EXPECT_EQ(people, relatives) << where;
}

// One report of a page read back and compared with the same report's text:
// the rows, their order, names, years and marks; the count lines word for
// word; the index line for line, every entry a link to a row of this report
// that shows the entry's person and code.
void ExpectArticleShowsTheText(const std::string& article, const ParsedReport& text,
                               const std::string& where) {
  EXPECT_EQ(Shown(Between(article, "<h1>", "</h1>").at(0)), Utf8(Trimmed(text.heading))) << where;
  std::map<std::string, std::vector<std::string>> cellsOfId;
  std::vector<std::string> rows = Between(article, "<tr id=\"", "</tr>");
  ASSERT_EQ(rows.size(), text.people.size()) << where;
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string id = rows[i].substr(0, rows[i].find('"'));
    std::vector<std::string> cells = Cells(rows[i]);
    ASSERT_EQ(cells.size(), 4u) << rows[i];
    EXPECT_EQ(cells[0], std::to_string(text.people[i].rin)) << where;
    std::string line = cells[1] + (cells[2].empty() ? "" : " (" + cells[2] + ")");
    EXPECT_EQ(line, Utf8(text.people[i].text)) << where;
    cellsOfId[id] = cells;
  }
  std::vector<std::string> counts;
  for (const std::string& count : Between(article, "<p class=\"count\">", "</p>")) {
    counts.push_back(Shown(count));
  }
  std::vector<std::string> expectedCounts;
  for (const std::string& line : text.countLines) expectedCounts.push_back(PageCount(line));
  EXPECT_EQ(counts, expectedCounts) << where;

  std::string startId = Between(article, "<p class=\"start\" id=\"", "\"").at(0);
  std::vector<std::string> index = Between(article, "<li>", "</li>");
  ASSERT_EQ(index.size(), text.index.size()) << where;
  for (size_t i = 0; i < index.size(); ++i) {
    std::string shown = Shown(index[i]);
    EXPECT_EQ(shown, Utf8(text.index[i])) << where;
    std::vector<std::string> links = Between(index[i], "href=\"#", "\"");
    ASSERT_EQ(links.size(), 1u) << index[i];
    size_t dash = shown.rfind(" - ");
    std::string code = shown.substr(dash + 3);
    if (code == "i") {
      EXPECT_EQ(links[0], startId) << where;
      continue;
    }
    auto target = cellsOfId.find(links[0]);
    ASSERT_NE(target, cellsOfId.end()) << index[i];
    EXPECT_EQ(target->second[3], code) << index[i];
    std::string name = target->second[1];
    if (name.ends_with(" (half)")) name.resize(name.size() - 7);
    // The index may leave out what the line shows (a title of blanks).
    std::multiset<std::string> rowWords = Words(name);
    std::multiset<std::string> entryWords = Words(shown.substr(0, dash));
    EXPECT_TRUE(
        std::includes(rowWords.begin(), rowWords.end(), entryWords.begin(), entryWords.end()))
        << index[i] << " links to " << name;
  }
}

// Every id on the page once, every link to one of them.
void ExpectLinksResolve(const std::string& page) {
  std::set<std::string> ids;
  for (const std::string& id : Between(page, " id=\"", "\"")) {
    EXPECT_TRUE(ids.insert(id).second) << "id twice: " << id;
  }
  for (const std::string& link : Between(page, "href=\"#", "\"")) {
    EXPECT_TRUE(ids.contains(link)) << "no target: " << link;
  }
}

// Runs the reports of `starts` into one page, their text alongside; checks
// each report of the page against its text.
void ExpectPageShowsTheText(ReportHarness& h, const std::vector<std::int32_t>& starts,
                            const std::string& where) {
  HtmlReport html(h.db);
  h.observer = &html;
  std::vector<ParsedReport> texts;
  for (std::int32_t start : starts) {
    console::VirtualConsole screen;
    h.console = &screen;
    ASSERT_EQ(h.run(start).end, report::ReportEnd::Completed) << where << start;
    html.finishReport();
    texts.push_back(ParseTranscript(screen.transcript()));
  }
  std::string page = html.page("kinfolio test", h.date);
  ExpectLinksResolve(page);
  std::vector<std::string> articles = Between(page, "<article", "</article>");
  ASSERT_EQ(articles.size(), starts.size()) << where;
  for (size_t i = 0; i < starts.size(); ++i) {
    std::string report = where + " RIN " + std::to_string(starts[i]);
    ExpectArticleShowsTheText(articles[i], texts[i], report);
    ExpectGridCountsTheSections(articles[i], report);
  }
  // Several reports: a table of contents with a link to each.
  EXPECT_EQ(Between(page, "<nav", "</nav>").size(), starts.size() > 1 ? 1u : 0u);
}

TEST(HtmlReport, ShowsWhatTheTextShowsOnTheSampleAndInCollapsedFamilies) {
  {
    ReportHarness h(FamilyBuilder{});
    ASSERT_TRUE(LoadSample(h));
    std::vector<std::int32_t> starts;
    for (std::int32_t start = 1; start <= h.settings.individualCount; ++start) {
      if (paf::checkRin(h.db, start) == paf::RinCheck::Usable) starts.push_back(start);
    }
    for (report::ReportOptions options :
         {report::ReportOptions{}, report::ReportOptions{true, true}}) {
      h.options = options;
      ExpectPageShowsTheText(h, starts, "sample");
      ExpectPageShowsTheText(h, {starts.front()}, "sample alone");
    }
  }
  for (unsigned seed = 1; seed <= 2; ++seed) {
    ReportHarness h(CollapsedFamily(seed));
    h.options = {true, true};
    ExpectPageShowsTheText(h, SpreadRins(h.settings.individualCount),
                           "seed " + std::to_string(seed));
  }
}

// The page of one report on a fixture family, dated 03-07-1995.
std::string PageOf(const FamilyBuilder& family, std::int32_t start, std::string_view program) {
  ReportHarness h(family);
  HtmlReport html(h.db);
  h.observer = &html;
  EXPECT_EQ(h.run(start).end, report::ReportEnd::Completed);
  html.finishReport();
  return html.page(program, h.date);
}

// Names holding markup characters (harmless markers) appear as text, never
// as markup, and the page stays valid.
TEST(HtmlReport, NamesAreEscapedAndThePageIsValid) {
  FamilyBuilder f("O'Brien<b>");
  int dad = f.man("Tom & \"Jerry\"", "1850", "1921");
  int mum = f.woman("<i>marker</i>");
  int me = f.man("M\x81ller");  // code page 437 u with diaeresis
  f.at(me).title = "Jr<br>";
  f.marry(dad, mum, {me});
  std::string page = PageOf(f, me, "kinfolio <test> & co");
  for (const char* raw : {"<b>", "<i>", "</i>", "<br>", "<test>", "& \"", "O'B"}) {
    EXPECT_EQ(page.find(raw), std::string::npos) << raw;
  }
  for (const char* escaped :
       {"Tom &amp; &quot;Jerry&quot;", "&lt;i&gt;marker&lt;/i&gt;", "O&#39;BRIEN&lt;B&gt;",
        "M\xc3\xbcller", "kinfolio &lt;test&gt; &amp; co"}) {
    EXPECT_NE(page.find(escaped), std::string::npos) << escaped;
  }
  EXPECT_NE(page.find("<time datetime=\"1995-03-07\">03-07-1995</time>"), std::string::npos);

  if (std::system("command -v tidy >/dev/null 2>&1") != 0) GTEST_SKIP() << "tidy is not installed";
  testing_support::TempDir dir;
  std::string file = dir.file("page.html");
  testing_support::writeBytes(file, page);
  std::string errors = dir.file("errors.txt");
  int status = std::system(("tidy -errors -q " + file + " 2>" + errors).c_str());
  EXPECT_EQ(status, 0) << testing_support::readBytes(errors);
}

// Only finished reports reach the page; one dropped half way leaves no
// trace, and the next takes its number.
TEST(HtmlReport, ADroppedReportLeavesNoTrace) {
  FamilyBuilder f;
  int john = f.man("John");
  int mary = f.woman("Mary");
  int bob = f.man("Bob");
  f.marry(john, mary, {bob});
  paf::Database db = f.database("/fixture");
  paf::IndividualRecord person;
  paf::readIndividual(db, john, person);
  HtmlReport html(db);
  html.start(john, person, "   Relatives of First");
  html.finishReport();
  html.start(john, person, "   Relatives of Dropped");
  html.section("Children");
  html.discardReport();
  html.start(john, person, "   Relatives of Third");
  html.finishReport();
  EXPECT_EQ(html.reportCount(), 2);
  std::string page = html.page("kinfolio", {1, 2, 2000});
  EXPECT_EQ(page.find("Dropped"), std::string::npos);
  EXPECT_EQ(Between(page, "<article id=\"", "\""), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(Between(page, "<p class=\"start\" id=\"", "\""),
            (std::vector<std::string>{"r1-rin-1", "r2-rin-1"}));
  EXPECT_NE(page.find("<li><a href=\"#r2\">Relatives of Third</a></li>"), std::string::npos);
}

// Grandparents with a son and a daughter; the son's son and grandson, the
// daughter's son: each relative in the cell of the generations up to the
// common ancestor and down from it.
TEST(HtmlReport, KinshipGridPlacesEachSection) {
  FamilyBuilder f;
  int grandpa = f.man("Grandpa");
  int grandma = f.woman("Grandma");
  int dad = f.man("Dad");
  int aunt = f.woman("Aunt");
  f.marry(grandpa, grandma, {dad, aunt});
  int me = f.man("Me");
  f.marry(dad, 0, {me});
  int cousin = f.man("Cousin");
  f.marry(0, aunt, {cousin});
  int son = f.man("Son");
  f.marry(me, 0, {son});
  std::string page = PageOf(f, me, "kinfolio");
  std::map<std::pair<int, int>, int> counts;
  std::map<std::pair<int, int>, std::string> headings;
  for (const auto& [place, cell] : Grid(page)) {
    counts[place] = cell.first;
    headings[place] = Between(page, "<section id=\"" + cell.second + "\">\n<h2>", "</h2>").at(0);
  }
  std::map<std::pair<int, int>, int> expected = {
      {{0, 1}, 1}, {{1, 0}, 1}, {{2, 0}, 2}, {{2, 1}, 1}, {{2, 2}, 1}};
  EXPECT_EQ(counts, expected);
  EXPECT_EQ(headings[std::pair(0, 1)], "Children");
  EXPECT_EQ(headings[std::pair(2, 1)], "Aunts and Uncles");
  EXPECT_EQ(headings[std::pair(2, 2)], "First Cousins");
}

// A line of fourteen generations, and first cousins once removed a
// generation above and a generation below: the page spells its headings
// correctly (the text report keeps "Twelvth") and tells the two sections of
// removed cousins apart, in the headings and the grid's labels alike.
TEST(HtmlReport, HeadingsAreSpelledAndRemovedCousinsToldApart) {
  FamilyBuilder f;
  int me = f.man("Me");
  int dad = f.man("Dad");
  f.marry(dad, 0, {me});
  int grandpa = f.man("Grandpa");
  int aunt = f.woman("Aunt");
  f.marry(grandpa, 0, {dad, aunt});
  int cousin = f.man("Cousin");
  f.marry(0, aunt, {cousin});
  f.marry(cousin, 0, {f.man("CousinsSon")});
  int greatGrandpa = f.man("GreatGrandpa");
  int greatAunt = f.woman("GreatAunt");
  f.marry(greatGrandpa, 0, {grandpa, greatAunt});
  f.marry(0, greatAunt, {f.man("DadsCousin")});
  int line = greatGrandpa;
  for (int g = 4; g <= 14; ++g) {
    int parent = f.man("Ancestor" + std::to_string(g));
    f.marry(parent, 0, {line});
    line = parent;
  }
  std::string page = PageOf(f, me, "kinfolio");
  std::vector<std::string> headings = Between(page, "<h2>", "</h2>");
  for (const char* heading :
       {"First Cousins Once Removed (older generation)",
        "First Cousins Once Removed (younger generation)", "Twelfth Great GrandParents"}) {
    EXPECT_NE(std::find(headings.begin(), headings.end(), heading), headings.end()) << heading;
  }
  EXPECT_NE(page.find("14 (Twelfth Great GrandParents)"), std::string::npos);
  EXPECT_EQ(page.find("Twelvth"), std::string::npos);
}

// A line of 30 generations below the starting individual: the grid's 31
// columns come as tables of at most 12, each with its header and the row
// labels, and every section still has its cell.
TEST(HtmlReport, AWideGridIsSplitIntoTablesThatEachKeepTheRowLabels) {
  FamilyBuilder f;
  int me = f.man("Me");
  f.marry(f.man("Dad"), 0, {me});
  int parent = me;
  for (int g = 1; g <= 30; ++g) {
    int child = f.man("Gen" + std::to_string(g));
    f.marry(parent, 0, {child});
    parent = child;
  }
  std::string page = PageOf(f, me, "kinfolio");
  std::string grid = Between(page, "<section class=\"grid\"", "</section>").at(0);
  std::vector<std::string> tables = Between(grid, "<table>", "</table>");
  ASSERT_EQ(tables.size(), 3u);
  for (const std::string& table : tables) {
    EXPECT_LE(Between(table, "<th scope=\"col\">", "</th>").size(), 13u);
    EXPECT_EQ(Between(table, "<th scope=\"row\">", "</th>").size(), 2u);  // self, parents
  }
  std::map<std::pair<int, int>, std::pair<int, std::string>> cells = Grid(page);
  EXPECT_EQ(cells.size(), 31u);  // 30 generations of children and the father
  for (int down = 1; down <= 30; ++down) EXPECT_TRUE(cells.contains({0, down})) << down;
}

TEST(RelationshipWords, SpellsOutEveryKindOfCodeTheWebPageTitles) {
  struct Case {
    const char* code;
    char sex;
    const char* words;
  } cases[] = {
      {" - i", 'M', "self"},
      {" - c", 'M', "son"},
      {"c", 'F', "daughter"},
      {" - c", '?', "child"},
      {" - gc", 'F', "granddaughter"},
      {" - ggc", 'M', "great-grandson"},
      {" - 4ggc", 'M', "2nd great-grandson"},
      {" - 5ggc", '?', "3rd great-grandchild"},
      {" - f", 'M', "father"},
      {" - gm", 'F', "grandmother"},
      {" - ggf", 'M', "great-grandfather"},
      {" - 2ggf", 'M', "2nd great-grandfather"},
      {" - 3ggm", 'F', "3rd great-grandmother"},
      {" - b", 'M', "brother"},
      {" - s", 'F', "sister"},
      {" - hb", 'M', "half-brother"},
      {" - u", 'M', "uncle"},
      {" - a", 'F', "aunt"},
      {" - gu", 'M', "grand-uncle"},
      {" - 2ga", 'F', "great-grand-aunt"},
      {" - n", '?', "niece or nephew"},
      {" - gn", 'F', "grand-niece"},
      {" - 4ggn", 'M', "2nd great-grand-nephew"},
      {" - 1c", 'M', "first cousin"},
      {" - 1c1r", 'F', "first cousin once removed"},
      {" - 2c2r", '?', "second cousin twice removed"},
      {" - 3c3r", 'M', "third cousin three times removed"},
      {" - 22c25r", 'M', "twenty-second cousin twenty-five times removed"},
      {" - h1c1r", 'M', "half-first cousin once removed"},
      {" - hs", 'F', "half-sister"},
      {" - sp", 'M', "husband"},
      {" - sp", 'F', "wife"},
      {" - sp", '?', "spouse"},
      // Codes the report never makes.
      {" - x", 'M', ""},
      {" - 0c", 'M', ""},
      {" - 1c0r", 'M', ""},
      {" - 1cr", 'M', ""},
      {" - gggc", 'M', ""},
      {" - 2gc", 'M', ""},
      {" - ggu", 'M', ""},
      {" - 2b", 'M', ""},
      {" - hsp", 'M', ""},
      {"", 'M', ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(report::RelationshipWords(c.code, c.sex), c.words) << "'" << c.code << "' " << c.sex;
  }
}

}  // namespace
}  // namespace forms
