/*
 * Collects reports as HTML and puts them together as one page. A report begins with start, grows
 * in current_ through sections, rows, counts and index lines, and joins body_ only in
 * finishReport, so a report given up halfway leaves no trace in the page. Each person written
 * leaves an anchor under the text of the later index line, which is how indexLine finds its link;
 * people must therefore be written before the index. Names and headings arrive in code page 437
 * and are escaped as they are added.
 */
#include "report/html_report.h"

#include <cstdio>

#include "console/cp437.h"
#include "paf/name_table.h"
#include "report/code_titles.h"
#include "report/index_entry.h"
#include "report/report_line_writer.h"

namespace report {
namespace {

// The class names here must match those the methods below write. Lines and stripes are a
// half-transparent grey, which shows on both light and dark backgrounds; :target colours the row
// an index link leads to. In print the contents list is dropped and each report after the first
// starts a new page.
constexpr std::string_view kStyle = R"(:root{color-scheme:light dark}
body{font-family:system-ui,sans-serif;line-height:1.4;margin:0 auto;max-width:60rem;padding:0 1rem}
h1{font-size:1.5rem;margin:1.5rem 0 .5rem}
h2{font-size:1.15rem;margin:1.5rem 0 .3rem;border-bottom:1px solid #8886}
table{border-collapse:collapse;width:100%;table-layout:fixed}
th,td{text-align:left;padding:.1rem .5rem;vertical-align:top;overflow-wrap:anywhere}
th{font-weight:normal;opacity:.7}
.rin{text-align:right;width:4.5em;font-variant-numeric:tabular-nums}
.years{width:7.5em}
.code{width:4.5em}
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
article+article{break-before:page;page-break-before:always}tbody tr:nth-child(even){background:none}}
)";

// Code page 437 text as UTF-8 with the characters HTML gives a meaning
// escaped; a zero byte, which HTML does not allow, as U+FFFD.
void AppendText(std::string& out, std::string_view cp437) {
  // Read as unsigned, so that the upper half of the code page arrives as 128 to 255 and not as
  // negative numbers. Both kinds of quotes are escaped because the text may also stand inside an
  // attribute, as the program name does in page.
  for (unsigned char byte : cp437) {
    switch (byte) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      case 0:
        out += "\xEF\xBF\xBD";
        break;
      default:
        if (byte < 0x80 && byte >= 0x20) {
          out += static_cast<char>(byte);
        } else {
          console::appendUtf8(out, console::codePointOfCp437(byte));
        }
    }
  }
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// " (1851-1921)" as "1851-1921"; "" stays "".
std::string YearsText(const paf::IndividualRecord& person) {
  // Drops the blank and the opening parenthesis in front and the closing one behind: 12 characters
  // give substr(2, 9).
  std::string years = LifeYears(person);
  return years.size() >= 3 ? years.substr(2, years.size() - 3) : "";
}

// Takes a code with or without its separator, " - hb" or "hb", so rows, index lines and the legend
// can share what follows.
std::string_view CodeBody(std::string_view code) {
  return code.starts_with(" - ") ? code.substr(3) : code;
}

}  // namespace

// The number the report in progress will have once finished: "r1" while no heading is stored. It
// moves on when finishReport stores the heading, so every id of a report must be made before that.
// A discarded report's number is used again.
std::string HtmlReport::reportId() const { return "r" + std::to_string(headings_.size() + 1); }

std::string HtmlReport::anchorFor(std::int32_t rin) {
  // A person shown twice (the spouse of people in two sections) gets a
  // second anchor, so every id stays unique.
  int& rows = rowsOfRin_[rin];
  // RIN 12 in the first report gives "r1-rin-12", and a second row for the same person
  // "r1-rin-12-2".
  std::string anchor = reportId() + "-rin-" + std::to_string(rin);
  if (++rows > 1) anchor += "-" + std::to_string(rows);
  return anchor;
}

// A code without a title is written bare; the others carry their title in an abbr element.
void HtmlReport::appendCode(std::string_view code, char sex) {
  std::string_view body = CodeBody(code);
  std::string title = CodeTitle(body, sex);
  if (title.empty()) {
    AppendText(current_, body);
    return;
  }
  current_ += "<abbr title=\"";
  current_ += title;
  current_ += "\">";
  AppendText(current_, body);
  current_ += "</abbr>";
}

