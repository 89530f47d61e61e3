#include "report/report_line_writer.h"

#include "paf/name_table.h"
#include "paf/packed_date.h"
#include "report/report_output.h"

namespace report {

using flow::OutputDestination;

std::string LifeYears(const paf::IndividualRecord& person) {
  std::string born = paf::yearText(person.birthDate);
  if (born.empty()) born = paf::yearText(person.christeningDate);
  std::string died = paf::yearText(person.deathDate);
  if (died.empty()) died = paf::yearText(person.burialDate);
  if (born.empty() && died.empty()) return "";
  std::string years = " (";
  if (!born.empty()) years += born + "-";
  years += died;
  years += ")";
  return years;
}

std::string ReportLineText(const paf::Database& db, std::int32_t rin,
                           const paf::IndividualRecord& person) {
  std::string number = std::to_string(rin);
  std::string line = number.size() < 6 ? std::string(6 - number.size(), ' ') : "";
  line += number;
  line += ".  ";
  line += paf::displayName(db, person);
  line += LifeYears(person);
  return line;
}

void AppendIndexEntry(ReportRun& run, const paf::IndividualRecord& person,
                      std::string_view relationCode) {
  if (!run.failure.ok) return;
  if (!run.indexFile) {
    host::OpenResult opened = run.env.files.openForWriting(
        run.directory + "ZR.IDX", host::WriteMode::Append, host::LinkPolicy::RefuseSymlink);
    if (!opened.status.ok) {
      NoteFailure(run, opened.status);
      return;
    }
    run.indexFile = std::move(opened.file);
  }
  std::string entry = paf::indexName(run.db, person);
  entry += relationCode;
  entry += "\r\n";
  NoteFailure(run, run.indexFile->write(entry));
}

void AdvancePrinterLine(ReportRun& run, std::int16_t& lineCount) {
  const flow::OutputSettings& s = run.settings;
  lineCount = static_cast<std::int16_t>(lineCount + 1);
  if (lineCount < s.paperHeight - s.bottomMargin) return;
  std::string eject = "\f\r\n";
  for (int i = 1; i < s.topMargin; ++i) eject += "\r\n";
  SendToPrinter(run, eject);
  lineCount = s.topMargin;
}

void WriteReportLine(ReportRun& run, std::int32_t rin,
                     const paf::IndividualRecord& person,
                     std::string_view relationCode) {
  std::string line = ReportLineText(run.db, rin, person);
  run.env.screen.writeLine(line);
  if (run.settings.destination == OutputDestination::Printer) {
    SendToPrinter(run, Blanks(run.settings.leftMargin) + line + "\r\n");
    AdvancePrinterLine(run, run.settings.lineCount);
  } else if (run.settings.destination == OutputDestination::File) {
    AppendToOutputFile(run, line + "\r\n");
  }
  AppendIndexEntry(run, person, relationCode);
}

}  // namespace report
