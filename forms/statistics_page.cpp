/*
 * Builds a complete HTML page of family statistics as one string, with its style sheet inside it.
 * StatisticsPage writes the sections from top to bottom, and the small helpers append rows and
 * bars to the same string. The figures arrive already computed; the database is read only to name
 * the people that some figures point to. Names, titles and labels stay in code page 437 until
 * AppendMarkupText converts and escapes them, so such text must not be added to the page directly.
 */
#include "forms/statistics_page.h"

#include <algorithm>
#include <cstdio>

#include "forms/markup_text.h"
#include "paf/name_table.h"

namespace forms {
namespace {

// The bars are nothing but background colour, which browsers may drop when printing;
// print-color-adjust asks them to keep it.
constexpr const char* kStyle =
    "body{font-family:system-ui,sans-serif;margin:0 auto;max-width:60rem;padding:0 .75rem}"
    "h1{font-size:1.4rem}h2{font-size:1.1rem;margin-top:1.5rem}"
    "section{break-inside:avoid;page-break-inside:avoid}"
    "table{border-collapse:collapse;width:100%}"
    "th,td{text-align:left;padding:.15rem .4rem;vertical-align:middle}"
    "td.n{text-align:right;white-space:nowrap;font-variant-numeric:tabular-nums}"
    "td.bar{width:40%}"
    ".b{display:block;height:.8rem;background:#4a6fa5;print-color-adjust:exact;"
    "-webkit-print-color-adjust:exact}"
    ".b.d{background:#a5574a}"
    "footer{font-size:.9rem;opacity:.7;margin:1.5rem 0 1rem}";

std::string Number(double value, const char* format = "%.0f") {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A bar of `value` out of `most`, as a share of its cell.
void AppendBar(std::string& out, double value, double most, bool second = false) {
  // A table whose largest value is zero gets empty bars instead of a division by zero. A value of
  // 3 out of 8 gives a width of 37.5%.
  double percent = most > 0 ? 100.0 * value / most : 0;
  out += "<div class=\"b";
  out += second ? " d" : "";
  out += "\" style=\"width:" + Number(percent, "%.1f") + "%\"></div>";
}

// Takes the label as raw code page 437 text and escapes it here, so a caller that escaped it
// beforehand would have it escaped twice.
void AppendRow(std::string& out, std::string_view label, std::int64_t value, std::int64_t most) {
  out += "<tr><th scope=\"row\">";
  AppendMarkupText(out, label);
  out += "</th><td class=\"n\">" + std::to_string(value) + "</td><td class=\"bar\">";
  AppendBar(out, static_cast<double>(value), static_cast<double>(most));
  out += "</td></tr>\n";
}

void AppendNames(std::string& out, const char* heading, const std::vector<paf::NameCount>& names) {
  out += "<section>\n<h2>";
  out += heading;
  out += "</h2>\n<table>\n";
  // The first name sets the full width, so the list has to come with the most common name first; a
  // larger count further down would give a bar wider than its cell. The heading goes in unescaped
  // and must already be valid markup.
  std::int32_t most = names.empty() ? 0 : names.front().people;
  for (const paf::NameCount& name : names) AppendRow(out, name.text, name.people, most);
  out += "</table>\n</section>\n";
}

// RIN 0 means that nobody is recorded and gives "?" without a read. The result is still code page
// 437 text and has to be escaped by whoever puts it on the page.
std::string Who(const paf::Database& db, std::int32_t rin) {
  if (rin == 0) return "?";
  paf::IndividualRecord person;
  paf::readIndividual(db, rin, person);
  return std::to_string(rin) + " " + paf::displayName(db, person);
}

}  // namespace

std::string StatisticsPage(const paf::Database& db, const paf::Statistics& s,
                           std::string_view title, std::string_view program) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  AppendMarkupText(out, title);
  out += "</title>\n<style>";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n<main>\n<h1>";
  AppendMarkupText(out, title);
  out += "</h1>\n<section>\n<h2>People</h2>\n<table>\n";
  AppendRow(out, "Men", s.men, s.people);
  AppendRow(out, "Women", s.women, s.people);
  AppendRow(out, "Sex not recorded", s.sexNotRecorded, s.people);
  AppendRow(out, "Living", s.living, s.people);
  AppendRow(out, "Not living", s.people - s.living, s.people);
  AppendRow(out, "Without parents", s.withoutParents, s.people);
  AppendRow(out, "Without any date", s.withoutDates, s.people);
  AppendRow(out, "Without a name", s.withoutName, s.people);
  out += "</table>\n<p>" + std::to_string(s.people) + " people, " + std::to_string(s.families) +
         " families, " + std::to_string(s.generations) +
         " generations in the longest line of descent";
  // An earliest year of 0 means there is no dated range to show, so the sentence ends after the
  // generations.
  if (s.earliestYear != 0) {
    out += ", dated from " + std::to_string(s.earliestYear) + " to " + std::to_string(s.latestYear);
  }
  out += ".</p>\n</section>\n";

