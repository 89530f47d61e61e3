#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/printer.h"
#include "report/output_settings.h"
#include "host/clock.h"
#include "host/file_system.h"
#include "host/status.h"
#include "paf/database.h"
#include "paf/records.h"
#include "report/generation_lists.h"
#include "report/index_entry.h"

namespace store {
class Store;
}

namespace report {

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
};

// How a report ended.
enum class ReportEnd {
  Completed,       // every section and the index were printed
  Aborted,         // a key was pressed; the index was not printed
  DeletedStart,    // the starting record is marked deleted
  Failed,          // a file could not be written; see the message
  EndProgram,      // the index could not be built; the program must end
};

struct ReportOutcome {
  ReportEnd end = ReportEnd::Completed;
  std::string message;  // for Failed and EndProgram
};

// The working state of one report run, shared by the driver, the walks, the
// line writer and the index of names.
struct ReportRun {
  ReportRun(ReportEnvironment& environment, const paf::Database& database,
            report::OutputSettings& outputSettings, paf::IndividualRecord& individualBuffer,
            paf::MarriageRecord& marriageBuffer, std::string databaseDirectory)
      : env(environment),
        db(database),
        settings(outputSettings),
        individual(individualBuffer),
        marriage(marriageBuffer),
        directory(std::move(databaseDirectory)) {}

  ReportEnvironment& env;
  const paf::Database& db;
  report::OutputSettings& settings;
  paf::IndividualRecord& individual;  // every individual read fills it
  paf::MarriageRecord& marriage;      // every marriage read fills it

  std::string directory;  // the database directory; file names are appended
  std::vector<std::uint8_t> visited;  // indexed by RIN, 0 to the count
  std::int32_t indexCount = 0;
  bool headingPending = false;
  std::string sectionName;
  std::string outputLine;
  std::string relationCode;

  // The output file stays open for the whole run, so a report of thousands
  // of people is not thousands of opens; it is closed at the cleanup.
  std::unique_ptr<host::OutputFile> outputFile;

  // The generation lists of the walks, and the index entries in the order
  // they were printed (the starting individual's first): what the index of
  // names sorts and prints at the end.
  GenerationLists lists;
  std::vector<IndexEntry> indexEntries;

  // Buffers reused for every line, so a line costs no allocation.
  std::string lineBuffer;
  std::string entryBuffer;
  std::vector<std::int32_t> marriageListBuffer;
  std::vector<std::int32_t> childListBuffer;

  bool aborted = false;  // a key was pressed
  host::Status failure;  // the first write that failed

  // Marks for ending a chain of links at the first link already seen in it
  // (damaged data with a cycle): chain k marks its members with k.
  std::vector<std::uint32_t> childMarks;
  std::vector<std::uint32_t> marriageMarks;
  std::uint32_t chainNumber = 0;

  bool stopped() const { return aborted || !failure.ok; }
  bool validRin(std::int32_t rin) const {
    return rin >= 1 && rin <= settings.individualCount;
  }
  bool validMarriage(std::int32_t number) const {
    return number >= 1 && number <= settings.marriageCount;
  }
};

// The abort check: takes a waiting key, if any, and stops the run. Also true
// once a write has failed. Returns whether the run must stop.
bool AbortCheck(ReportRun& run);

// Records the first failure; later ones add nothing.
void NoteFailure(ReportRun& run, const host::Status& status);

}  // namespace report
