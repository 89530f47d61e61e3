#include "forms/html_report.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "forms/family_chart.h"
#include "forms/markup_text.h"
#include "paf/name_table.h"
#include "report/relationship_names.h"
#include "report/relationship_words.h"
#include "report/report_line_writer.h"
#include "text/text.h"

namespace forms {
namespace {

// Columns of the kinship grid in one table.
constexpr int kGridColumns = 12;

constexpr std::string_view kStyle = R"(:root{color-scheme:light dark}
body{font-family:system-ui,sans-serif;line-height:1.4;margin:0 auto;max-width:60rem;padding:0 1rem}
h1{font-size:1.5rem;margin:1.5rem 0 .5rem}
h2{font-size:1.15rem;margin:1.5rem 0 .3rem;border-bottom:1px solid #8886}
table{border-collapse:collapse;width:100%;table-layout:fixed}
th,td{text-align:left;padding:.1rem .5rem;vertical-align:top;overflow-wrap:anywhere}
th{font-weight:normal;opacity:.7}
td:first-child,th:first-child{text-align:right;width:4.5em;font-variant-numeric:tabular-nums}
th:nth-child(3){width:7.5em}
th:nth-child(4){width:4.5em}
.grid{overflow-x:auto}
.grid table{width:auto;table-layout:auto}
.grid table+table{margin-top:.6rem}
.grid td,.grid th{text-align:right;width:auto;min-width:2.5em;border:1px solid #8884}
.grid th[scope=row],.grid thead th:first-child{text-align:left;white-space:nowrap}
.grid th[scope=row]{position:sticky;left:0;background:Canvas;opacity:1}
@media (max-width:30rem){.grid th[scope=row]{white-space:normal;min-width:7em}}
tbody tr:nth-child(even){background:#8881}
:target{background:#fd04}
.mark,tr.spouse td{font-style:italic}
abbr[title]{text-decoration:underline dotted;cursor:help}
.count{font-weight:bold;margin:.3rem 0}
ul.index{columns:18rem;list-style:none;padding:0}
dl.legend{display:grid;grid-template-columns:max-content 1fr;gap:0 1rem}
dl.legend dd{margin:0}
footer{margin:2rem 0 1rem;border-top:1px solid #8886;font-size:.9rem}
@media print{nav{display:none}body{max-width:none;padding:0}a{color:inherit;text-decoration:none}
h1,h2,.start{break-after:avoid;page-break-after:avoid}tr,li{break-inside:avoid}
article+article{break-before:page;page-break-before:always}tbody tr:nth-child(even){background:none}
.grid{overflow:visible}.grid table{break-inside:avoid;page-break-inside:avoid}}
)";

std::string_view CodeBody(std::string_view code) {
  return code.starts_with(" - ") ? code.substr(3) : code;
}

int SexIndex(char sex) { return sex == 'M' ? 0 : sex == 'F' ? 1 : 2; }

// Appends a literal without measuring it at run time.
template <size_t N>
void Put(MarkupBuffer& out, const char (&text)[N]) {
  out.append(std::string_view(text, N - 1));
}

void AppendMarkupText(MarkupBuffer& out, std::string_view cp437) {
  out.wrote(PutMarkupText(out.room(kMarkupGrowth * cp437.size()), cp437));
}

}  // namespace

// The markup of a row beyond its texts (some 180 bytes at the most), with
// room to spare.
constexpr size_t kRowMarkup = 256;

// Writes one row's markup straight into a piece: room for all of it (at
// most `room` bytes) is made at once, and what was written is counted in
// the piece when the writer goes. Rows are many, and a call to append
// to a string for each of their parts costs more than the bytes.
class HtmlReport::RowWriter {
 public:
  RowWriter(MarkupBuffer& piece, size_t room) : piece_(piece), at_(piece.room(room)) {}
  ~RowWriter() { piece_.wrote(at_); }
  RowWriter(const RowWriter&) = delete;
  RowWriter& operator=(const RowWriter&) = delete;

  template <size_t N>
  void put(const char (&text)[N]) {
    std::memcpy(at_, text, N - 1);
    at_ += N - 1;
  }
  void put(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  void put(char c) { *at_++ = c; }
  void number(int n) { at_ = std::to_chars(at_, at_ + 12, n).ptr; }
  void markup(std::string_view cp437) { at_ = PutMarkupText(at_, cp437); }
  void years(const report::PersonFacts& person) { at_ = PutYearSpan(at_, person); }

 private:
  MarkupBuffer& piece_;
  char* at_;
};

// A piece is full once it holds this much; room for a few more rows is kept
// beyond it (a longer row makes its piece grow). Pieces are one large block
// each, so that a long report takes few blocks of memory from the system
// and few page faults; a piece is only a reservation until it is written.
constexpr size_t kPieceRoom = MarkupBuffer::kLargeBlock;
constexpr size_t kPieceSize = kPieceRoom - 16384;

// The piece being written.
MarkupBuffer& HtmlReport::out() {
  if (pieces_.empty()) newPiece();
  return pieces_.back();
}

void HtmlReport::newPiece() { pieces_.emplace_back(kPieceRoom); }

// A new piece once the last is full; called between rows, so that the
// markup of one never spans two pieces out of order.
void HtmlReport::nextPieceIfFull() {
  if (!pieces_.empty() && pieces_.back().size() >= kPieceSize) newPiece();
}

std::string HtmlReport::reportId() const { return "r" + std::to_string(headings_.size() + 1); }

// A person shown twice (the spouse of people in two sections) gets a second
// anchor, so every id stays unique.
int HtmlReport::nextOccurrence(std::int32_t rin) {
  size_t at = static_cast<size_t>(std::max(rin, 0));
  if (at >= rowsOfRin_.size()) rowsOfRin_.resize(std::max(at + 1, rowsOfRin_.size() * 2), 0);
  return ++rowsOfRin_[at];
}

void HtmlReport::appendAnchor(RowWriter& w, std::int32_t rin, int occurrence) const {
  w.put(id_);
  w.put("-rin-");
  w.number(rin);
  if (occurrence > 1) {
    w.put('-');
    w.number(occurrence);
  }
}

int HtmlReport::codeTitle(std::string_view code, char sex) {
  if (code != titledCode_) {
    titledCode_ = code;
    std::fill(std::begin(titled_), std::end(titled_), -1);
  }
  int index = SexIndex(sex);
  if (titled_[index] < 0) {
    titles_.push_back({std::string(code), report::RelationshipWords(code, "MF?"[index])});
    titled_[index] = static_cast<int>(titles_.size()) - 1;
  }
  return titled_[index];
}

// A spouse's title says whose spouse, so the one code has many: each
// wording once.
int HtmlReport::spouseTitle(std::string_view code, report::Kinship spouse, char sex) {
  spouse.sex = sex;
  std::string words = report::KinshipWords(spouse);
  auto [known, added] = spouseTitles_.try_emplace(words, static_cast<int>(titles_.size()));
  if (added) titles_.push_back({std::string(code), std::move(words)});
  return known->second;
}

// The code as an <abbr> with its title: `title` when it is this code's,
// else the one spelled out for it. Gives the title's place in titles_.
int HtmlReport::titleOf(std::string_view body, char sex, int title) {
  if (title < 0 || titles_[static_cast<size_t>(title)].code != body) title = codeTitle(body, sex);
  return title;
}

// The code as an <abbr> whose title spells it out, when there are words for
// it.
void HtmlReport::appendCode(RowWriter& w, std::string_view body, int title) const {
  const std::string& words = titles_[static_cast<size_t>(title)].words;
  if (words.empty()) {
    w.markup(body);
    return;
  }
  w.put("<abbr title=\"");
  w.put(words);
  w.put("\">");
  w.markup(body);
  w.put("</abbr>");
}

void HtmlReport::noteRow(char sex, std::int32_t rin, int occurrence, int title) {
  rows_.push_back({rin, occurrence, sex, title});
}

void HtmlReport::noteLegend(std::string_view code) {
  std::string_view body = CodeBody(code);
  if (body == lastLegendCode_) return;
  lastLegendCode_ = body;
  if (std::find(legend_.begin(), legend_.end(), body) == legend_.end()) {
    legend_.emplace_back(body);
  }
}

void HtmlReport::start(std::int32_t rin, const paf::IndividualRecord& person,
                       std::string_view heading) {
  discardReport();
  id_ = reportId();
  pieces_.emplace_back();  // the report starts a piece of its own
  rows_.reserve(static_cast<size_t>(paf::usableIndividualCount(db_)) + 1);
  AppendMarkupText(currentHeading_, text::withoutLeadingBlanks(heading));
  out() += "<article id=\"" + id_ + "\">\n<h1>" + currentHeading_ + "</h1>\n";
  int occurrence = nextOccurrence(rin);
  std::string name = paf::displayName(db_, person);
  {
    RowWriter w(out(), kRowMarkup + id_.size() + kMarkupGrowth * name.size());
    w.put("<p class=\"start\" id=\"");
    appendAnchor(w, rin, occurrence);
    w.put("\">Starting individual: RIN ");
    w.number(rin);
    w.put(", ");
    w.markup(name);
    report::PersonFacts facts = report::personFacts(person);
    if (facts.born != 0 || facts.died != 0) {
      w.put(" (");
      w.years(facts);
      w.put(')');
    }
    w.put("</p>\n");
  }
  if (chartGenerations_ > 0) {
    out() += "<section class=\"charts\" id=\"" + id_ +
             "-charts\">\n<h2>Ancestors and Descendants</h2>\n";
    out() += FamilyChartSections(db_, rin, ChartKind::Hourglass, chartGenerations_, id_ + "-");
    out() += "</section>\n";
  }
  // The grid's piece, filled in when the report is done, then a new one.
  gridPiece_ = pieces_.size();
  pieces_.emplace_back();
  newPiece();
  noteRow(person.sex, rin, occurrence, -1);
  noteLegend(" - i");
}

void HtmlReport::closeTable() {
  if (tableOpen_) out() += "</tbody></table>\n";
  tableOpen_ = false;
}

void HtmlReport::closeSection() {
  closeTable();
  if (sectionOpen_) out() += "</section>\n";
  sectionOpen_ = false;
}

void HtmlReport::sectionKinship(const report::Kinship& kinship) { headingKinship_ = kinship; }

// The page spells the section's name correctly and tells the older and the
// younger generation's removed cousins apart, where the text report keeps
// its own headings.
void HtmlReport::section(std::string_view name) {
  closeSection();
  sectionName_ = headingKinship_ ? report::KinshipTitle(*headingKinship_)
                                 : report::CorrectlySpelled(text::withoutLeadingBlanks(name));
  headingKinship_.reset();
  ++sectionNumber_;
  out() += "<section id=\"" + id_ + "-s" + std::to_string(sectionNumber_) + "\">\n<h2>";
  AppendMarkupText(out(), sectionName_);
  out() += "</h2>\n";
  sectionOpen_ = true;
  sectionPlaced_ = false;
  sectionPlace_.reset();
}

// The first person of a section places it in the kinship grid. Siblings,
// aunts and uncles tell which generation the cousins after them descend
// from.
void HtmlReport::notePlace(std::string_view code) {
  if (sectionPlaced_) return;
  sectionPlaced_ = true;
  std::optional<report::Kinship> read = report::ReadKinship(code);
  if (read && read->kind == report::Kinship::Kind::Blood)
    sectionPlace_ = report::PlacedAfterSiblings(*read, siblingsUp_);
  if (sectionPlace_ && sectionPlace_->down == 1 && sectionPlace_->up >= 1) {
    siblingsUp_ = sectionPlace_->up;
  }
}

void HtmlReport::person(const report::ListedPerson& listed) {
  std::int32_t rin = listed.rin;
  const report::PersonFacts& person = listed.facts;
  report::PersonMark mark = listed.mark;
  nextPieceIfFull();
  MarkupBuffer& o = out();
  if (!tableOpen_) {
    Put(o,
        "<table><thead><tr><th>RIN</th><th>Name</th><th>Years</th><th>Code</th></tr></thead>"
        "<tbody>\n");
    tableOpen_ = true;
  }
  int occurrence = nextOccurrence(rin);
  name_.clear();
  paf::appendDisplayName(db_, person.names, name_);
  std::string_view body = CodeBody(listed.code);
  char sex = report::WordedSex(db_, person.names, person.sex);
  int title =
      listed.spouse != nullptr ? spouseTitle(body, *listed.spouse, sex) : titleOf(body, sex);
  RowWriter w(o, kRowMarkup + id_.size() + kMarkupGrowth * (name_.size() + body.size()) +
                     titles_[static_cast<size_t>(title)].words.size());
  w.put("<tr id=\"");
  appendAnchor(w, rin, occurrence);
  w.put('"');
  if (mark == report::PersonMark::Half) w.put(" class=\"half\"");
  if (mark == report::PersonMark::Spouse) w.put(" class=\"spouse\"");
  w.put("><td>");
  w.number(rin);
  w.put("</td><td>");
  w.markup(name_);
  if (mark == report::PersonMark::Half) w.put(" <span class=\"mark\">(half)</span>");
  w.put("</td><td>");
  w.years(person);
  w.put("</td><td>");
  appendCode(w, body, title);
  w.put("</td></tr>\n");
  noteRow(sex, rin, occurrence, title);
  noteLegend(listed.code);
  notePlace(listed.code);
}

void HtmlReport::count(std::string_view, int people, int half) {
  closeTable();
  // The heading above names the section: the count names people, in the
  // singular for one.
  out() += people == 1 ? "<p class=\"count\">There is 1 person"
                       : "<p class=\"count\">There are " + std::to_string(people) + " people";
  if (half > 0 && people == 1) out() += ", a half relative";
  if (half > 0 && people > 1) out() += ", " + std::to_string(half) + " of them half";
  out() += "</p>\n";
  if (!sectionPlace_) return;
  auto cell = std::find_if(grid_.begin(), grid_.end(), [&](const GridCell& c) {
    return c.up == sectionPlace_->up && c.down == sectionPlace_->down;
  });
  if (cell == grid_.end()) {
    grid_.push_back({sectionPlace_->up, sectionPlace_->down, people, sectionNumber_});
  } else {
    cell->people += people;
  }
}

// The rows of index lines come in the order of the names, all over the
// report: they are fetched while the lines before them are written.
void HtmlReport::expectIndexLines(const std::vector<report::IndexedPerson>& people) {
  for (const report::IndexedPerson& who : people) {
    if (who.place >= 0 && static_cast<size_t>(who.place) < rows_.size()) {
      __builtin_prefetch(&rows_[static_cast<size_t>(who.place)]);
    }
  }
}

void HtmlReport::indexLine(const report::IndexLine& line) {
  std::string_view text = line.text;
  const report::IndexedPerson& who = line.who;
  if (currentHeading_.empty()) return;
  nextPieceIfFull();
  if (!indexOpen_) {
    closeSection();
    out() += "<section class=\"index\" id=\"" + id_ +
             "-index\">\n<h2>Index of Names</h2>\n<ul class=\"index\">\n";
    indexOpen_ = true;
  }
  size_t dash = text.rfind(" - ");
  bool linked = who.place >= 0 && static_cast<size_t>(who.place) < rows_.size() &&
                rows_[static_cast<size_t>(who.place)].rin == who.rin;
  if (!linked) {
    RowWriter w(out(), kRowMarkup + kMarkupGrowth * text.size());
    w.put("<li>");
    w.markup(text);
    w.put("</li>\n");
    return;
  }
  const Row& row = rows_[static_cast<size_t>(who.place)];
  std::string_view body;
  int title = -1;
  if (dash != std::string_view::npos) {
    body = text.substr(dash + 3);
    title = titleOf(body, row.sex, row.title);
  }
  size_t words = title < 0 ? 0 : titles_[static_cast<size_t>(title)].words.size();
  RowWriter w(out(), kRowMarkup + id_.size() + kMarkupGrowth * text.size() + words);
  w.put("<li><a href=\"#");
  appendAnchor(w, row.rin, row.occurrence);
  w.put("\">");
  w.markup(text.substr(0, dash));
  w.put("</a>");
  if (title >= 0) {
    w.put(" - ");
    appendCode(w, body, title);
  }
  w.put("</li>\n");
}

void HtmlReport::appendLegend() {
  out() +=
      "<section class=\"codes\" id=\"" + id_ + "-codes\">\n<h2>Codes</h2>\n<dl class=\"legend\">\n";
  for (const std::string& code : legend_) {
    out() += "<dt>";
    AppendMarkupText(out(), code);
    out() += "</dt><dd>" + report::RelationshipWords(code, '?') + "</dd>\n";
  }
  out() += "</dl>\n</section>\n";
}

// Generations up from the starting individual to the common ancestor as
// rows, generations down from that ancestor as columns; the starting
// individual at 0, 0.
std::string HtmlReport::kinshipGrid() const {
  int maxUp = 0;
  int maxDown = 0;
  for (const GridCell& cell : grid_) {
    maxUp = std::max(maxUp, cell.up);
    maxDown = std::max(maxDown, cell.down);
  }
  std::string out = "<section class=\"grid\" id=\"" + id_ + "-grid\">\n<h2>Kinship Grid</h2>\n";
  // A wide grid is split into tables of a few columns, each with the row
  // labels, so that it fits on paper and a phone scrolls no table far.
  for (int from = 0; from <= maxDown; from += kGridColumns) {
    int to = std::min(maxDown, from + kGridColumns - 1);
    out +=
        "<table>\n<caption>Relatives by generations up to the common ancestor (rows) and "
        "down from it (columns";
    if (from > 0 || to < maxDown) out += " " + std::to_string(from) + " to " + std::to_string(to);
    out += ")</caption>\n<thead><tr><th scope=\"col\">Up \\ Down</th>";
    for (int down = from; down <= to; ++down) {
      out += "<th scope=\"col\">" + std::to_string(down) + "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    appendGridRows(out, maxUp, from, to);
    out += "</tbody>\n</table>\n";
  }
  out += "</section>\n";
  return out;
}

// The rows of one table of the grid: columns `from` to `to`.
void HtmlReport::appendGridRows(std::string& out, int maxUp, int from, int to) const {
  for (int up = 0; up <= maxUp; ++up) {
    out += "<tr><th scope=\"row\">" + std::to_string(up) + " ";
    AppendMarkupText(out, up == 0
                              ? "(self)"
                              : "(" + report::CorrectlySpelled(report::AncestorSection(up)) + ")");
    out += "</th>";
    for (int down = from; down <= to; ++down) {
      out += "<td>";
      auto cell = std::find_if(grid_.begin(), grid_.end(),
                               [&](const GridCell& c) { return c.up == up && c.down == down; });
      if (up == 0 && down == 0) {
        out += "<abbr title=\"the starting individual\">i</abbr>";
      } else if (cell != grid_.end()) {
        out += "<a href=\"#" + id_ + "-s" + std::to_string(cell->section) + "\">" +
               std::to_string(cell->people) + "</a>";
      }
      out += "</td>";
    }
    out += "</tr>\n";
  }
}

void HtmlReport::finishReport() {
  if (currentHeading_.empty()) return;
  closeSection();
  if (indexOpen_) out() += "</ul>\n</section>\n";
  indexOpen_ = false;
  appendLegend();
  out() += "</article>\n";
  pieces_[gridPiece_].append(kinshipGrid());
  headings_.push_back(std::move(currentHeading_));
  reportFirstPiece_ = pieces_.size();
  discardReport();
}

void HtmlReport::discardReport() {
  pieces_.resize(reportFirstPiece_);
  currentHeading_.clear();
  sectionNumber_ = 0;
  tableOpen_ = sectionOpen_ = indexOpen_ = sectionPlaced_ = false;
  sectionName_.clear();
  headingKinship_.reset();
  sectionPlace_.reset();
  siblingsUp_ = 0;
  grid_.clear();
  std::fill(rowsOfRin_.begin(), rowsOfRin_.end(), 0);
  rows_.clear();
  titles_.clear();
  spouseTitles_.clear();
  titledCode_.clear();
  std::fill(std::begin(titled_), std::end(titled_), -1);
  legend_.clear();
  lastLegendCode_.clear();
}

void HtmlReport::finish(bool whole) {
  if (whole) {
    finishReport();
  } else {
    discardReport();
  }
}

void HtmlReport::finishRun() {
  if (headings_.empty()) return;
  host::Status written;
  writePage(program_, date_, [&](std::string_view piece) { written = output_.write(piece); });
  // A page cut short is taken back whole.
  noteFailure(output_.end(written.ok));
}

void HtmlReport::writePage(std::string_view program, host::CalendarDate date,
                           const std::function<void(std::string_view)>& write) const {
  std::string out;
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  out += "<meta name=\"generator\" content=\"";
  AppendMarkupText(out, program);
  out += "\">\n<title>";
  if (headings_.size() == 1) {
    out += headings_.front();
  } else {
    out += std::to_string(headings_.size()) + " relationship reports";
  }
  out += "</title>\n<style>\n";
  out += kStyle;
  if (chartGenerations_ > 0) out += FamilyChartStyle();
  out += "</style>\n</head>\n<body>\n";
  if (headings_.size() > 1) {
    out += "<nav aria-label=\"Contents\">\n<h2>Contents</h2>\n<ol>\n";
    for (size_t i = 0; i < headings_.size(); ++i) {
      out += "<li><a href=\"#r" + std::to_string(i + 1) + "\">" + headings_[i] + "</a></li>\n";
    }
    out += "</ol>\n</nav>\n";
  }
  out += "<main>\n";
  write(out);
  for (const MarkupBuffer& piece : pieces_) write(piece.view());
  char iso[16];
  char shown[16];
  std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", date.year % 10000, date.month % 100,
                date.day % 100);
  std::snprintf(shown, sizeof shown, "%02d-%02d-%04d", date.month % 100, date.day % 100,
                date.year % 10000);
  out = "</main>\n<footer>\n<p>Written <time datetime=\"";
  out += iso;
  out += "\">";
  out += shown;
  out += "</time> by ";
  AppendMarkupText(out, program);
  out += "</p>\n</footer>\n</body>\n</html>\n";
  write(out);
}

std::string HtmlReport::page(std::string_view program, host::CalendarDate date) const {
  std::string page;
  writePage(program, date, [&](std::string_view piece) { page += piece; });
  return page;
}

}  // namespace forms
