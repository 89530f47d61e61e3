#include "gedcom/cp437_text.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

#include "gedcom/character_set.h"
#include "gedcom/transliteration.h"
#include "text/cp437.h"
#include "text/text.h"

namespace gedcom {
namespace {

bool isAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The code page's byte for a character of a name, or -1. Its Greek letters
// are there as signs of mathematics, a few of the alphabet only: a Greek
// name is written in Latin letters whole rather than in a mixture.
int letterByte(char32_t code) {
  if (code >= 0x370 && code <= 0x3FF) return -1;
  return text::cp437OfCodePoint(code);
}

// The text in composed form (NFC), so that a letter followed by a combining
// accent meets the code page's precomposed letter.
std::string composed(std::string_view utf8) {
  utf8proc_uint8_t* out = nullptr;
  utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                   static_cast<utf8proc_ssize_t>(utf8.size()), &out,
                   static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(out, &std::free);
  if (length < 0) return std::string(utf8);
  return std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(length));
}

// One character the code page lacks, folded: its decomposition without
// marks, when every piece of that has a byte. False when one has none.
bool appendFolded(char32_t code, std::string& out) {
  utf8proc_int32_t pieces[16];
  utf8proc_ssize_t count = utf8proc_decompose_char(
      static_cast<utf8proc_int32_t>(code), pieces, 16,
      static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT | UTF8PROC_STRIPMARK),
      nullptr);
  if (count < 0 || count > 16) return false;  // a mark alone has no pieces: dropped
  std::string folded;
  for (utf8proc_ssize_t i = 0; i < count; ++i) {
    int byte = letterByte(static_cast<char32_t>(pieces[i]));
    if (byte < 0) return false;
    folded += static_cast<char>(byte);
  }
  out += folded;
  return true;
}

// Signs that neither the fold nor the transliteration writes as anything
// readable (the acute accent alone folds to a blank, the others to '?'),
// in the ASCII a writer of names means by them: ʿ ʾ (ʿayn, alif in
// transcribed Arabic and Hebrew names) and ´ as an apostrophe, ♭ ♯ as b
// and #.
char signByte(char32_t code) {
  switch (code) {
    case 0x00B4:
    case 0x02BE:
    case 0x02BF:
      return '\'';
    case 0x266D:
      return 'b';
    case 0x266F:
      return '#';
    default:
      return '\0';
  }
}

// Characters the code page has become their bytes; others go to `lacking`
// (UTF-8) and are given back by the count of them.
std::size_t appendKnown(std::string_view utf8, std::string& out, std::string& lacking) {
  std::size_t missing = 0;
  std::string_view rest = utf8;
  while (!rest.empty()) {
    text::Utf8Character c = text::decodeUtf8Character(rest);
    std::size_t length = c.length == 0 ? 1 : c.length;
    int byte = c.valid && c.complete ? letterByte(c.codePoint) : -1;
    if (byte >= 0) {
      out += static_cast<char>(byte);
    } else {
      lacking.append(rest.substr(0, length));
      ++missing;
    }
    rest.remove_prefix(length);
  }
  return missing;
}

bool isMark(const text::Utf8Character& c) {
  if (!c.valid || !c.complete) return false;
  utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(c.codePoint));
  return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_ME;
}

bool startsWithSmallLetter(std::string_view utf8) {
  if (utf8.empty()) return false;
  text::Utf8Character c = text::decodeUtf8Character(utf8);
  return c.valid && c.complete &&
         utf8proc_category(static_cast<utf8proc_int32_t>(c.codePoint)) == UTF8PROC_CATEGORY_LL;
}