void HtmlReport::noteIndexEntry(const paf::IndividualRecord& person, std::string_view code,
                                std::string anchor) {
  // The text the index line of this person will have.
  entry_.clear();
  paf::appendIndexName(db_, person, entry_);
  entry_ += code;
  IndexEntry element = MakeIndexElement(entry_);
  // The key must equal the text indexLine is given later, or the link is lost. People with the
  // same name and code share a key, so their anchors wait in a queue in the order printed. The sex
  // is kept because the code's title in the index needs it too.
  rowsOfEntry_[std::string(IndexElementText(element))].push_back({std::move(anchor), person.sex});
}

void HtmlReport::noteLegend(std::string_view code) {
  std::string body(CodeBody(code));
  // The set tells whether the code is new; the vector keeps the order of first use, which is the
  // order of the legend.
  if (legendCodes_.insert(body).second) legend_.push_back(std::move(body));
}

// Drops a report that was begun but not finished. The heading must hold more than blanks, since
// indexLine and finishReport take an empty one to mean that no report is open.
void HtmlReport::start(std::int32_t rin, const paf::IndividualRecord& person,
                       std::string_view heading) {
  discardReport();
  std::string id = reportId();
  // Kept already escaped: the h1 here and the title and contents list in page use it as it stands.
  AppendText(currentHeading_, WithoutLeadingBlanks(heading));
  current_ += "<article id=\"" + id + "\">\n<h1>" + currentHeading_ + "</h1>\n";
  std::string anchor = anchorFor(rin);
  current_ += "<p class=\"start\" id=\"" + anchor + "\">Starting individual: ";
  current_ += "RIN " + std::to_string(rin) + ", ";
  AppendText(current_, paf::displayName(db_, person));
  std::string years = YearsText(person);
  if (!years.empty()) current_ += " (" + years + ")";
  current_ += "</p>\n";
  noteIndexEntry(person, " - i", std::move(anchor));
  noteLegend(" - i");
}

void HtmlReport::closeTable() {
  if (tableOpen_) current_ += "</tbody></table>\n";
  tableOpen_ = false;
}

// The table lies inside the section, so it is closed first. With nothing open this adds nothing.
void HtmlReport::closeSection() {
  closeTable();
  if (sectionOpen_) current_ += "</section>\n";
  sectionOpen_ = false;
}

void HtmlReport::section(std::string_view name) {
  closeSection();
  // Kept unescaped for count, which names the section again and escapes it there.
  sectionName_ = WithoutLeadingBlanks(name);
  std::string id = reportId() + "-s" + std::to_string(++sectionNumber_);
  current_ += "<section id=\"" + id + "\">\n<h2>";
  AppendText(current_, sectionName_);
  current_ += "</h2>\n";
  sectionOpen_ = true;
}

void HtmlReport::person(std::int32_t rin, const paf::IndividualRecord& person,
                        std::string_view code, PersonMark mark) {
  // The table is opened by its first row, so a section without people gets no empty table, and
  // rows after a count line start a new one.
  if (!tableOpen_) {
    current_ +=
        "<table><thead><tr><th class=\"rin\">RIN</th><th>Name</th><th class=\"years\">Years</th>"
        "<th class=\"code\">Code</th></tr></thead><tbody>\n";
    tableOpen_ = true;
  }
  std::string anchor = anchorFor(rin);
  current_ += "<tr id=\"" + anchor + "\"";
  if (mark == PersonMark::Half) current_ += " class=\"half\"";
  if (mark == PersonMark::Spouse) current_ += " class=\"spouse\"";
  current_ += "><td class=\"rin\">" + std::to_string(rin) + "</td><td>";
  AppendText(current_, paf::displayName(db_, person));
  if (mark == PersonMark::Half) current_ += " <span class=\"mark\">(half)</span>";
  current_ += "</td><td class=\"years\">" + YearsText(person) + "</td><td>";
  appendCode(code, person.sex);
  current_ += "</td></tr>\n";
  noteIndexEntry(person, code, std::move(anchor));
  noteLegend(code);
}

// Needs the section to be set already, since its name is part of the line: 5 and 4 under Siblings
// give "There are 5 Siblings, 4 of them half".
void HtmlReport::count(int people, int half) {
  closeTable();
  current_ += "<p class=\"count\">There are " + std::to_string(people) + " ";
  AppendText(current_, sectionName_);
  if (half > 0) current_ += ", " + std::to_string(half) + " of them half";
  current_ += "</p>\n";
}

