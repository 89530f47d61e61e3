#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/clock.h"
#include "host/status.h"
#include "paf/database.h"
#include "paf/records.h"
#include "report/family_table.h"
#include "report/generation_lists.h"
#include "report/index_entries.h"
#include "report/output_settings.h"
#include "report/report_listener.h"

namespace store {
class Store;
}

namespace report {

// What a report lists beyond the blood relatives of the parents' marriages.
struct ReportOptions {
  // The children of each ancestor's other marriages and their descendants,
  // marked " (half)" with codes starting "h".
  bool half = false;
  // After each section, the spouses of its people who are no blood
  // relatives.
  bool spouses = false;
  // The relationship in words after each code of the index of names
  // (report/relationship_words.h), and in the JSON form.
  bool words = false;
  // After the blood relatives, step-parents and step-siblings
  // (report/marriage_relatives.h).
  bool steps = false;
  // After the blood relatives, those of the starting individual's spouses
  // (report/marriage_relatives.h); the caller lists spouses too.
  bool inLaws = false;
};

// What the caller lends to every report: the listener every form of the
// report is told through, the record array store for the index, the date
// the heading shows, and what the report lists.
struct ReportEnvironment {
  ReportListener& listener;
  store::Store& store;
  host::CalendarDate date;
  // Asked at every abort check: the number of a signal that asks the report
  // to stop (host::interruptionSignal), or 0. None when not set.
  int (*interruption)() = nullptr;
  ReportOptions options{};
};

// How a report ended.
enum class ReportEnd {
  Completed,     // every section and the index were printed
  Aborted,       // a key was pressed; the index was not printed
  DeletedStart,  // the starting record is marked deleted
  Failed,        // a file could not be written; see the message
  EndProgram,    // the index could not be built; the program must end
  Interrupted,   // a signal asked the program to stop; see signal
};

struct ReportOutcome {
  ReportEnd end = ReportEnd::Completed;
  std::string message;  // for Failed and EndProgram
  int signal = 0;       // for Interrupted
};

// How the people a walk prints are related to the starting individual: the
// code of the index (" - 1c") and the mark; for a spouse, whose spouse.
struct Relation {
  std::string_view code;
  PersonMark mark = PersonMark::None;
  const Kinship* spouse = nullptr;
};

// How the walks reached a person from the one before it on its line: as a
// child, a parent or a sibling (full or half) of that person, as a spouse,
// or as a relative by marriage of the person named (report/
// marriage_relatives.h).
enum class Step { Child, Parent, Sibling, Spouse, ByMarriage };

struct Reached {
  std::int32_t from = 0;
  Step step = Step::Child;
};

struct ReportRun;

// Told of every person a run that prints nothing places, in the report's
// order, instead of the listener.
class PlacementListener {
 public:
  virtual ~PlacementListener() = default;
  // `rin` is placed in the run's current section (run.section), reached as
  // `reached` says and related as `relation` says. True ends the walks.
  virtual bool placed(const ReportRun& run, std::int32_t rin, Reached reached,
                      Relation relation) = 0;
  // Whether it reads the section's name and the code: without, the walks
  // leave them empty (building them costs more than placing a person).
  virtual bool wantsNames() const { return false; }
};

// The section being printed.
struct SectionState {
  std::string name;
  std::optional<Kinship> kinship;  // how its people are related, when one way
  bool headingPending = false;
  int halfCount = 0;                 // half relatives printed in it
  std::vector<std::int32_t> people;  // printed in it (spouses only)
};

// The working state of one report's walks. Where the lines go is the
// listener's; the run keeps what the walks need to find and name the
// relatives, the index entries, and how the run stops. A run with a
// placement listener prints nothing: its walks only place people, in the
// order and the sections the report would print them, and tell that
// listener (report/relatives_walk.h), so that what follows the report's
// order (relationship_finder.h, the reach of the half and spouse options)
// follows the report's own walks.
struct ReportRun {
  ReportRun(const ReportEnvironment& environment, const paf::Database& database,
            const report::OutputSettings& outputSettings, paf::IndividualRecord& individualBuffer,
            paf::MarriageRecord& marriageBuffer)
      : env(environment),
        listener(environment.listener),
        options(environment.options),
        db(database),
        settings(outputSettings),
        individual(individualBuffer),
        marriage(marriageBuffer) {}

  const ReportEnvironment& env;
  ReportListener& listener;
  const ReportOptions& options;
  const paf::Database& db;
  const report::OutputSettings& settings;  // the counts
  paf::IndividualRecord& individual;       // every individual read of the walks fills it
  paf::MarriageRecord& marriage;           // every marriage read fills it

  // The fields of every record the walks follow and print, loaded when the
  // report starts.
  FamilyTable family;
  std::vector<std::uint8_t> visited;  // indexed by RIN, 0 to the count
  std::int32_t indexCount = 0;
  SectionState section;
  GenerationLists lists;
  IndexEntries index;

  // Buffers reused for every entry and list, so a person costs no
  // allocation.
  std::string entryBuffer;
  std::vector<std::int32_t> marriageListBuffer;
  std::vector<std::int32_t> childListBuffer;

  bool aborted = false;  // a key was pressed
  bool ended = false;    // the placement listener asked to end
  int signal = 0;        // the signal that stopped the run
  host::Status failure;  // of the run itself (the index), not of the listener

  // Marks for ending a chain of links longer than a family's at the first
  // link already seen in it (damaged data with a cycle): chain k marks its
  // members with k (report/family_lists.h).
  std::vector<std::uint32_t> childMarks;
  std::vector<std::uint32_t> marriageMarks;
  std::uint32_t chainNumber = 0;

  // Half relatives and spouses (report/half_relatives.h,
  // report/spouse_sections.h); all of it stays empty without the options.
  std::vector<std::uint8_t> plainReach;  // printed by the report without options
  std::vector<std::uint8_t> halfReach;   // descended from an ancestor by any marriage
  std::vector<std::uint8_t> ancestors;   // ancestors of the starting person, by RIN
  std::vector<std::int32_t> halfLevel;   // half relatives of the last level printed
  std::vector<std::int32_t> halfNext;    // those of the level in progress

  PlacementListener* placements = nullptr;  // for a run that prints nothing

  bool printing() const { return placements == nullptr; }
  // Whether the walks name the sections and codes.
  bool naming() const { return placements == nullptr || placements->wantsNames(); }
  bool failed() const { return !failure.ok || listener.failed(); }
  bool stopped() const { return aborted || ended || signal != 0 || failed(); }
  bool validRin(std::int32_t rin) const { return rin >= 1 && rin <= settings.individualCount; }
  bool validMarriage(std::int32_t number) const {
    return number >= 1 && number <= settings.marriageCount;
  }
};

// The abort check: stops the run when the listener is asked to stop (a
// waiting key) or an interruption comes. Also true once the run or its
// listener has failed. Returns whether the run must stop. Inline, as the
// walks check often, and a run that prints nothing and cannot be
// interrupted has nothing to ask.
bool PollForAbort(ReportRun& run);
inline bool AbortCheck(ReportRun& run) {
  if (run.stopped()) return true;
  if (!run.printing() && run.env.interruption == nullptr) return false;
  return PollForAbort(run);
}

}  // namespace report
