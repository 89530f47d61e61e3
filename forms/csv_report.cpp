/*
 * Writes each person a report lists as one CSV row. start() opens a report and writes the starting
 * person's row, section() sets the heading the following rows carry, person() adds a row, and
 * finish() keeps the report or takes it back. row() builds every data row in reused buffers.
 */
#include "forms/csv_report.h"

#include <algorithm>

#include "paf/name_table.h"
#include "report/relationship_words.h"
#include "text/cp437.h"
#include "text/text.h"

namespace forms {
namespace {

constexpr std::string_view kHeader =
    "report,section,rin,surname,given1,given2,given3,title,born,died,code,words\r\n";

// Appends one field, quoted when it holds a comma, a quote or a line end.
void AppendField(std::string& row, std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
    row += utf8;
    return;
  }
  row += '"';
  for (char c : utf8) {
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

// A text of the database as a field: UTF-8 (every byte as its glyph, so
// no control character gets through), and never taken for a formula.
void AppendNameField(std::string& row, std::string_view cp437, std::string& utf8) {
  utf8.clear();
  // The apostrophe goes in before the quoting, so it ends up inside the quotes: =A,B becomes
  // "'=A,B".
  if (!cp437.empty() && std::string_view("=+-@").find(cp437.front()) != std::string_view::npos) {
    utf8 += '\'';
  }
  text::appendCp437AsUtf8(utf8, cp437);
  AppendField(row, utf8);
}

void AppendYear(std::string& row, int year) {
  if (year != 0) row += std::to_string(year);
}

}  // namespace

void CsvReport::start(std::int32_t rin, const paf::IndividualRecord& person, std::string_view) {
  start_ = rin;
  section_.clear();
  // The header belongs to the report that writes it, and goes again if that report is taken back.
  headerPending_ = !headerWritten_;
  if (headerPending_) noteFailure(output_.write(kHeader));
  row(rin, report::personFacts(person), " - i");
}

void CsvReport::section(std::string_view name) {
  section_.clear();
  // Quoted once here, so row() appends it as it is.
  AppendField(section_, text::cp437ToUtf8(text::withoutLeadingBlanks(name)));
}

void CsvReport::person(const report::ListedPerson& person) {
  row(person.rin, person.facts, person.code, person.spouse);
}

void CsvReport::row(std::int32_t rin, const report::PersonFacts& facts, std::string_view code,
                    const report::Kinship* spouse) {
  row_.clear();
  row_ += std::to_string(start_);
  row_ += ',';
  row_ += section_;
  row_ += ',';
  row_ += std::to_string(rin);
  for (std::int32_t name : {facts.names.surname, facts.names.given1, facts.names.given2,
                            facts.names.given3, facts.names.title}) {
    row_ += ',';
    if (name != 0) AppendNameField(row_, paf::nameView(db_, name), name_);
  }
  row_ += ',';
  AppendYear(row_, facts.born);
  row_ += ',';
  AppendYear(row_, facts.died);
  row_ += ',';
  // " - 1c1r" becomes "1c1r"; the min keeps substr from throwing on a code shorter than three
  // characters. ListedWords below still gets the full code.
  std::string_view bare = code.substr(std::min<std::size_t>(code.size(), 3));  // after " - "
  AppendField(row_, bare);
  row_ += ',';
  AppendField(row_, report::ListedWords(db_, facts.names, facts.sex, code, spouse));
  row_ += "\r\n";
  noteFailure(output_.write(row_));
}

void CsvReport::finish(bool whole) {
  bool kept = whole && !failed();
  noteFailure(output_.end(kept));
  // Set only for a kept report; after a dropped one the next start() writes the header again.
  if (kept && headerPending_) headerWritten_ = true;
  headerPending_ = false;
}

}  // namespace forms
