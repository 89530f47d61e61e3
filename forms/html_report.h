#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/markup_buffer.h"
#include "forms/report_file.h"
#include "host/clock.h"
#include "paf/database.h"
#include "report/kinship.h"
#include "report/report_listener.h"

namespace forms {

// The reports of one run as one self-contained HTML5 page in UTF-8, built
// while the reports run: inline CSS and no scripts; for each report an
// <article> with the heading, a kinship grid (generations up from the
// starting individual to the common ancestor by generations down from it,
// each cell the count of a section and a link to it), one <section> per
// section of the report (a table of RIN, name, years and code, then the
// count line as the text has it), the index of names linking each entry to
// its person's row, and a legend of the codes used; a table of contents when
// the page holds several reports; a footer with the date and the program.
// Every row carries id="rK-rin-N" (K the report's number on the page, N the
// RIN), and each code is an <abbr> whose title spells the relationship out.
class HtmlReport : public report::ReportListener {
 public:
  explicit HtmlReport(const paf::Database& db) : db_(db) {}
  // A page written to `output` at the end of the run (finishRun()), when
  // a report of it completed, `program` and `date` in its footer; with
  // `chartGenerations`, each report shows the hourglass chart of its
  // starting individual over that many generations (forms/family_chart.h)
  // after its heading.
  HtmlReport(const paf::Database& db, report::OpenOutput output, std::string program,
             host::CalendarDate date, int chartGenerations = 0)
      : db_(db),
        output_(std::move(output)),
        program_(std::move(program)),
        date_(date),
        chartGenerations_(chartGenerations) {}

  void start(std::int32_t rin, const paf::IndividualRecord& person,
             std::string_view heading) override;
  void sectionKinship(const report::Kinship& kinship) override;
  void section(std::string_view name) override;
  void person(const report::ListedPerson& person) override;
  void count(std::string_view name, int people, int half) override;
  void expectIndexLines(const std::vector<report::IndexedPerson>& people) override;
  void indexLine(const report::IndexLine& line) override;
  bool wantsIndexPeople() const override { return true; }
  // A whole report goes onto the page (finishReport()), any other is
  // dropped (discardReport()).
  void finish(bool whole) override;
  // Writes the page of the reports that completed; none, no page, and
  // whatever the output held stays as it was.
  void finishRun() override;

  // The report being built has ended: it goes onto the page.
  void finishReport();
  // The report being built is dropped (one that did not complete).
  void discardReport();
  int reportCount() const { return static_cast<int>(headings_.size()); }

  // The whole page, `program` ("kinfolio 0.1.0") and the date in its
  // footer, handed to `write` in pieces.
  void writePage(std::string_view program, host::CalendarDate date,
                 const std::function<void(std::string_view)>& write) const;
  std::string page(std::string_view program, host::CalendarDate date) const;

 private:
  // The row of each person told of, in the order told: what an index line
  // naming that person links to.
  struct Row {
    std::int32_t rin;
    int occurrence;  // 1 for the person's first row in the report
    char sex;
    int title;  // in titles_, the title of the row's code; -1 for none yet
  };
  class RowWriter;
  // A code (" - " left off) and the relationship it spells out for one sex.
  struct CodeTitle {
    std::string code;
    std::string words;
  };
  struct GridCell {
    int up;
    int down;
    int people;
    int section;
  };

  void closeTable();
  void closeSection();
  int titleOf(std::string_view body, char sex, int title = -1);
  void appendCode(RowWriter& w, std::string_view body, int title) const;
  int codeTitle(std::string_view code, char sex);
  int spouseTitle(std::string_view code, report::Kinship spouse, char sex);
  void appendAnchor(RowWriter& w, std::int32_t rin, int occurrence) const;
  int nextOccurrence(std::int32_t rin);
  void noteRow(char sex, std::int32_t rin, int occurrence, int title);
  void noteLegend(std::string_view code);
  void notePlace(std::string_view code);
  void appendLegend();
  std::string kinshipGrid() const;
  void appendGridRows(std::string& out, int maxUp, int from, int to) const;
  MarkupBuffer& out();
  void newPiece();
  void nextPieceIfFull();
  std::string reportId() const;

  const paf::Database& db_;
  ReportFile output_{report::OpenOutput{}};
  std::string program_;
  host::CalendarDate date_{};
  int chartGenerations_ = 0;
  std::vector<std::string> headings_;  // of the reports on the page, as HTML
  // The reports on the page, in pieces of about kPieceSize bytes so that a
  // long report is never copied as it grows; the last piece is the one being
  // written.
  std::vector<MarkupBuffer> pieces_;
  // The report being built: its first piece, and the piece its kinship
  // grid goes into once the report is done.
  size_t reportFirstPiece_ = 0;
  size_t gridPiece_ = 0;
  std::string currentHeading_;
  std::string id_;  // "r2"
  int sectionNumber_ = 0;
  bool tableOpen_ = false;
  bool sectionOpen_ = false;
  bool indexOpen_ = false;
  bool sectionPlaced_ = false;
  std::string sectionName_;                        // as the page names it
  std::optional<report::Kinship> headingKinship_;  // of the section to come
  std::optional<report::Kinship> sectionPlace_;    // a blood relationship
  int siblingsUp_ = 0;
  std::vector<GridCell> grid_;
  std::vector<std::uint16_t> rowsOfRin_;  // rows so far, by RIN
  std::vector<Row> rows_;
  std::vector<std::string> legend_;  // the codes used, in report order
  std::string lastLegendCode_;
  // Every title spelled out in the report, so that an index line takes its
  // row's instead of spelling it out again.
  std::vector<CodeTitle> titles_;
  std::map<std::string, int> spouseTitles_;  // by their words, in titles_
  // The titles of the last code spelled out, for a man, a woman, and a
  // person whose sex is not known.
  std::string titledCode_;
  int titled_[3] = {-1, -1, -1};
  std::string name_;  // reused for each name
};

}  // namespace forms
