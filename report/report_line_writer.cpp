#include "report/report_line_writer.h"

#include <cstring>

#include "paf/name_table.h"
#include "paf/packed_date.h"
#include "report/relationship_words.h"

namespace report {

namespace {

// The number in decimal at `at`, blanks before it up to `width` characters
// (at most 11); returns where it ends. Lines are put together in a small
// buffer and appended once, as each append of a string costs more than
// the characters it adds.
char* PutNumber(int number, std::size_t width, char* at) {
  char digits[12];
  char* const end = digits + sizeof digits;
  char* first = end;
  auto value = static_cast<unsigned>(number);
  if (number < 0) value = 0u - value;
  do {
    *--first = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  if (number < 0) *--first = '-';
  for (auto length = static_cast<std::size_t>(end - first); length < width; ++length) *at++ = ' ';
  while (first != end) *at++ = *first++;
  return at;
}

// " (born-died)": the birth year, else the christening year; the death
// year, else the burial year (PersonFacts holds them so); nothing when
// neither is known.
void AppendLifeYears(const PersonFacts& person, std::string& out) {
  int born = person.born;
  int died = person.died;
  if (born == 0 && died == 0) return;
  char text[32];
  char* at = text;
  *at++ = ' ';
  *at++ = '(';
  if (born != 0) {
    at = PutNumber(born, 0, at);
    *at++ = '-';
  }
  if (died != 0) at = PutNumber(died, 0, at);
  *at++ = ')';
  out.append(text, static_cast<std::size_t>(at - text));
}

}  // namespace

void AppendReportLine(const paf::Database& db, std::int32_t rin, const PersonFacts& person,
                      std::string& out, PersonMark mark) {
  char number[24];
  char* at = PutNumber(rin, 6, number);
  std::memcpy(at, ".  ", 3);
  out.append(number, static_cast<std::size_t>(at + 3 - number));
  paf::appendDisplayName(db, person.names, out);
  if (mark == PersonMark::Half) out += kHalfMark;
  AppendLifeYears(person, out);
}

std::string LifeYears(const paf::IndividualRecord& person) {
  std::string years;
  AppendLifeYears(personFacts(person), years);
  return years;
}

std::string ReportLineText(const paf::Database& db, std::int32_t rin,
                           const paf::IndividualRecord& person) {
  std::string line;
  AppendReportLine(db, rin, personFacts(person), line);
  return line;
}

void AppendReportLineText(const paf::Database& db, std::int32_t rin,
                          const paf::IndividualRecord& person, std::string& out) {
  AppendReportLine(db, rin, personFacts(person), out);
}

void AppendIndexEntry(ReportRun& run, std::int32_t rin, const paf::IndividualRecord& person,
                      std::string_view relationCode) {
  AppendIndexEntry(run, rin, personFacts(person), relationCode);
}

void AppendIndexEntry(ReportRun& run, std::int32_t rin, const PersonFacts& person,
                      std::string_view relationCode) {
  AppendIndexEntry(run, rin, person, relationCode, nullptr);
}

void AppendIndexEntry(ReportRun& run, std::int32_t rin, const PersonFacts& person,
                      std::string_view relationCode, const Kinship* spouse) {
  std::string& entry = run.entryBuffer;
  entry.clear();
  paf::appendIndexName(run.db, person.names, entry);
  entry += relationCode;
  if (run.options.words) {
    AppendSexMark(entry, WordedSex(run.db, person.names, person.sex));
    if (spouse != nullptr) AppendSpouseMark(entry, *spouse);
  }
  run.index.add(entry, rin);
}

}  // namespace report
