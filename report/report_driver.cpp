#include "report/report_driver.h"

#include <cstdio>

#include "console/keyboard.h"
#include "paf/name_table.h"
#include "report/report_line_writer.h"
#include "report/report_output.h"
#include "report/vertical_walks.h"
#include "text/text.h"

namespace report {

using report::OutputDestination;

namespace {

constexpr console::Colours kNormalColours{7, 1};
constexpr console::Colours kAlertColours{14, 4};

std::string DateText(host::CalendarDate date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month % 100, date.day % 100,
                date.year % 10000);
  return text;
}

void ShowDeletedMessage(ReportRun& run) {
  console::Console& screen = run.env.screen;
  std::string blanks(60, ' ');
  screen.setColours(kNormalColours);
  screen.moveTo(23, 1);
  screen.write(blanks);
  screen.moveTo(23, 1);
  screen.setColours(kAlertColours);
  screen.write("Individual record is deleted.  Hit <Enter>");
  screen.setColours(kNormalColours);
  console::waitKey(screen);
  screen.moveTo(23, 1);
  screen.write(blanks);
}

void ShowHeading(ReportRun& run, const std::string& heading) {
  console::Console& screen = run.env.screen;
  screen.clearScreen();
  screen.moveTo(25, 25);
  screen.write("Hit any key to quit");
  screen.moveTo(1, 1);
  screen.writeLine(heading);
  if (run.settings.destination == OutputDestination::Printer) {
    // The switch-on codes go out at the start of each report's heading, so
    // that the compressed setting compresses the report; the index switches
    // it off again.
    SendCompressionCodes(run, run.settings.compressOnCodes, run.settings.compressOnCount);
    std::string bytes;
    for (int i = 0; i < run.settings.topMargin; ++i) bytes += "\r\n";
    bytes += text::blanks(run.settings.leftMargin) + heading + "\r\n";
    SendToPrinter(run, bytes);
    run.settings.lineCount = static_cast<std::int16_t>(run.settings.topMargin + 1);
  } else if (run.settings.destination == OutputDestination::File) {
    AppendToOutputFile(run, heading + "\r\n");
  }
}

// Closes the output file and ends the printer's page.
void Cleanup(ReportRun& run) {
  CloseRunFiles(run);
  if (run.settings.destination == OutputDestination::Printer && run.env.printer != nullptr) {
    // The page is ended even after a failure elsewhere, so the printer is
    // left at the top of a page.
    NoteFailure(run, run.env.printer->send("\f\r\n"));
    NoteFailure(run, run.env.printer->flush());
  }
}

ReportOutcome Finish(ReportRun& run, ReportOutcome outcome) {
  Cleanup(run);
  if (outcome.end == ReportEnd::Completed && run.aborted) outcome.end = ReportEnd::Aborted;
  if (!run.failure.ok && outcome.end != ReportEnd::EndProgram) {
    outcome = {ReportEnd::Failed, run.failure.message};
    // Said on the screen too, so a stopped report never looks complete.
    run.env.screen.writeLine("");
    run.env.screen.writeLine("The report stopped: " + run.failure.message);
  }
  return outcome;
}

}  // namespace

std::string HeadingLine(const std::string& displayName, host::CalendarDate date) {
  return text::centred("Relatives of " + displayName + "  " + DateText(date));
}

ReportOutcome ReportRelatives(ReportEnvironment& env, const paf::Database& db,
                              std::int32_t rin, paf::IndividualRecord& individual,
                              paf::MarriageRecord& marriage,
                              report::OutputSettings& settings, IndexEntry& indexEntry,
                              store::ArrayRequest& indexArray) {
  // Callers check the RIN; one that names no record would otherwise give a
  // heading of underscores and nothing else.
  if (rin < 1 || rin > settings.individualCount) {
    return {ReportEnd::Failed, "RIN " + std::to_string(rin) + " is not in the database"};
  }
  ReportRun run{env, db, settings, individual, marriage, text::trimTrailingBlanks(settings.databaseDir)};
  run.visited.assign(static_cast<size_t>(std::max(settings.individualCount, 0)) + 1, 0);
  if (AbortCheck(run)) return Finish(run, {});

  paf::readIndividual(db, rin, run.individual);
  if (run.individual.sex == 'D') {
    ShowDeletedMessage(run);
    ReportOutcome index = PrintIndexOfNames(run, indexEntry, indexArray);
    if (index.end == ReportEnd::EndProgram) return index;
    return Finish(run, {ReportEnd::DeletedStart, ""});
  }
  run.visited[rin] = 1;
  std::string heading = HeadingLine(paf::displayName(db, run.individual), env.date);
  if (AbortCheck(run)) return Finish(run, {});

  AppendIndexEntry(run, run.individual, " - i");
  run.indexCount = 1;
  ShowHeading(run, heading);

  DescendantWalk(run, rin);
  if (!run.stopped()) AncestorWalk(run, rin);
  if (run.stopped()) return Finish(run, {});

  ReportOutcome index = PrintIndexOfNames(run, indexEntry, indexArray);
  if (index.end == ReportEnd::EndProgram) return index;
  return Finish(run, index);
}

}  // namespace report
