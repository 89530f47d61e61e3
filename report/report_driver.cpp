/*
 * Carries one relationship report from the check of its RIN to the listener's finish.
 * ReportRelatives sets up the run, loads the family links, tells the listener the start, runs the
 * walks and then has the collected index entries printed. The walks share the run's visited marks
 * and index, so the start must be entered in both before they begin. Finish settles which outcome
 * counts when a stop, a signal and a failure meet.
 */
#include "report/report_driver.h"

#include <cstdio>

#include "paf/name_table.h"
#include "report/half_relatives.h"
#include "report/marriage_relatives.h"
#include "report/relationship_finder.h"
#include "report/report_line_writer.h"
#include "report/spouse_sections.h"
#include "report/vertical_walks.h"
#include "text/text.h"

namespace report {

namespace {

// The remainders bound the length: even with three minus signs the text is 13 characters and its
// end mark, within the 16 bytes. July 3 or March 7 read by field order: month 3, day 7, year 1995
// give "03-07-1995".
std::string DateText(host::CalendarDate date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month % 100, date.day % 100,
                date.year % 10000);
  return text;
}

// The report's closing steps: the listener finishes, taking back what it
// wrote when the report did not come to its end; a failure is told to it.
ReportOutcome Finish(ReportRun& run, ReportOutcome outcome) {
  if (outcome.end == ReportEnd::Completed && run.aborted) outcome.end = ReportEnd::Aborted;
  // A signal outranks whatever outcome came in, and returns below before a failure is reported.
  if (run.signal != 0) outcome = {ReportEnd::Interrupted, "", run.signal};
  run.listener.finish(run.signal == 0 && !run.failed());
  if (outcome.end == ReportEnd::Interrupted) return outcome;
  // The listener's status is read after finish(), so that a failure while finishing can still
  // count. A failure of the run itself comes first.
  const host::Status& failure = run.failure.ok ? run.listener.status() : run.failure;
  if (!failure.ok && outcome.end != ReportEnd::EndProgram) {
    outcome = {ReportEnd::Failed, failure.message};
    run.listener.stoppedBy(failure.message);
  }
  return outcome;
}

// The index of names, once the walks are done; a failure of its own stops
// the run as a failed write would.
ReportOutcome PrintIndex(ReportRun& run, std::int32_t indexCount, IndexEntry& indexEntry,
                         store::ArrayRequest& indexArray) {
  ReportOutcome index = PrintIndexOfNames(run.index, run.listener, run.env.store, indexCount,
                                          run.options.words, indexEntry, indexArray);
  // When the listener has failed already, its own status carries the message and run.failure stays
  // as it is.
  if (index.end == ReportEnd::Failed && !run.listener.failed()) {
    run.failure = host::Status::ioError(index.message);
  }
  return index;
}

}  // namespace

std::string HeadingLine(const std::string& displayName, host::CalendarDate date) {
  return text::centred("Relatives of " + displayName + "  " + DateText(date));
}

ReportOutcome ReportRelatives(ReportEnvironment& env, const paf::Database& db, std::int32_t rin,
                              paf::IndividualRecord& individual, paf::MarriageRecord& marriage,
                              const report::OutputSettings& settings, IndexEntry& indexEntry,
                              store::ArrayRequest& indexArray) {
  // Callers check the RIN; one that names no record would otherwise give a
  // heading of underscores and nothing else.
  if (rin < 1 || rin > settings.individualCount) {
    return {ReportEnd::Failed, "RIN " + std::to_string(rin) + " is not in the database"};
  }
  ReportRun run{env, db, settings, individual, marriage};
  run.index.reserve(static_cast<size_t>(std::max(settings.individualCount, 0)) + 1);
  run.visited.assign(static_cast<size_t>(std::max(settings.individualCount, 0)) + 1, 0);
  // A key that is already waiting ends the report before the family links are loaded.
  if (AbortCheck(run)) return Finish(run, {});
  run.family.load(db, settings.individualCount, settings.marriageCount);

  paf::readIndividual(db, rin, run.individual);
  if (run.individual.sex == 'D') {
    run.listener.deletedStart();
    ReportOutcome index = PrintIndex(run, 0, indexEntry, indexArray);
    // An end of the program goes straight to the caller, without finish() on the listener.
    if (index.end == ReportEnd::EndProgram) return index;
    return Finish(run, {ReportEnd::DeletedStart, ""});
  }
  // Marked before the walks, so that links leading back to the start do not list that person as a
  // relative.
  run.visited[rin] = 1;
  std::string heading = HeadingLine(paf::displayName(db, run.individual), env.date);
  if (AbortCheck(run)) return Finish(run, {});

  // The start has an index entry but no line in a section, hence the count of 1 before the walks.
  AppendIndexEntry(run, rin, run.individual, " - i");
  run.indexCount = 1;
  run.listener.start(rin, run.individual, heading);
  if (run.options.half || run.options.spouses) {
    run.plainReach = PlainReportReach(db, rin);
    // Brought to the length of run.visited, so that both lists take the same RINs as index.
    run.plainReach.resize(run.visited.size(), 0);
  }
  if (run.options.spouses) {
    if (run.options.half) run.halfReach = HalfReach(run, rin);
    PrintOwnSpouses(run, rin);
  }

  DescendantWalk(run, rin);
  if (!run.stopped()) AncestorWalk(run, rin);
  if (!run.stopped() && run.options.inLaws) PrintInLaws(run, rin);
  if (!run.stopped() && run.options.steps) PrintStepRelatives(run, rin);
  if (run.stopped()) return Finish(run, {});

  // Reached only when no walk was stopped, so an index is printed for whole lists alone.
  ReportOutcome index = PrintIndex(run, run.indexCount, indexEntry, indexArray);
  if (index.end == ReportEnd::EndProgram) return index;
  return Finish(run, index);
}

}  // namespace report