// A run of characters that neither the code page nor the fold has: in Latin
// letters, the code page's own kept; the rest of those in ASCII; what is
// still not in the code page, '?'.
void appendTransliterated(std::string_view run, std::size_t characters, std::string_view after,
                          std::string& out, FoldCounts& counts) {
  std::string latin = latinLetters(run);
  std::string written;
  std::string_view rest = latin;
  while (!rest.empty()) {
    std::string lacking;
    text::Utf8Character c = text::decodeUtf8Character(rest);
    std::size_t length = c.length == 0 ? 1 : c.length;
    // A mark the transliteration left standing after a letter of another
    // form ("ʺ̱") belongs to no letter of the code page: it goes.
    if (isMark(c)) {
      rest.remove_prefix(length);
      continue;
    }
    if (appendKnown(rest.substr(0, length), written, lacking) > 0) {
      std::string ascii = asciiLetters(lacking);
      // "Þórr" as "Thorr", not "THorr": a capital of several letters before
      // a small letter keeps only its first one capital.
      std::string_view next = rest.size() > length ? rest.substr(length) : after;
      if (ascii.size() > 1 && startsWithSmallLetter(next)) {
        for (std::size_t i = 1; i < ascii.size(); ++i) {
          if (ascii[i] >= 'A' && ascii[i] <= 'Z')
            ascii[i] = static_cast<char>(ascii[i] - 'A' + 'a');
        }
      }
      std::string stillLacking;
      std::size_t left = appendKnown(ascii, written, stillLacking);
      for (std::size_t i = 0; i < left; ++i) written += '?';
      counts.replaced += static_cast<long>(left);
    }
    rest.remove_prefix(length);
  }
  if (written.find_first_not_of('?') == std::string::npos) {
    out.append(characters, '?');
    counts.replaced += static_cast<long>(characters) - static_cast<long>(written.size());
    return;
  }
  out += written;
  counts.transliterated += static_cast<long>(characters);
}

// The text's bytes when every character of it is one the code page has,
// false when one is not (or is malformed). Such a text is in composed form
// already: the code page holds no combining mark and no character that
// composition changes, so the slow way would give the same bytes.
bool directCp437(std::string_view utf8, std::string& out) {
  out.reserve(utf8.size());
  std::string_view rest = utf8;
  while (!rest.empty()) {
    std::size_t ascii = text::asciiPrefixLength(rest);
    out.append(rest.substr(0, ascii));
    rest.remove_prefix(ascii);
    if (rest.empty()) break;
    text::Utf8Character c = text::decodeUtf8Character(rest);
    if (!c.valid || !c.complete) return false;
    int byte = letterByte(c.codePoint);
    if (byte < 0) return false;
    out += static_cast<char>(byte);
    rest.remove_prefix(c.length);
  }
  return true;
}

}  // namespace

std::string toCp437(std::string_view utf8, FoldCounts& counts) {
  if (isAscii(utf8)) return std::string(utf8);
  std::string direct;
  if (directCp437(utf8, direct)) return direct;
  std::string text = composed(utf8);
  std::string out;
  out.reserve(text.size());
  std::string run;  // characters waiting to be transliterated together
  std::size_t runLength = 0;
  // `after` is the text that follows the run.
  auto endRun = [&](std::string_view after) {
    if (runLength == 0) return;
    appendTransliterated(run, runLength, after, out, counts);
    run.clear();
    runLength = 0;
  };
  std::string_view rest = text;
  while (!rest.empty()) {
    text::Utf8Character c = text::decodeUtf8Character(rest);
    std::size_t length = c.length == 0 ? 1 : c.length;
    std::string_view piece = rest.substr(0, length);
    rest.remove_prefix(length);
    if (!c.valid || !c.complete || c.codePoint == kUnreadable) {
      endRun(piece);
      out += '?';
      ++counts.unreadable;
      continue;
    }
    int byte = letterByte(c.codePoint);
    if (byte >= 0) {
      endRun(piece);
      out += static_cast<char>(byte);
    } else if (char sign = signByte(c.codePoint); sign != '\0') {
      endRun(piece);
      out += sign;
      ++counts.transliterated;
    } else if (runLength == 0 && appendFolded(c.codePoint, out)) {
      ++counts.folded;
    } else {
      run.append(piece);
      ++runLength;
    }
  }
  endRun({});
  return out;
}

}  // namespace gedcom
