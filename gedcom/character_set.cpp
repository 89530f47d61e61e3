#include "gedcom/character_set.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <optional>

#include "gedcom/ansel.h"
#include "text/cp437.h"
#include "text/text.h"

namespace gedcom {
namespace {

struct NamedSet {
  std::string_view name;
  CharacterSet set;
};

// CHAR values as the programs that write GEDCOM spell them.
constexpr std::array<NamedSet, 14> kCharValues{{
    {"ANSEL", CharacterSet::Ansel},
    {"UTF-8", CharacterSet::Utf8},
    {"UTF8", CharacterSet::Utf8},
    {"ASCII", CharacterSet::Ascii},
    {"IBMPC", CharacterSet::Cp437},
    {"IBM PC", CharacterSet::Cp437},
    {"IBM-PC", CharacterSet::Cp437},
    {"CP437", CharacterSet::Cp437},
    {"ANSI", CharacterSet::Windows1252},
    {"IBM WINDOWS", CharacterSet::Windows1252},
    {"WINDOWS", CharacterSet::Windows1252},
    {"CP1252", CharacterSet::Windows1252},
    {"WINDOWS-1252", CharacterSet::Windows1252},
    {"MACINTOSH", CharacterSet::Macintosh},
}};

// The first bytes that decide the set alone: a byte order mark (skipped),
// or a file that begins with "0" as a 16-bit unit.
struct StartMark {
  std::string_view bytes;
  CharacterSet set;
  std::size_t skip;
};
constexpr StartMark kStartMarks[] = {
    {"\xEF\xBB\xBF", CharacterSet::Utf8, 3},
    {"\xFF\xFE", CharacterSet::Utf16Le, 2},
    {"\xFE\xFF", CharacterSet::Utf16Be, 2},
    {std::string_view("0\0", 2), CharacterSet::Utf16Le, 0},
    {std::string_view("\0"
                      "0",
                      2),
     CharacterSet::Utf16Be, 0},
};

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The header's CHAR value and its line number, read from the raw bytes: in
// every 8-bit set the line structure is plain ASCII. Empty when the header
// has none.
struct CharLine {
  std::string value;
  int line = 0;
  bool headerEnded = false;  // a level-0 line after the first was met
};

// The header line's level and tag, read as the records are: blanks or tabs
// before the level and between the parts. Level -1 for a line of no form.
struct HeaderLine {
  int level = -1;
  std::string_view tag;
  std::string_view value;  // trimmed
};

std::string_view withoutBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

HeaderLine headerLine(std::string_view line) {
  HeaderLine parsed;
  line = withoutBlanks(line);
  std::size_t digits = line.find_first_not_of("0123456789");
  if (digits == 0 || digits == std::string_view::npos || digits > 2) return parsed;
  if (line[digits] != ' ' && line[digits] != '\t') return parsed;
  parsed.level = line[0] - '0';
  if (digits == 2) parsed.level = parsed.level * 10 + (line[1] - '0');
  std::string_view rest = withoutBlanks(line.substr(digits));
  std::size_t end = rest.find_first_of(" \t");
  parsed.tag = rest.substr(0, end);
  parsed.value =
      end == std::string_view::npos ? std::string_view() : withoutBlanks(rest.substr(end));
  return parsed;
}

CharLine findCharLine(std::string_view bytes) {
  CharLine found;
  int number = 0;
  text::LineReader lines(bytes);
  std::string_view line;
  bool first = true;
  while (lines.next(line)) {
    ++number;
    if (withoutBlanks(line).empty()) continue;
    HeaderLine parsed = headerLine(line);
    if (!first && parsed.level == 0) {  // the header has ended
      found.headerEnded = true;
      break;
    }
    first = false;
    if (parsed.level == 1 && parsed.tag == "CHAR") {
      found.value = text::upperCaseAscii(parsed.value);
      found.line = number;
      break;
    }
  }
  return found;
}

bool hasHighBytes(std::string_view bytes) { return text::asciiPrefixLength(bytes) < bytes.size(); }

// Walks the UTF-8 sequences of the bytes, skipping ASCII eight bytes at a
// time; calls `bad(at, length)` for each malformed sequence.
template <typename Bad>
void forEachMalformedUtf8(std::string_view bytes, Bad bad) {
  std::size_t at = 0;
  while (true) {
    at += text::asciiPrefixLength(bytes.substr(at));
    if (at >= bytes.size()) return;
    text::Utf8Character c = text::decodeUtf8Character(bytes.substr(at));
    std::size_t length = c.length == 0 ? 1 : c.length;
    if (!c.valid || !c.complete) bad(at, length);
    at += length;
  }
}

long malformedUtf8(std::string_view bytes) {
  long count = 0;
  forEachMalformedUtf8(bytes, [&](std::size_t, std::size_t) { ++count; });
  return count;
}

// UTF-8 as given, each malformed sequence U+FFFD. Valid stretches are
// copied whole.
std::string checkedUtf8(std::string_view bytes, long& unreadable) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t copiedTo = 0;
  forEachMalformedUtf8(bytes, [&](std::size_t at, std::size_t length) {
    out.append(bytes.substr(copiedTo, at - copiedTo));
    out += kUnreadableUtf8;
    ++unreadable;
    copiedTo = at + length;
  });
  out.append(bytes.substr(copiedTo));
  return out;
}

std::string asciiOnly(std::string_view bytes, long& unreadable) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      out += kUnreadableUtf8;
      ++unreadable;
    } else {
      out += c;
    }
  }
  return out;
}

