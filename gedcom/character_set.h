#pragma once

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

struct DecodedFile {
  host::Status status;  // a CHAR this program cannot read (with its line)
  CharacterSet set = CharacterSet::Utf8;
  bool guessed = false;  // no byte order mark and no CHAR line named the set
  long unreadable = 0;   // bytes not valid in the set, each now U+FFFD
  // The whole file as UTF-8, without its byte order mark: a view of the bytes
  // given to decodeFile when they are valid UTF-8 already (no copy of a large
  // file), else of `converted`.
  std::string_view utf8() const { return inPlace ? given : converted; }

  std::string_view given;
  bool inPlace = false;
  std::string converted;
};

// Finds the file's character set and turns the whole file into UTF-8. A byte
// order mark decides (UTF-8, UTF-16 either way round); a file that begins with
// "0" as 16-bit units is UTF-16 too. Otherwise the header's CHAR line names
// the set. A file without CHAR is read as UTF-8 when it is valid UTF-8, else
// as ANSEL, the set GEDCOM 5.5 presumes. The result may view `bytes`: they
// must outlive it.
DecodedFile decodeFile(std::string_view bytes);

}  // namespace gedcom
