#pragma once

// Shared by the report tests: a report run over a fixture family in a
// temporary database directory, with a virtual screen and a printer that
// records its bytes.

#include <map>
#include <string>
#include <vector>

#include "console/virtual_console.h"
#include "host/real_file_system.h"
#include "report/output_settings.h"
#include "report/report_driver.h"
#include "report/report_observer.h"
#include "store/store.h"
#include "testing/family_builder.h"
#include "testing/memory_printer.h"
#include "testing/temp_dir.h"

namespace report {

// One person line of the report as it appeared on the screen.
struct PrintedPerson {
  int rin = 0;
  std::string text;     // the report text after "NNNNNN.  "
  std::string section;  // the heading it was printed under
};

struct ParsedReport {
  std::string heading;
  std::vector<PrintedPerson> people;
  std::vector<std::string> countLines;
  std::vector<std::string> index;  // the index entries, in printed order
  bool hasIndexTitle = false;
};

// Splits a report transcript into its heading, person lines with their
// sections, count lines and index entries.
ParsedReport ParseTranscript(const std::vector<std::string>& lines);

// The text without its leading blanks (a centred heading as written).
std::string Trimmed(const std::string& text);

// Markup text (HTML or SVG) with the five escapes of the markup writers
// decoded.
std::string MarkupDecoded(std::string text);

class ReportHarness {
 public:
  explicit ReportHarness(const testing_support::FamilyBuilder& family);

  ReportOutcome run(int rin);
  ParsedReport parsed() const { return ParseTranscript(screen.transcript()); }

  testing_support::TempDir dir;
  host::RealFileSystem files;
  console::VirtualConsole screen;
  testing_support::MemoryPrinter printer;
  store::Store store;
  paf::Database db;
  report::OutputSettings settings;
  host::CalendarDate date{3, 7, 1995};
  // Set to run on another console or file system than the members above.
  console::Console* console = nullptr;
  host::FileSystem* fileSystem = nullptr;
  ReportOptions options;
  ReportObserver* observer = nullptr;
};

// One person as the report's observer was told of it.
struct ObservedPerson {
  std::int32_t rin = 0;
  std::string section;  // without its centring
  std::string code;
  PersonMark mark = PersonMark::None;
};

// Records what a report tells its observer.
class RecordingObserver : public ReportObserver {
 public:
  void start(std::int32_t, const paf::IndividualRecord&, std::string_view) override {}
  void section(std::string_view name) override { section_ = name; }
  void person(std::int32_t rin, const paf::IndividualRecord&, std::string_view code,
              PersonMark mark) override {
    people.push_back({rin, section_, std::string(code), mark});
  }
  void count(int, int) override {}
  void indexLine(std::string_view, const IndexedPerson&) override {}

  std::vector<ObservedPerson> people;

 private:
  std::string section_;
};

// A random family of six generations whose pedigree collapses in every way
// (marriages across generations and within the family, second and third
// marriages, marriages without a husband); the same seed, the same family.
testing_support::FamilyBuilder CollapsedFamily(unsigned seed);

// The RINs that can start a report (usable, not deleted), in order.
std::vector<std::int32_t> UsableRins(const paf::Database& db);

// How many times the observer was told of `rin`.
int TimesTold(const RecordingObserver& seen, std::int32_t rin);

// Whether a section lists people by marriage: spouses, in-laws or
// step-relatives.
bool ByMarriageSection(const std::string& section);

// The (section, code) of each way by marriage that relate marks as the one
// the report of `first` lists `second` by.
std::vector<std::pair<std::string, std::string>> ReportedMarriageWays(const paf::Database& db,
                                                                      std::int32_t first,
                                                                      std::int32_t second);

// Points a harness at the sample database of the build directory (the tests
// run there); false, with a failure recorded, when it is missing.
bool LoadSample(ReportHarness& h);

// A run over a harness's database and settings, for driving one piece of the
// report (the line writer, the index) on its own.
struct HarnessRun {
  explicit HarnessRun(ReportHarness& h)
      : sink(h.screen, &h.printer, h.files, h.settings, false),
        run{sink, h.db, h.settings, person, marriage} {}

  paf::IndividualRecord person;
  paf::MarriageRecord marriage;
  ReportSink sink;
  ReportRun run;
};

}  // namespace report
