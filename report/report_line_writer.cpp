#include "report/report_line_writer.h"

#include <charconv>

#include "paf/name_table.h"
#include "paf/packed_date.h"
#include "report/relationship_words.h"

namespace report {

namespace {

// The number in decimal, blanks before it up to `width` characters.
void AppendNumber(int number, std::size_t width, std::string& out) {
  char digits[12];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
  const auto length = static_cast<std::size_t>(end.ptr - digits);
  if (length < width) out.append(width - length, ' ');
  out.append(digits, length);
}

// " (born-died)": the birth year, else the christening year; the death
// year, else the burial year; nothing when neither is known.
void AppendLifeYears(const paf::IndividualRecord& person, std::string& out) {
  int born = paf::dateYear(person.birthDate);
  if (born == 0) born = paf::dateYear(person.christeningDate);
  int died = paf::dateYear(person.deathDate);
  if (died == 0) died = paf::dateYear(person.burialDate);
  if (born == 0 && died == 0) return;
  out += " (";
  if (born != 0) {
    AppendNumber(born, 0, out);
    out += '-';
  }
  if (died != 0) AppendNumber(died, 0, out);
  out += ')';
}

// Appends the report line of a person to `out`.
void AppendReportLine(const paf::Database& db, std::int32_t rin,
                      const paf::IndividualRecord& person, std::string& out,
                      PersonMark mark = PersonMark::None) {
  AppendNumber(rin, 6, out);
  out += ".  ";
  paf::appendDisplayName(db, person, out);
  if (mark == PersonMark::Half) out += kHalfMark;
  AppendLifeYears(person, out);
}

}  // namespace

std::string LifeYears(const paf::IndividualRecord& person) {
  std::string years;
  AppendLifeYears(person, years);
  return years;
}

std::string ReportLineText(const paf::Database& db, std::int32_t rin,
                           const paf::IndividualRecord& person) {
  std::string line;
  AppendReportLine(db, rin, person, line);
  return line;
}

void AppendReportLineText(const paf::Database& db, std::int32_t rin,
                          const paf::IndividualRecord& person, std::string& out) {
  AppendReportLine(db, rin, person, out);
}

void AppendIndexEntry(ReportRun& run, const paf::IndividualRecord& person,
                      std::string_view relationCode) {
  std::string& entry = run.entryBuffer;
  entry.clear();
  paf::appendIndexName(run.db, person, entry);
  entry += relationCode;
  if (run.options.words) AppendSexMark(entry, person.sex);
  run.sink.addIndexEntry(entry);
}

void WriteReportLine(ReportRun& run, std::int32_t rin, const paf::IndividualRecord& person,
                     std::string_view relationCode) {
  std::string& line = run.lineBuffer;
  line.clear();
  AppendReportLine(run.db, rin, person, line, run.mark);
  run.sink.personLine(line);
  AppendIndexEntry(run, person, relationCode);
}

}  // namespace report
