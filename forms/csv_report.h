#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "forms/report_file.h"
#include "paf/database.h"
#include "report/report_listener.h"

namespace forms {

// The reports of a run as comma-separated values for a spreadsheet: a
// header row, then one row per person each report lists, the starting
// individual first (section empty, code "i"):
//   report,section,rin,surname,given1,given2,given3,title,born,died,code,words
// `report` is the RIN of the report's starting individual; the names as
// stored, in UTF-8; born and died the years the report line shows (birth,
// else christening; death, else burial), empty when unknown; the code as in
// the index without its " - " ("1c1r", "hb", "sp") and the relationship in
// words. Rows end with CR LF and a field holding a comma, a quote or a line
// end is quoted, its quotes doubled (RFC 4180). A name that a spreadsheet
// would take for a formula (starting with = + - or @) gets a
// leading apostrophe, so opening the file never runs what a database holds.
// Rows are written as the report goes; a report that does not complete is
// taken back from a regular file.
class CsvReport : public report::ReportListener {
 public:
  CsvReport(const paf::Database& db, report::OpenOutput output)
      : db_(db), output_(std::move(output)) {}

  void start(std::int32_t rin, const paf::IndividualRecord& person,
             std::string_view heading) override;
  void section(std::string_view name) override;
  void person(const report::ListedPerson& person) override;
  void count(std::string_view, int, int) override {}
  void indexLine(const report::IndexLine&) override {}
  void finish(bool whole) override;

 private:
  void row(std::int32_t rin, const report::PersonFacts& facts, std::string_view code,
           const report::Kinship* spouse = nullptr);

  const paf::Database& db_;
  ReportFile output_;
  bool headerWritten_ = false;  // by a report that was kept
  bool headerPending_ = false;  // written by the report under way
  std::int32_t start_ = 0;
  std::string section_;  // UTF-8, quoted as a field
  std::string row_;      // reused for each row
  std::string name_;     // and for each name
};

}  // namespace forms