void HtmlReport::indexLine(std::string_view text) {
  if (currentHeading_.empty()) return;
  if (!indexOpen_) {
    // The first index line ends the last section. The index has its own flag and not sectionOpen_,
    // because finishReport must close its list as well.
    closeSection();
    current_ += "<section class=\"index\" id=\"" + reportId() +
                "-index\">\n<h2>Index of Names</h2>\n<ul class=\"index\">\n";
    indexOpen_ = true;
  }
  current_ += "<li>";
  auto rows = rowsOfEntry_.find(std::string(text));
  // No row was noted under this text, or its anchors are used up by earlier lines: the line is
  // written without a link.
  if (rows == rowsOfEntry_.end() || rows->second.empty()) {
    AppendText(current_, text);
    current_ += "</li>\n";
    return;
  }
  // Taken out of the queue, so that the next line with the same text links to the next person. The
  // move comes first because pop_front destroys the element.
  Row row = std::move(rows->second.front());
  rows->second.pop_front();
  // The last separator counts, as a name could hold one itself. "SMITH, Ann - s" is cut at 10:
  // "SMITH, Ann" becomes the link and " - s" the code. Without a separator the whole text is the
  // link.
  size_t dash = text.rfind(" - ");
  current_ += "<a href=\"#" + row.anchor + "\">";
  AppendText(current_, text.substr(0, dash));
  current_ += "</a>";
  if (dash != std::string_view::npos) {
    current_ += " - ";
    appendCode(text.substr(dash), row.sex);
  }
  current_ += "</li>\n";
}

void HtmlReport::appendLegend() {
  current_ += "<section class=\"codes\" id=\"" + reportId() +
              "-codes\">\n<h2>Codes</h2>\n<dl class=\"legend\">\n";
  for (const std::string& code : legend_) {
    current_ += "<dt>";
    AppendText(current_, code);
    // One entry stands for everybody with this code, so '?' takes the place of a single person's
    // sex.
    current_ += "</dt><dd>" + CodeTitle(code, '?') + "</dd>\n";
  }
  current_ += "</dl>\n</section>\n";
}

void HtmlReport::finishReport() {
  if (currentHeading_.empty()) return;
  closeSection();
  if (indexOpen_) current_ += "</ul>\n</section>\n";
  indexOpen_ = false;
  appendLegend();
  current_ += "</article>\n";
  body_ += current_;
  // Comes after the index and legend are closed, as it changes what reportId returns, and after
  // the article is in body_, so headings and articles stay in step.
  headings_.push_back(std::move(currentHeading_));
  discardReport();
}

// Resets what belongs to the report in progress; body_ and headings_, the finished reports, stay.
void HtmlReport::discardReport() {
  current_.clear();
  currentHeading_.clear();
  sectionNumber_ = 0;
  tableOpen_ = sectionOpen_ = indexOpen_ = false;
  sectionName_.clear();
  rowsOfRin_.clear();
  rowsOfEntry_.clear();
  legend_.clear();
  legendCodes_.clear();
}

// Changes nothing, so it can be called again after more reports. A report not yet finished is left
// out.
std::string HtmlReport::page(std::string_view program, host::CalendarDate date) const {
  std::string out;
  out.reserve(body_.size() + 4096);
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  out += "<meta name=\"generator\" content=\"";
  AppendText(out, program);
  out += "\">\n<title>";
  // A single report gives the page its own heading as title; any other number, 0 included, is
  // counted in words like "3 relationship reports".
  if (headings_.size() == 1) {
    out += headings_.front();
  } else {
    out += std::to_string(headings_.size()) + " relationship reports";
  }
  out += "</title>\n<style>\n";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n";
  if (headings_.size() > 1) {
    out += "<nav aria-label=\"Contents\">\n<h2>Contents</h2>\n<ol>\n";
    for (size_t i = 0; i < headings_.size(); ++i) {
      // Heading i was stored when i others were there, so its article has the id "r" and i + 1,
      // the same number as here.
      out += "<li><a href=\"#r" + std::to_string(i + 1) + "\">" + headings_[i] + "</a></li>\n";
    }
    out += "</ol>\n</nav>\n";
  }
  out += "<main>\n";
  out += body_;
  char iso[16];
  char shown[16];
  // The remainders hold the year to four digits and month and day to two, so the text fits its
  // buffer whatever the date holds. The datetime attribute needs the year first; the reader is
  // shown month, day, year.
  std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", date.year % 10000, date.month % 100,
                date.day % 100);
  std::snprintf(shown, sizeof shown, "%02d-%02d-%04d", date.month % 100, date.day % 100,
                date.year % 10000);
  out += "</main>\n<footer>\n<p>Written <time datetime=\"";
  out += iso;
  out += "\">";
  out += shown;
  out += "</time> by ";
  AppendText(out, program);
  out += "</p>\n</footer>\n</body>\n</html>\n";
  return out;
}

}  // namespace report
