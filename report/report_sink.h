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
#include "report/index_entry.h"
#include "report/output_settings.h"

namespace report {

class ReportObserver;

// Where every line of one report goes. The sink owns the destinations: the
// screen, which gets every line; the printer, with its margins and paging;
// the output file, opened at the first line and kept open to the end. It
// keeps the report's page line count (settings.lineCount) and the index's
// own, the index entries collected on the way, and the first failure: after
// a failed write nothing more is sent anywhere but to the screen, and the
// walks stop at their next check.
class ReportSink {
 public:
  ReportSink(console::Console& screen, console::Printer* printer, host::FileSystem& files,
             OutputSettings& settings, bool utf8OutputFile, bool lfLineEnds = false);
  ~ReportSink();
  ReportSink(const ReportSink&) = delete;
  ReportSink& operator=(const ReportSink&) = delete;

  console::Console& screen() { return screen_; }

  // The report's heading: a cleared screen with the notice on row 25 and the
  // heading on row 1; on the printer the compressed-print codes, the top
  // margin and the heading after the left margin (the page count then
  // stands at the top margin plus one); in the output file the heading.
  void heading(std::string_view line);
  // Lines of a section heading or a count ("" is an empty line): on the
  // printer after the left margin (empty lines get none) and counted, with
  // no test for the page end; in the file as they are.
  void block(std::initializer_list<std::string_view> lines);
  // One person's line: on the printer after the left margin, counted, and
  // the page ejected when the count reaches paperHeight - bottomMargin.
  void personLine(std::string_view line);

  // The index's title (on the printer a new page instead) and its lines,
  // paged on the index's own count.
  void indexTitle();
  // `entry` the number of the entry the line was made of (from 0), or -1
  // when it was made of none.
  void indexLine(std::string_view text, std::int32_t entry = -1);
  // Told of each index line as well, with whom it names; none when not set.
  void observe(ReportObserver* observer) { observer_ = observer; }
  bool observed() const { return observer_ != nullptr; }
  // Index entries carry a sex mark (report/relationship_words.h); each line
  // is printed with the words of its code, and told to the observer without.
  void wordsInIndex(bool on) { wordsInIndex_ = on; }

  // Raw bytes for the printer (printer destination only).
  void printerBytes(std::string_view bytes);
  // The first `count` (at most five) of a set of compressed-print codes,
  // when the destination is the printer and compressed print is on.
  void compressionCodes(const std::array<std::uint8_t, 5>& codes, std::int16_t count);

  // One index entry: the index name followed by the relationship code. Only
  // the text is kept (as much of it as an index element holds), one after
  // another in one string; the 80-byte element is made when the entry goes
  // into the store's array. `rin` is the person the entry names.
  void addIndexEntry(std::string_view entry, std::int32_t rin = 0) {
    entryTexts_.append(entry.substr(0, kIndexElementSize - 1));
    entryEnds_.push_back(entryTexts_.size());
    entryRins_.push_back(rin);
  }
  std::size_t indexEntryCount() const { return entryEnds_.size(); }
  // The text of entry `k`, counting from 0 (k < indexEntryCount()).
  std::string_view indexEntry(std::size_t k) const {
    std::size_t begin = k == 0 ? 0 : entryEnds_[k - 1];
    return std::string_view(entryTexts_).substr(begin, entryEnds_[k] - begin);
  }

  // The end of the report: the output file closed, and on the printer the
  // page ended with a form feed (also after a failure, so the printer is
  // left at the top of a page) and the printer flushed.
  void finish();
  // The end of a report that failed or was interrupted: what it appended to
  // the output file is cut off again, so no half report is left that looks
  // whole. Closes the file.
  void discardOutput();

  void noteFailure(const host::Status& status) {
    if (!status.ok && failure_.ok) failure_ = status;
  }
  bool failed() const { return !failure_.ok; }
  const host::Status& failure() const { return failure_; }

 private:
  void toDestination(std::string_view line, std::int16_t& pageLines);
  void ejectPage(std::int16_t& pageLines);
  void toFile(std::string_view bytes);
  void fileLine(std::string_view line);  // the line and CR LF
  void toPrinter(std::string_view bytes);

  console::Console& screen_;
  console::Printer* printer_;
  host::FileSystem& files_;
  OutputSettings& settings_;
  bool utf8OutputFile_;
  bool lfLineEnds_;
  std::unique_ptr<host::OutputFile> outputFile_;
  bool fileOpened_ = false;
  std::string entryTexts_;               // every entry's text, back to back
  std::vector<std::size_t> entryEnds_;   // where each entry's text ends
  std::vector<std::int32_t> entryRins_;  // whom each entry names
  ReportObserver* observer_ = nullptr;
  bool wordsInIndex_ = false;
  std::int16_t indexPageLines_ = 0;
  host::Status failure_;
  std::string bytes_;      // reused for each printer line's bytes
  std::string fileBytes_;  // and for each file line's
};

}  // namespace report
