#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/clock.h"
#include "paf/database.h"
#include "report/report_observer.h"

namespace report {

// The reports of one run as one self-contained HTML5 page in UTF-8, built
// while the reports run: inline CSS and no scripts; for each report an
// <article> with the heading, one <section> per section of the report (a
// table of RIN, name, years and code, then the count line as the text has
// it), the index of names linking each entry to its person's row, and a
// legend of the codes used; a table of contents when the page holds several
// reports; a footer with the date and the program. Every row carries
// id="rK-rin-N" (K the report's number on the page, N the RIN), and each
// code is an <abbr> whose title spells the relationship out.
class HtmlReport : public ReportObserver {
 public:
  explicit HtmlReport(const paf::Database& db) : db_(db) {}

  void start(std::int32_t rin, const paf::IndividualRecord& person,
             std::string_view heading) override;
  void section(std::string_view name) override;
  void person(std::int32_t rin, const paf::IndividualRecord& person, std::string_view code,
              PersonMark mark) override;
  void count(int people, int half) override;
  void indexLine(std::string_view text) override;

  // The report being built has ended: it goes onto the page.
  void finishReport();
  // The report being built is dropped (one that did not complete).
  void discardReport();
  int reportCount() const { return static_cast<int>(headings_.size()); }

  // The whole page: `program` ("kinfolio 0.1.0") and the date in its footer.
  std::string page(std::string_view program, host::CalendarDate date) const;

 private:
  // A row an index line links to.
  struct Row {
    std::string anchor;
    char sex;
  };

  void closeTable();
  void closeSection();
  void appendCode(std::string_view code, char sex);
  void noteIndexEntry(const paf::IndividualRecord& person, std::string_view code,
                      std::string anchor);
  void noteLegend(std::string_view code);
  void appendLegend();
  std::string anchorFor(std::int32_t rin);
  std::string reportId() const;

  const paf::Database& db_;
  std::vector<std::string> headings_;  // of the reports on the page, as HTML
  std::string body_;                   // the reports on the page
  // The report being built.
  std::string current_;
  std::string currentHeading_;
  int sectionNumber_ = 0;
  bool tableOpen_ = false;
  bool sectionOpen_ = false;
  bool indexOpen_ = false;
  std::string sectionName_;
  std::unordered_map<std::int32_t, int> rowsOfRin_;
  // The anchors of the rows an index line stands for, by the line's text,
  // in report order.
  std::unordered_map<std::string, std::deque<Row>> rowsOfEntry_;
  std::vector<std::string> legend_;  // the codes used, in report order
  std::unordered_set<std::string> legendCodes_;
  std::string entry_;  // reused for each index entry's text
};

}  // namespace report
