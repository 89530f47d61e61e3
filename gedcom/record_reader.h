#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/file_lines.h"
#include "gedcom/line_count.h"
#include "host/status.h"
#include "text/text.h"
#include "text/text_chunks.h"

namespace gedcom {

// The tags the import reads, as small numbers so that finding one among a
// record's lines compares one byte; every other tag is Other. A new tag is a
// name here and its row in the table of record_reader.cpp.
enum class Tag : std::uint8_t {
  Other,
  Head,
  Trlr,
  Conc,
  Cont,
  Indi,
  Fam,
  Rin,
  Name,
  Givn,
  Surn,
  Nsfx,
  Npfx,
  Titl,
  Sex,
  Birt,
  Chr,
  Bapm,
  Deat,
  Buri,
  Date,
  Plac,
  Refn,
  Fams,
  Famc,
  Pedi,
  Husb,
  Wife,
  Chil,
  Note,
  Sour,
  Chan,
  Resi,
  Gedc,
  Vers,
  Snote,
  Phrase,
  Uid,
  Exid,
  Tran,
  UserRin,  // _RIN: the RIN as a GEDCOM 7 export writes it
  Count
};

// The tag's number (tags are case-sensitive: "Name" is Other).
Tag tagCode(std::string_view tag);

// One GEDCOM line of a record, with its CONC and CONT lines joined into its
// value (CONT as a line feed). Views point into the reader's own copy of the
// record.
struct Line {
  std::string_view xref;     // "I1" for "@I1@"; empty when there is none
  std::string_view value;    // as written ("@@" still doubled)
  int number = 0;            // line number in the file, from 1
  std::uint32_t parent = 0;  // index of the line this one is under; kNoLine for level 0
  std::uint8_t level = 0;
  Tag code = Tag::Other;
};

inline constexpr std::uint32_t kNoLine = static_cast<std::uint32_t>(-1);

// A level-0 record: its own line first, then the lines under it in file
// order, each line's children after it and before its next sibling.
using Record = std::vector<Line>;

// The lines a reader left out because they were not sound, each with the
// lines under it.
struct ReaderCounts {
  LineCount malformedLines;  // not "LEVEL [@XREF@] TAG [VALUE]", or CONC/CONT continuing nothing
  LineCount levelJumps;      // more than one level deeper than the line before
  bool noHeader = false;     // the file begins with a record, not 0 HEAD
  friend bool operator==(const ReaderCounts&, const ReaderCounts&) = default;
};

// How much of one record the reader keeps; what goes beyond is dropped and
// counted, so that no record, however long, costs more than about this.
struct RecordLimits {
  std::size_t lines = 100000;
  std::size_t textBytes = std::size_t{4} << 20;  // values and ids, joined values included
};

// Which part of a file a reader reads: all of it; a part that ends where a
// record begins (its first part, or one that begins with a record too),
// whose end is no error; or the rest of the file from a record on.
enum class FilePart { Whole, First, Later, Rest };

// The failure of a file that ends at line `line` without 0 TRLR.
host::Status endsWithoutTrailer(int line);

// Reads GEDCOM 5.5 / 5.5.1 line syntax one record at a time: "LEVEL [@XREF@]
// TAG [VALUE]", any line end, blanks before the level allowed, empty lines
// passed over. User tags (a leading underscore) are left out with everything
// under them, and so is everything after the 0 TRLR line. A line not of that
// form, a level more than one deeper than the line before, and a CONC or
// CONT with nothing to continue are left out with the lines under them and
// counted. Errors: a file whose first line is not a level-0 line (not a
// GEDCOM file), and a file that ends without 0 TRLR (cut short).
class RecordReader {
 public:
  // `linesBefore`: the lines of the file before the part, which its lines'
  // numbers follow (the FileLines number them the same way).
  explicit RecordReader(FileLines& lines, RecordLimits limits = {}, FilePart part = FilePart::Whole,
                        int linesBefore = 0)
      : lines_(lines), limits_(limits), part_(part), number_(linesBefore) {
    // A later part begins after a line of the file, with a record.
    if (part == FilePart::Later || part == FilePart::Rest) previousLevel_ = 0;
    lines_.beforeLinesGo([this] { keepTexts(); });
  }
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;
  ~RecordReader() { lines_.beforeLinesGo(nullptr); }

  // The next record into `record` (its lines replaced); false after the
  // last one, and at an error (then status() tells it). A record's views
  // stay valid until the next call.
  bool next(Record& record);

  const host::Status& status() const { return status_; }
  const ReaderCounts& counts() const { return counts_; }
  // Lines dropped because a record or a line passed its limit: how many,
  // and the number of the first.
  long cutLines() const { return cut_.count + lines_.cutLines(); }
  int firstCutLine() const;
  // The lines read, and whether the last was 0 TRLR.
  int linesRead() const { return number_; }
  bool sawTrailer() const { return trailer_; }

 private:
  bool fail(const std::string& message);
  // Leaves out the line just read and every line deeper than `level` after it.
  void leaveOut(LineCount& count, int level);
  bool fits(Record& record, std::size_t bytes);
  void continueLine(Record& record, std::uint32_t owner, Tag code, std::string_view value);
  void startRecord(Record& record);
  void keepTexts();
  bool isJoined(std::string_view value) const;

  FileLines& lines_;
  RecordLimits limits_;
  FilePart part_;
  host::Status status_;
  ReaderCounts counts_;
  int number_ = 0;
  int previousLevel_ = -1;
  int skipAbove_ = -1;  // lines deeper than this belong to a line left out
  bool trailer_ = false;
  bool ended_ = false;
  bool pending_ = false;  // a record's first line, read at the end of the one before
  Line pendingLine_;
  // The record being read. Its lines' texts point into the file's lines
  // until keepTexts copies them, from line keptLines_ on.
  Record* record_ = nullptr;
  std::size_t keptLines_ = 0;
  // Each level's newest line as an index into the record; kNoLine for a
  // line left out.
  std::array<std::uint32_t, 101> open_{};
  text::TextChunks texts_;  // the record's ids and values kept
  std::size_t recordBytes_ = 0;
  std::deque<std::string> joinedValues_;
  LineCount cut_;
};

// Calls `visit(index)` for each child of the record's line `parent`, in order:
// the lines after it, up to the next one at its level or above, that are
// right under it.
template <typename Visit>
void forEachChild(const Record& record, std::uint32_t parent, Visit visit) {
  std::uint8_t level = record[parent].level;
  for (auto i = static_cast<std::size_t>(parent) + 1; i < record.size() && record[i].level > level;
       ++i) {
    if (record[i].parent == parent) visit(static_cast<std::uint32_t>(i));
  }
}

// The index of the first child of line `parent` with the tag, or kNoLine.
std::uint32_t firstChildTagged(const Record& record, std::uint32_t parent, Tag tag);

// The value of that child, or nullptr.
const std::string_view* childValue(const Record& record, std::uint32_t parent, Tag tag);

}  // namespace gedcom
