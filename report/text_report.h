#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/printer.h"
#include "host/file_system.h"
#include "host/status.h"
#include "paf/database.h"
#include "report/output_settings.h"
#include "report/report_listener.h"

namespace report {

// How the output file's text is written: code page 437 with CR LF line ends
// (the program's own text), or UTF-8, or LF alone.
struct TextFileForm {
  bool utf8 = false;
  bool lfLineEnds = false;
};

// The report as lines: on the screen, which gets every line, and on the
// destination of the settings: the printer, with its margins and paging, or
// the output file, opened at the first line and kept open to the end. It
// keeps the report's page line count (settings.lineCount) and the index's
// own; after a failed write nothing more is sent
// anywhere but to the screen, and the walks stop at their next check. One
// may serve the reports of a run in turn.
class TextReport : public ReportListener {
 public:
  TextReport(const paf::Database& db, console::Console& screen, console::Printer* printer,
             host::FileSystem& files, OutputSettings& settings, TextFileForm form = {},
             bool words = false);
  ~TextReport() override;
  TextReport(const TextReport&) = delete;
  TextReport& operator=(const TextReport&) = delete;

  // The heading: a cleared screen with the notice on row 25 and the heading
  // on row 1; on the printer the compressed-print codes, the top margin and
  // the heading after the left margin (the page count then stands at the top
  // margin plus one); in the output file the heading.
  void start(std::int32_t rin, const paf::IndividualRecord& person,
             std::string_view heading) override;
  // Said on row 23 until a key is pressed.
  void deletedStart() override;
  // A section heading is an empty line, the name centred and an empty line;
  // a count an empty line and "There are 3 Children". On the printer each
  // after the left margin (empty lines get none) and counted, with no test
  // for the page end.
  void section(std::string_view name) override;
  void count(std::string_view name, int people, int half) override;
  // One person's line: on the printer after the left margin, counted, and
  // the page ejected when the count reaches paperHeight - bottomMargin.
  void person(const ListedPerson& person) override;
  // The compressed-print codes' switching off, before the index.
  void sectionsEnd() override;
  void indexFailure(const std::vector<std::string>& lines, bool waitForKey) override;
  // The index's title (on the printer a new page instead) and its lines,
  // paged on the index's own count; each line with its words when the
  // report shows words.
  void indexTitle() override;
  void indexLine(const IndexLine& line) override;

  // A waiting key asks to stop; a screen that can no longer be written is a
  // failure.
  bool stopAsked() override;
  // The output file closed, and on the printer the page ended with a form
  // feed (also after a failure, so the printer is left at the top of a page)
  // and the printer flushed. A report that is not whole first cuts off what
  // it appended to the output file, so no half report is left that looks
  // whole.
  void finish(bool whole) override;
  // Said on the screen too, so a stopped report never looks complete.
  void stoppedBy(std::string_view why) override;

 private:
  void block(std::initializer_list<std::string_view> lines);
  void compressionCodes(const std::array<std::uint8_t, 5>& codes, std::int16_t count);
  void toDestination(std::string_view line, std::int16_t& pageLines);
  void ejectPage(std::int16_t& pageLines);
  void toFile(std::string_view bytes);
  void fileLine(std::string_view line);  // the line and CR LF
  void toPrinter(std::string_view bytes);
  void closeFile(bool keep);

  const paf::Database& db_;
  console::Console& screen_;
  console::Printer* printer_;
  host::FileSystem& files_;
  OutputSettings& settings_;
  TextFileForm form_;
  bool words_;
  std::unique_ptr<host::OutputFile> outputFile_;
  bool fileOpened_ = false;
  std::int16_t indexPageLines_ = 0;
  std::string line_;       // reused for each person's line
  std::string bytes_;      // and for each printer line's bytes
  std::string fileBytes_;  // and for each file line's
};

}  // namespace report