  out +=
      "<section>\n<h2>Births and deaths by century</h2>\n<table>\n"
      "<tr><th scope=\"col\">Century</th><th scope=\"col\">Births</th>"
      "<th scope=\"col\">Deaths</th><th scope=\"col\">Births (blue) and deaths (red)</th></tr>\n";
  // Births and deaths share one scale across all centuries, so that any two bars can be compared.
  // If the largest figure is 50 deaths, 40 births fill 80% of the cell.
  std::int32_t most = 0;
  for (const paf::CenturyFigures& c : s.centuries) most = std::max({most, c.births, c.deaths});
  for (const paf::CenturyFigures& c : s.centuries) {
    out += "<tr><th scope=\"row\">" + std::to_string(c.century) + "s</th><td class=\"n\">" +
           std::to_string(c.births) + "</td><td class=\"n\">" + std::to_string(c.deaths) +
           "</td><td class=\"bar\">";
    AppendBar(out, c.births, most);
    AppendBar(out, c.deaths, most, true);
    out += "</td></tr>\n";
  }
  out += "</table>\n</section>\n";

  out +=
      "<section>\n<h2>Lifespans by century of birth</h2>\n<table>\n"
      "<tr><th scope=\"col\">Century</th><th scope=\"col\">Known</th>"
      "<th scope=\"col\">Average</th><th scope=\"col\">Longest</th>"
      "<th scope=\"col\">Average</th></tr>\n";
  for (const paf::CenturyFigures& c : s.centuries) {
    // A century without a known lifespan has no average, and skipping it also keeps the division
    // below from dividing by zero.
    if (c.lifespans == 0) continue;
    // The cast keeps the fraction: 125 years over 2 lifespans give 62.5, where whole numbers would
    // give 62.
    double average = static_cast<double>(c.lifeYears) / c.lifespans;
    out += "<tr><th scope=\"row\">" + std::to_string(c.century) + "s</th><td class=\"n\">" +
           std::to_string(c.lifespans) + "</td><td class=\"n\">" + Number(average, "%.1f") +
           "</td><td>" + std::to_string(c.longest) + " (";
    AppendMarkupText(out, Who(db, c.longestRin));
    out += ")</td><td class=\"bar\">";
    // Measured against a fixed 100 years and not the highest average, so the width reads directly
    // as years: 62.5 years fill 62.5% of the cell.
    AppendBar(out, average, 100);
    out += "</td></tr>\n";
  }
  out += "</table>\n</section>\n";

  AppendNames(out, "Most common surnames", s.surnames);
  AppendNames(out, "Most common given names", s.givenNames);

  out += "<section>\n<h2>Largest families</h2>\n<table>\n";
  // As with the names, the first family sets the scale, so the largest must come first.
  std::int32_t largest = s.largestFamilies.empty() ? 0 : s.largestFamilies.front().children;
  for (const paf::FamilySize& f : s.largestFamilies) {
    AppendRow(out, Who(db, f.husband) + " and " + Who(db, f.wife), f.children, largest);
  }
  out += "</table>\n</section>\n</main>\n<footer>Made by ";
  AppendMarkupText(out, program);
  out += "</footer>\n</body>\n</html>\n";
  return out;
}

}  // namespace forms
