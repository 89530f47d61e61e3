#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/file_system.h"
#include "host/status.h"
#include "paf/records.h"
#include "report/family_table.h"
#include "report/kinship.h"

namespace report {

// How a printed person is related: by blood through the walks' own
// marriages, through another marriage of an ancestor, or as a spouse.
enum class PersonMark { None, Half, Spouse };

// One person of a section as the walks print it; `code` as in the index
// (" - hb").
struct ListedPerson {
  std::int32_t rin = 0;
  const PersonFacts& facts;
  std::string_view code;
  PersonMark mark = PersonMark::None;
  // A spouse's kinship, which says whose spouse (the spouse's own sex left
  // unknown); none for everyone else.
  const Kinship* spouse = nullptr;
};

// Whom one line of the index of names stands for: the person's RIN and
// place among the people of the report (0 the starting individual, then
// each person() call in turn); place -1 and RIN 0 for a line that stands for
// none of them.
struct IndexedPerson {
  std::int32_t rin = 0;
  std::int32_t place = -1;
};

// One line of the index of names: as the index prints it, the same with the
// relationship in words when the report shows words (else the same text),
// and whom it names (known only to a listener that asks for it).
struct IndexLine {
  std::string_view text;
  std::string_view worded;
  IndexedPerson who;
};

// Where a form of the report that writes bytes (JSON, CSV, the web page)
// sends them: a file opened anew for each report, so that what a report cut
// short wrote is taken back (host::OutputFile::discardWrites) and the
// reports before it stay.
using OpenOutput = std::function<host::OpenResult()>;

// Told of everything one report prints, in report order: each form of the
// report (its text lines on the screen, printer or file; JSON; CSV; a web
// page) is one implementation. A report is start() (or deletedStart()), its
// sections, each a section(), its person() calls and a count(), then
// sectionsEnd(), the index (indexTitle() and the indexLine() calls), and
// finish(). One listener may hear several reports in turn; after the last
// of a run, finishRun(). A new form of the report is one more
// implementation.
class ReportListener {
 public:
  virtual ~ReportListener() = default;

  // The starting individual and the report's heading line (centred), before
  // any section.
  virtual void start(std::int32_t rin, const paf::IndividualRecord& person,
                     std::string_view heading) = 0;
  // The starting record is marked deleted: no heading, sections or index
  // follow.
  virtual void deletedStart() {}
  // A section's heading; `name` without its centring.
  virtual void section(std::string_view name) = 0;
  // Told just before section() with how the section's people are related
  // (its half relatives the same way but half), for a form that names the
  // section its own way.
  virtual void sectionKinship(const Kinship& kinship) { static_cast<void>(kinship); }
  virtual void person(const ListedPerson& person) = 0;
  // The end of the current section: its name, all its people, and how many
  // of them are half relatives.
  virtual void count(std::string_view name, int people, int half) = 0;
  // The walks are done; the index of names follows, unless it cannot be
  // built.
  virtual void sectionsEnd() {}
  // The index could not be built: the failure's own lines, and whether the
  // user must acknowledge them with a key.
  virtual void indexFailure(const std::vector<std::string>& lines, bool waitForKey) {
    static_cast<void>(lines);
    static_cast<void>(waitForKey);
  }
  virtual void indexTitle() {}
  // Whom the next index lines name, before they are told (only to a
  // listener that asks whom lines name): one that looks each up may fetch
  // them all at once.
  virtual void expectIndexLines(const std::vector<IndexedPerson>& people) {
    static_cast<void>(people);
  }
  virtual void indexLine(const IndexLine& line) = 0;
  // Whether index lines must say whom they name (each entry's number then
  // rides along with it through the index's sort).
  virtual bool wantsIndexPeople() const { return false; }

  // Asked at every abort check: whether the user asked the report to stop.
  virtual bool stopAsked() { return false; }
  // The first failure of the listener's output, ok while there is none;
  // a failure stops the walks at their next check (it is asked often, so
  // it is kept here rather than asked of each implementation).
  const host::Status& status() const { return failure_; }
  bool failed() const { return !failure_.ok; }
  // The end of the report: `whole` false when it failed or was interrupted,
  // so that what it wrote is taken back.
  virtual void finish(bool whole) { static_cast<void>(whole); }
  // The report stopped on a failure (status(), or one of the index's own).
  virtual void stoppedBy(std::string_view why) { static_cast<void>(why); }
  // Every report of the run has been told (not after an interruption): a
  // form that writes only once it holds them all (the web page) writes now,
  // and a failure is kept in status().
  virtual void finishRun() {}

 protected:
  // Keeps the first failure.
  void noteFailure(const host::Status& status) {
    if (!status.ok && failure_.ok) failure_ = status;
  }

 private:
  host::Status failure_;
};

}  // namespace report