// The system's converter from `from` to UTF-8; a sequence it cannot convert
// becomes U+FFFD and the conversion goes on after one unit of `unit` bytes.
std::string convertWithIconv(std::string_view bytes, const char* from, std::size_t unit,
                             long& unreadable, bool& opened) {
  iconv_t converter = iconv_open("UTF-8", from);
  opened = converter != reinterpret_cast<iconv_t>(-1);
  if (!opened) return {};
  std::string out(bytes.size() * 3 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  std::size_t written = 0;
  while (inLeft > 0) {
    char* outPointer = out.data() + written;
    std::size_t outLeft = out.size() - written;
    std::size_t done = iconv(converter, &in, &inLeft, &outPointer, &outLeft);
    written = out.size() - outLeft;
    if (done != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // EILSEQ (a sequence with no character) or EINVAL (cut off at the end).
    ++unreadable;
    if (out.size() - written < kUnreadableUtf8.size()) out.resize(out.size() * 2);
    out.replace(written, kUnreadableUtf8.size(), kUnreadableUtf8);
    written += kUnreadableUtf8.size();
    std::size_t skip = std::min(unit, inLeft);
    in += skip;
    inLeft -= skip;
  }
  iconv_close(converter);
  out.resize(written);
  return out;
}

struct IconvSet {
  CharacterSet set;
  const char* name;
};

// The sets converted by the system's iconv, by the names it knows them by.
constexpr IconvSet kIconvSets[] = {{CharacterSet::Cp437, "CP437"},
                                   {CharacterSet::Windows1252, "WINDOWS-1252"},
                                   {CharacterSet::Macintosh, "MACINTOSH"},
                                   {CharacterSet::Utf16Le, "UTF-16LE"},
                                   {CharacterSet::Utf16Be, "UTF-16BE"}};

// The iconv name of the set; nullptr for the sets converted here.
const char* iconvName(CharacterSet set) {
  for (const IconvSet& known : kIconvSets) {
    if (known.set == set) return known.name;
  }
  return nullptr;
}

bool isUtf16(CharacterSet set) {
  return set == CharacterSet::Utf16Le || set == CharacterSet::Utf16Be;
}

// The end of the bytes' last line as 16-bit units, high byte at `high`
// (0 or 1) of each unit; 0 when there is none.
std::size_t utf16LineEnd(std::string_view bytes, std::size_t high) {
  for (std::size_t at = bytes.size() & ~std::size_t{1}; at >= 2; at -= 2) {
    if (bytes[at - 2 + (1 - high)] == '\n' && bytes[at - 2 + high] == '\0') return at;
  }
  return 0;
}

// A cut in a line of 16-bit units: whole units, not after a high surrogate
// nor after a CR.
std::size_t utf16Cut(std::string_view bytes, std::size_t high) {
  std::size_t end = bytes.size() & ~std::size_t{1};
  while (end >= 2) {
    auto highByte = static_cast<unsigned char>(bytes[end - 2 + high]);
    auto lowByte = static_cast<unsigned char>(bytes[end - 2 + (1 - high)]);
    bool highSurrogate = highByte >= 0xD8 && highByte <= 0xDB;
    bool carriageReturn = highByte == 0 && lowByte == '\r';
    if (!highSurrogate && !carriageReturn) break;
    end -= 2;
  }
  return end;
}

// A cut in a line of 8-bit text: not after a CR, not inside a UTF-8
// sequence, not after an ANSEL accent.
std::size_t byteCut(std::string_view bytes, CharacterSet set) {
  std::size_t end = bytes.size();
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (set == CharacterSet::Utf8) {
    std::size_t start = end;
    while (start > 0 && end - start < 4 && (at(start - 1) & 0xC0) == 0x80) --start;
    if (start > 0 && at(start - 1) >= 0xC0) end = start - 1;
  }
  if (set == CharacterSet::Ansel) {
    while (end > 0 && at(end - 1) >= 0xE0 && at(end - 1) <= 0xFE) --end;
  }
  while (end > 0 && bytes[end - 1] == '\r') --end;
  return end;
}

}  // namespace

PieceDecoder::PieceDecoder(CharacterSet set) : set_(set) {
  if (const char* name = iconvName(set)) {
    iconv_t converter = iconv_open("UTF-8", name);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
      status_ = host::Status::invalid("the system cannot convert from " +
                                      std::string(characterSetName(set)));
    } else {
      iconv_close(converter);
    }
  }
}

