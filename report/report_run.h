#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/printer.h"
#include "host/clock.h"
#include "host/file_system.h"
#include "host/status.h"
#include "paf/database.h"
#include "paf/records.h"
#include "report/family_table.h"
#include "report/generation_lists.h"
#include "report/index_entry.h"
#include "report/output_settings.h"
#include "report/report_sink.h"

namespace store {
class Store;
}

namespace report {

class ReportObserver;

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

// What the caller lends to every report: the screen, the printer (needed only
// when the destination is the printer), the file system, the record array
// store for the index, and the date the heading shows.
struct ReportEnvironment {
  console::Console& screen;
  console::Printer* printer = nullptr;
  host::FileSystem& files;
  store::Store& store;
  host::CalendarDate date;
  // The output file is code page 437, as the program's own text; with true
  // it is written as UTF-8 instead (line ends stay CR LF).
  bool utf8OutputFile = false;
  // Lines of the output file end with LF alone instead of CR LF.
  bool lfLineEnds = false;
  // Asked at every abort check: the number of a signal that asks the report
  // to stop (host::interruptionSignal), or 0. None when not set.
  int (*interruption)() = nullptr;
  ReportOptions options{};
  // Told of every section, person, count and index line; none when not set.
  ReportObserver* observer = nullptr;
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

// How a printed person is related: by blood through the walks' own
// marriages, through another marriage of an ancestor, or as a spouse.
enum class PersonMark { None, Half, Spouse };

// How the walks reached a person from the one before it on its line: as a
// child, a parent or a sibling (full or half) of that person, as a spouse,
// or as a relative by marriage of the person named (report/
// marriage_relatives.h).
enum class Step { Child, Parent, Sibling, Spouse, ByMarriage };

struct ReportRun;

// Told of every person a run without a sink places, in the report's order.
class PlacementListener {
 public:
  virtual ~PlacementListener() = default;
  // `rin` is placed, reached from `from` as `step` says, in the run's
  // current section (run.sectionName, run.relationCode, run.mark). True
  // ends the walks.
  virtual bool placed(const ReportRun& run, std::int32_t rin, std::int32_t from, Step step) = 0;
};

// The working state of one report's walks. Where the lines go, and the
// first failure, are the sink's; the run keeps only what the walks need to
// find and name the relatives. A run without a sink prints nothing: its
// walks only place people (telling `placements`, when set), in the order
// and the sections the report would print them, so that what follows the
// report's order (relationship_finder.h, the reach of the half and spouse
// options) follows the report's own walks.
struct ReportRun {
  ReportRun(ReportSink& reportSink, const paf::Database& database,
            const report::OutputSettings& outputSettings, paf::IndividualRecord& individualBuffer,
            paf::MarriageRecord& marriageBuffer)
      : sink(&reportSink),
        db(database),
        settings(outputSettings),
        individual(individualBuffer),
        marriage(marriageBuffer) {}
  // A run that prints nothing.
  ReportRun(const paf::Database& database, const report::OutputSettings& outputSettings,
            paf::IndividualRecord& individualBuffer, paf::MarriageRecord& marriageBuffer)
      : sink(nullptr),
        db(database),
        settings(outputSettings),
        individual(individualBuffer),
        marriage(marriageBuffer) {}

  ReportSink* sink;  // none for a run that prints nothing
  const paf::Database& db;
  const report::OutputSettings& settings;  // the counts
  paf::IndividualRecord& individual;       // every individual read of the walks fills it
  paf::MarriageRecord& marriage;           // every marriage read fills it

  // The fields of every record the walks follow and print, loaded when the
  // report starts.
  FamilyTable family;
  std::vector<std::uint8_t> visited;  // indexed by RIN, 0 to the count
  std::int32_t indexCount = 0;
  bool headingPending = false;
  std::string sectionName;
  std::string outputLine;
  std::string relationCode;
  GenerationLists lists;

  // Buffers reused for every line and list, so a line costs no allocation.
  std::string lineBuffer;
  std::string entryBuffer;
  std::vector<std::int32_t> marriageListBuffer;
  std::vector<std::int32_t> childListBuffer;

  bool aborted = false;             // a key was pressed
  bool ended = false;               // the placement listener asked to end
  int (*interruption)() = nullptr;  // see ReportEnvironment
  int signal = 0;                   // the signal that stopped the run

  // Marks for ending a chain of links longer than a family's at the first
  // link already seen in it (damaged data with a cycle): chain k marks its
  // members with k (report/family_lists.cpp).
  std::vector<std::uint32_t> childMarks;
  std::vector<std::uint32_t> marriageMarks;
  std::uint32_t chainNumber = 0;

  // Half relatives and spouses (report/half_relatives.h,
  // report/spouse_sections.h); all of it stays empty without the options.
  ReportOptions options;
  ReportObserver* observer = nullptr;
  PlacementListener* placements = nullptr;  // runs without a sink only
  PersonMark mark = PersonMark::None;       // of the person being printed
  int sectionHalfCount = 0;                 // half relatives printed in the section
  std::vector<std::int32_t> sectionPeople;  // printed in the section (spouses only)
  std::vector<std::uint8_t> plainReach;     // printed by the report without options
  std::vector<std::uint8_t> halfReach;      // descended from an ancestor by any marriage
  std::vector<std::int32_t> halfLevel;      // half relatives of the last level printed
  std::vector<std::int32_t> halfNext;       // those of the level in progress

  bool printing() const { return sink != nullptr; }
  bool stopped() const {
    return aborted || ended || signal != 0 || (sink != nullptr && sink->failed());
  }
  bool validRin(std::int32_t rin) const { return rin >= 1 && rin <= settings.individualCount; }
  bool validMarriage(std::int32_t number) const {
    return number >= 1 && number <= settings.marriageCount;
  }
};

// The abort check: takes a waiting key, if any, and stops the run; so does an
// interruption, and a screen that can no longer be written. Also true once a
// write has failed. A run that prints nothing has no screen: only an
// interruption stops it. Returns whether the run must stop. Inline, as the
// walks check often, and a run that prints nothing and cannot be
// interrupted has nothing to poll.
bool PollForAbort(ReportRun& run);
inline bool AbortCheck(ReportRun& run) {
  if (run.stopped()) return true;
  if (!run.printing() && run.interruption == nullptr) return false;
  return PollForAbort(run);
}

}  // namespace report
