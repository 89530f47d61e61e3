#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "host/status.h"

namespace gedcom {

// What a byte not valid in the file's character set becomes: U+FFFD, which
// the import counts where a text it keeps holds one.
inline constexpr char32_t kUnreadable = 0xFFFD;
inline constexpr std::string_view kUnreadableUtf8 = "\xEF\xBF\xBD";

// The character sets a GEDCOM file may be written in.
enum class CharacterSet { Ansel, Utf8, Ascii, Cp437, Windows1252, Macintosh, Utf16Le, Utf16Be };

// The name the header's CHAR line gives the set ("ANSEL", "UTF-8", "IBMPC").
std::string_view characterSetName(CharacterSet set);

// What the choice of a set may need to know of the whole file, gathered
// piece by piece (pieces cut where PieceDecoder(Utf8).wholePiece says).
struct WholeFile {
  bool validUtf8 = true;  // no malformed UTF-8 sequence
  bool ascii = true;      // no byte above 127
  void add(std::string_view piece);
};

// The set a file is read in, chosen from its first bytes. A byte order mark
// decides (UTF-8, UTF-16 either way round); a file that begins with "0" as
// 16-bit units is UTF-16 too. Otherwise the header's CHAR line names the
// set. A file without CHAR is read as UTF-8 when it is valid UTF-8, else as
// ANSEL, the set GEDCOM 5.5 presumes; one labelled UNICODE that is plain
// ASCII is read as UTF-8. Those two take the whole file: without `whole`
// the choice then says so, and the caller asks again with it.
struct SetChoice {
  host::Status status;  // a CHAR this program cannot read (with its line)
  CharacterSet set = CharacterSet::Utf8;
  std::size_t skip = 0;         // bytes of the byte order mark
  bool guessed = false;         // no byte order mark and no CHAR line named the set
  bool needsWholeFile = false;  // undecided without `whole`
};

// `start` is the file's beginning, its header whole unless the file has a
// header longer than `start`.
SetChoice chooseCharacterSet(std::string_view start, const std::optional<WholeFile>& whole);

// Whether the start of a file holds all the choice reads of it (a byte order
// mark, the CHAR line, or the end of the header), so that a longer start
// would be chosen from alike.
bool startDecidesSet(std::string_view start);

// Turns a file's bytes into UTF-8 piece by piece, each U+FFFD for a byte (or a
// 16-bit unit) not valid in the set counted. Cutting the file where
// wholePiece says gives the same text as converting it whole.
class PieceDecoder {
 public:
  explicit PieceDecoder(CharacterSet set);
  PieceDecoder(const PieceDecoder&) = delete;
  PieceDecoder& operator=(const PieceDecoder&) = delete;

  // Failed when the system has no converter for the set.
  const host::Status& status() const { return status_; }
  long unreadable() const { return unreadable_; }

  // The piece as UTF-8: the piece itself when it is valid UTF-8 already,
  // else the decoder's own text, valid until the next call.
  std::string_view decode(std::string_view piece);

  // How many of the bytes to decode as one piece: up to the last line end,
  // or, for a line longer than the bytes, up to the last whole character
  // (not between a CR and its LF, nor after an ANSEL accent that belongs to
  // the next letter). All of them at the end of the file.
  std::size_t wholePiece(std::string_view bytes, bool endOfFile) const;

 private:
  CharacterSet set_;
  host::Status status_;
  long unreadable_ = 0;
  std::string converted_;
};

}  // namespace gedcom
