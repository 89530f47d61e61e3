#include "report/report_line_writer.h"

#include "paf/name_table.h"
#include "paf/packed_date.h"

namespace report {

namespace {

void AppendLifeYears(const paf::IndividualRecord& person, std::string& out) {
  std::string born = paf::yearText(person.birthDate);
  if (born.empty()) born = paf::yearText(person.christeningDate);
  std::string died = paf::yearText(person.deathDate);
  if (died.empty()) died = paf::yearText(person.burialDate);
  if (born.empty() && died.empty()) return;
  out += " (";
  if (!born.empty()) {
    out += born;
    out += '-';
  }
  out += died;
  out += ')';
}

// Appends the report line of a person to `out`.
void AppendReportLine(const paf::Database& db, std::int32_t rin,
                      const paf::IndividualRecord& person, std::string& out,
                      PersonMark mark = PersonMark::None) {
  std::string number = std::to_string(rin);
  if (number.size() < 6) out.append(6 - number.size(), ' ');
  out += number;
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