std::string_view PieceDecoder::decode(std::string_view piece) {
  bool opened = true;
  switch (set_) {
    case CharacterSet::Utf8:
      // Valid UTF-8, the usual case, is read where it lies.
      if (malformedUtf8(piece) == 0) return piece;
      converted_ = checkedUtf8(piece, unreadable_);
      break;
    case CharacterSet::Ascii:
      converted_ = asciiOnly(piece, unreadable_);
      break;
    case CharacterSet::Ansel:
      converted_ = anselToUtf8(piece, unreadable_);
      break;
    case CharacterSet::Cp437:
    case CharacterSet::Windows1252:
    case CharacterSet::Macintosh:
    case CharacterSet::Utf16Le:
    case CharacterSet::Utf16Be:
      converted_ =
          convertWithIconv(piece, iconvName(set_), isUtf16(set_) ? 2 : 1, unreadable_, opened);
      break;
  }
  if (!opened && status_.ok) {
    status_ = host::Status::invalid("the system cannot convert from " +
                                    std::string(characterSetName(set_)));
  }
  return converted_;
}

std::size_t PieceDecoder::wholePiece(std::string_view bytes, bool endOfFile) const {
  if (endOfFile) return bytes.size();
  std::size_t end = 0;
  if (isUtf16(set_)) {
    std::size_t high = set_ == CharacterSet::Utf16Le ? 1 : 0;
    end = utf16LineEnd(bytes, high);
    if (end == 0) end = utf16Cut(bytes, high);
    return end;
  }
  std::size_t lineFeed = bytes.rfind('\n');
  if (lineFeed != std::string_view::npos) return lineFeed + 1;
  // A CR alone ends a line when a byte other than LF follows it.
  std::size_t carriageReturn =
      bytes.size() < 2 ? std::string_view::npos : bytes.rfind('\r', bytes.size() - 2);
  if (carriageReturn != std::string_view::npos) return carriageReturn + 1;
  return byteCut(bytes, set_);
}

void WholeFile::add(std::string_view piece) {
  if (ascii) ascii = !hasHighBytes(piece);
  if (!ascii && validUtf8) validUtf8 = malformedUtf8(piece) == 0;
}

std::string_view characterSetName(CharacterSet set) {
  // In the order of CharacterSet.
  constexpr std::string_view kNames[] = {"ANSEL",
                                         "UTF-8",
                                         "ASCII",
                                         "IBMPC",
                                         "ANSI",
                                         "MACINTOSH",
                                         "UNICODE (UTF-16LE)",
                                         "UNICODE (UTF-16BE)"};
  static_assert(std::size(kNames) == static_cast<std::size_t>(CharacterSet::Utf16Be) + 1);
  auto index = static_cast<std::size_t>(set);
  return index < std::size(kNames) ? kNames[index] : std::string_view();
}

bool startDecidesSet(std::string_view start) {
  for (const StartMark& mark : kStartMarks) {
    if (startsWith(start, mark.bytes)) return true;
  }
  std::size_t lineEnd = start.find_last_of("\r\n");
  if (lineEnd == std::string_view::npos) return false;
  CharLine charLine = findCharLine(start.substr(0, lineEnd + 1));
  return charLine.line != 0 || charLine.headerEnded;
}

SetChoice chooseCharacterSet(std::string_view bytes, const std::optional<WholeFile>& whole) {
  SetChoice choice;
  auto needsWholeFile = [](SetChoice& undecided) {
    undecided.needsWholeFile = true;
    return undecided;
  };
  auto chosen = [&](CharacterSet set, std::size_t skip) {
    choice.set = set;
    choice.skip = skip;
    return choice;
  };
  for (const StartMark& mark : kStartMarks) {
    if (startsWith(bytes, mark.bytes)) return chosen(mark.set, mark.skip);
  }

  CharLine charLine = findCharLine(bytes);
  if (charLine.line == 0) {
    choice.guessed = true;
    if (!whole) return needsWholeFile(choice);
    return chosen(whole->validUtf8 ? CharacterSet::Utf8 : CharacterSet::Ansel, 0);
  }
  for (const NamedSet& named : kCharValues) {
    if (charLine.value == named.name) return chosen(named.set, 0);
  }
  if (charLine.value == "UNICODE") {
    if (!whole) return needsWholeFile(choice);
    if (whole->ascii) return chosen(CharacterSet::Utf8, 0);  // plain ASCII, so labelled
  }
  choice.status = host::Status::invalid(
      "line " + std::to_string(charLine.line) + ": the character set '" + charLine.value +
      "' is not one this program reads (ANSEL, UTF-8, UNICODE, ASCII, IBMPC, ANSI, MACINTOSH)");
  return choice;
}

}  // namespace gedcom
