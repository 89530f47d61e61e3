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
#include "report/report_listener.h"
#include "report/text_report.h"
#include "store/store.h"
#include "testing/family_builder.h"
#include "testing/memory_printer.h"
#include "testing/temp_dir.h"

namespace testing_support {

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

  report::ReportOutcome run(int rin);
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
  report::ReportOptions options;
  // Told of the report as well as its text; none when not set.
  report::ReportListener* observer = nullptr;
};

// One person as the report's listener was told of it.
struct ObservedPerson {
  std::int32_t rin = 0;
  std::string section;  // without its centring
  std::string code;
  report::PersonMark mark = report::PersonMark::None;
};

// Records what a report tells its listener.
class RecordingListener : public report::ReportListener {
 public:
  void start(std::int32_t, const paf::IndividualRecord&, std::string_view) override {}
  void section(std::string_view name) override { section_ = name; }
  void person(const report::ListedPerson& person) override {
    people.push_back({person.rin, section_, std::string(person.code), person.mark});
  }
  void count(std::string_view, int, int) override {}
  void indexLine(const report::IndexLine&) override {}

  std::vector<ObservedPerson> people;

 private:
  std::string section_;
};

// Tells two listeners everything, the first first: the report's text and
// another form of it, side by side. Stops and fails when either does.
class ListenerPair : public report::ReportListener {
 public:
  ListenerPair(report::ReportListener& first, report::ReportListener& second)
      : first_(first), second_(second) {}

  void start(std::int32_t rin, const paf::IndividualRecord& person,
             std::string_view heading) override {
    each([&](report::ReportListener& l) { l.start(rin, person, heading); });
  }
  void deletedStart() override {
    each([](report::ReportListener& l) { l.deletedStart(); });
  }
  void sectionKinship(const report::Kinship& kinship) override {
    each([&](report::ReportListener& l) { l.sectionKinship(kinship); });
  }
  void section(std::string_view name) override {
    each([&](report::ReportListener& l) { l.section(name); });
  }
  void person(const report::ListedPerson& person) override {
    each([&](report::ReportListener& l) { l.person(person); });
  }
  void count(std::string_view name, int people, int half) override {
    each([&](report::ReportListener& l) { l.count(name, people, half); });
  }
  void sectionsEnd() override {
    each([](report::ReportListener& l) { l.sectionsEnd(); });
  }
  void indexFailure(const std::vector<std::string>& lines, bool waitForKey) override {
    each([&](report::ReportListener& l) { l.indexFailure(lines, waitForKey); });
  }
  void indexTitle() override {
    each([](report::ReportListener& l) { l.indexTitle(); });
  }
  void expectIndexLines(const std::vector<report::IndexedPerson>& people) override {
    each([&](report::ReportListener& l) { l.expectIndexLines(people); });
  }
  void indexLine(const report::IndexLine& line) override {
    each([&](report::ReportListener& l) { l.indexLine(line); });
  }
  bool wantsIndexPeople() const override {
    return first_.wantsIndexPeople() || second_.wantsIndexPeople();
  }
  bool stopAsked() override {
    bool asked = false;
    each([&](report::ReportListener& l) { asked = l.stopAsked() || asked; });
    return asked;
  }
  void finish(bool whole) override {
    each([&](report::ReportListener& l) { l.finish(whole); });
  }
  void stoppedBy(std::string_view why) override {
    each([&](report::ReportListener& l) { l.stoppedBy(why); });
  }

 private:
  // Tells both, then keeps the first failure of either.
  template <typename Call>
  void each(Call call) {
    call(first_);
    call(second_);
    noteFailure(first_.status());
    noteFailure(second_.status());
  }

  report::ReportListener& first_;
  report::ReportListener& second_;
};

// A random family of six generations whose pedigree collapses in every way
// (marriages across generations and within the family, second and third
// marriages, marriages without a husband); the same seed, the same family.
testing_support::FamilyBuilder CollapsedFamily(unsigned seed);

// The RINs that can start a report (usable, not deleted), in order.
std::vector<std::int32_t> UsableRins(const paf::Database& db);

// Every seventh RIN from 1 to the count: starts spread over a large family.
std::vector<std::int32_t> SpreadRins(std::int32_t individualCount);

// How many times the listener was told of `rin`.
int TimesTold(const RecordingListener& seen, std::int32_t rin);

// Whether a section lists people by marriage: spouses, in-laws or
// step-relatives.
bool ByMarriageSection(const std::string& section);

// Points a harness at the sample database of the build directory (the tests
// run there); false, with a failure recorded, when it is missing.
bool LoadSample(ReportHarness& h);

// A run over a harness's database and settings, its text on the harness's
// screen and printer, for driving one piece of the report (the walks' lists,
// the index) on its own.
struct HarnessRun {
  explicit HarnessRun(ReportHarness& h)
      : text(h.db, h.screen, &h.printer, h.files, h.settings),
        env{text, h.store, h.date},
        run{env, h.db, h.settings, person, marriage} {}

  paf::IndividualRecord person;
  paf::MarriageRecord marriage;
  report::TextReport text;
  report::ReportEnvironment env;
  report::ReportRun run;
};

// A harness over a family of one man, and a run of its pieces, for
// fixtures that drive one piece of the report.
struct OneManRun {
  explicit OneManRun(const char* name) : rin(family.man(name)), h(family), pieces(h) {}

  testing_support::FamilyBuilder family;
  int rin;
  ReportHarness h;
  HarnessRun pieces;
};

}  // namespace testing_support
