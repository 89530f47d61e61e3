#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gedcom/character_set.h"
#include "gedcom/line_count.h"
#include "host/file_system.h"
#include "host/status.h"
#include "text/text.h"

namespace gedcom {

// How far the reading of a file may go at once: what it reads and decodes
// in one piece, the start of the file its header is looked for in, and the
// longest line it keeps (the rest of a longer line is
// dropped and counted). Memory stays within a few times these, whatever the
// file's size.
struct PieceSizes {
  std::size_t piece = std::size_t{64} << 10;
  std::size_t longestLine = std::size_t{1} << 20;
  std::size_t header = std::size_t{1} << 20;  // the start the character set is chosen from
};

// A GEDCOM file's lines as UTF-8, read and decoded a piece at a time: any
// line end (LF, CR LF, CR), the character set chosen as chooseCharacterSet
// says. A file whose choice needs the whole file is read twice, so `open`
// gives the file from its start each time it is called.
class FileLines {
 public:
  using Opener = std::function<host::OpenInputResult()>;

  explicit FileLines(Opener open, PieceSizes sizes = {});
  // The lines of a part of a file whose set is known already: no byte
  // order mark and no header is looked for. Its lines are numbered on from
  // `linesBefore`.
  FileLines(Opener open, CharacterSet set, int linesBefore = 0, PieceSizes sizes = {});

  // The next line without its end; false at the end of the file or at an
  // error (then status() tells it). The lines given stay valid until the
  // file is read on over them: `keep`, when set, is called just before.
  bool next(std::string_view& line);
  void beforeLinesGo(std::function<void()> keep) { keep_ = std::move(keep); }

  const host::Status& status() const { return status_; }
  CharacterSet set() const { return set_; }
  bool guessed() const { return guessed_; }  // no byte order mark and no CHAR named the set
  long unreadable() const { return decoder_ ? decoder_->unreadable() : 0; }
  // Lines longer than sizes.longestLine, and the number of the first.
  long cutLines() const { return cut_.count; }
  int firstCutLine() const { return cut_.firstLine; }

 private:
  bool begin();
  bool open();
  bool readMore(std::size_t wanted);
  bool readStart();
  std::size_t nextPiece(const PieceDecoder& decoder);
  bool gatherWholeFile(WholeFile& whole);
  bool decodeNextPiece();
  void carry(std::string_view part);
  void linesGo() {
    if (keep_) keep_();
  }
  bool fail(const host::Status& status);

  Opener open_;
  PieceSizes sizes_;
  std::function<void()> keep_;
  host::Status status_;
  CharacterSet set_ = CharacterSet::Utf8;
  bool guessed_ = false;
  bool setKnown_ = false;
  std::unique_ptr<host::InputFile> file_;
  bool begun_ = false;
  bool endOfFile_ = false;
  bool done_ = false;
  std::string raw_;  // bytes read and not yet decoded, from rawUsed_ on
  std::size_t rawUsed_ = 0;
  std::string read_;  // one read's bytes
  std::optional<PieceDecoder> decoder_;
  std::string_view text_;  // the piece being split into lines
  text::LineReader lines_{std::string_view()};
  bool pieceEndsLine_ = true;  // false: its last line goes on in the next piece
  bool carrying_ = false;      // a line that runs over pieces, gathered in carried_
  std::string carried_;
  int number_ = 0;
  LineCount cut_;
  bool lineCut_ = false;
};

// Bytes in memory as a file, opened from its start each time: they must
// outlive every file opened.
FileLines::Opener openBytes(std::string_view bytes);

}  // namespace gedcom
