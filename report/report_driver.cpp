#include "report/report_driver.h"

#include <cstdio>

#include "console/keyboard.h"
#include "paf/name_table.h"
#include "report/relatives_walk.h"
#include "report/report_line_writer.h"
#include "report/report_observer.h"
#include "text/text.h"

namespace report {

namespace {

constexpr console::Colours kNormalColours{7, 1};
constexpr console::Colours kAlertColours{14, 4};

std::string DateText(host::CalendarDate date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month % 100, date.day % 100,
                date.year % 10000);
  return text;
}

void ShowDeletedMessage(console::Console& screen) {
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

// The report's closing steps: the output file closed and the printer's page
// ended; a failure is said on the screen.
ReportOutcome Finish(ReportRun& run, ReportOutcome outcome) {
  ReportSink& sink = *run.sink;
  if (outcome.end == ReportEnd::Completed && run.aborted) outcome.end = ReportEnd::Aborted;
  if (run.signal != 0) outcome = {ReportEnd::Interrupted, "", run.signal};
  // A report that did not come to its end takes back what it appended to
  // the output file, so no half report is left that looks whole.
  if (run.signal != 0 || sink.failed()) sink.discardOutput();
  sink.finish();
  if (outcome.end == ReportEnd::Interrupted) return outcome;
  if (sink.failed() && outcome.end != ReportEnd::EndProgram) {
    outcome = {ReportEnd::Failed, sink.failure().message};
    // Said on the screen too, so a stopped report never looks complete.
    sink.screen().writeLine("");
    sink.screen().writeLine("The report stopped: " + sink.failure().message);
  }
  return outcome;
}

}  // namespace

std::string HeadingLine(const std::string& displayName, host::CalendarDate date) {
  return text::centred("Relatives of " + displayName + "  " + DateText(date));
}

ReportOutcome ReportRelatives(ReportEnvironment& env, const paf::Database& db, std::int32_t rin,
                              paf::IndividualRecord& individual, paf::MarriageRecord& marriage,
                              report::OutputSettings& settings, IndexEntry& indexEntry,
                              store::ArrayRequest& indexArray) {
  // Callers check the RIN; one that names no record would otherwise give a
  // heading of underscores and nothing else.
  if (rin < 1 || rin > settings.individualCount) {
    return {ReportEnd::Failed, "RIN " + std::to_string(rin) + " is not in the database"};
  }
  ReportSink sink(env.screen, env.printer, env.files, settings, env.utf8OutputFile, env.lfLineEnds);
  ReportRun run{sink, db, settings, individual, marriage};
  run.interruption = env.interruption;
  run.options = env.options;
  run.observer = env.observer;
  sink.observe(env.observer);
  sink.wordsInIndex(env.options.words);
  run.visited.assign(static_cast<size_t>(std::max(settings.individualCount, 0)) + 1, 0);
  if (AbortCheck(run)) return Finish(run, {});
  run.family.load(db, settings.individualCount, settings.marriageCount);

  paf::readIndividual(db, rin, run.individual);
  if (run.individual.sex == 'D') {
    ShowDeletedMessage(sink.screen());
    ReportOutcome index = PrintIndexOfNames(sink, env.store, settings, 0, indexEntry, indexArray);
    if (index.end == ReportEnd::EndProgram) return index;
    return Finish(run, {ReportEnd::DeletedStart, ""});
  }
  run.visited[rin] = 1;
  std::string heading = HeadingLine(paf::displayName(db, run.individual), env.date);
  if (AbortCheck(run)) return Finish(run, {});

  AppendIndexEntry(run, rin, run.individual, " - i");
  run.indexCount = 1;
  sink.heading(heading);
  if (run.observer != nullptr) run.observer->start(rin, run.individual, heading);
  WalkRelatives(run, rin);
  if (run.stopped()) return Finish(run, {});

  ReportOutcome index =
      PrintIndexOfNames(sink, env.store, settings, run.indexCount, indexEntry, indexArray);
  if (index.end == ReportEnd::EndProgram) return index;
  return Finish(run, index);
}

}  // namespace report
