#include "gedcom/cp437_text.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

#include "console/cp437.h"
#include "text/text.h"

namespace gedcom {
namespace {

bool isAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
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
// marks, when every piece of that has a byte.
void appendFolded(char32_t code, std::string& out, FoldCounts& counts) {
  utf8proc_int32_t pieces[16];
  utf8proc_ssize_t count = utf8proc_decompose_char(
      static_cast<utf8proc_int32_t>(code), pieces, 16,
      static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT | UTF8PROC_STRIPMARK),
      nullptr);
  std::string folded;
  bool complete = count >= 0 && count <= 16;
  for (utf8proc_ssize_t i = 0; complete && i < count; ++i) {
    int byte = console::cp437OfCodePoint(static_cast<char32_t>(pieces[i]));
    if (byte < 0)
      complete = false;
    else
      folded += static_cast<char>(byte);
  }
  if (complete) {
    out += folded;
    ++counts.folded;
  } else {
    out += '?';
    ++counts.replaced;
  }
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
    console::Utf8Character c = console::decodeUtf8Character(rest);
    if (!c.valid || !c.complete) return false;
    int byte = console::cp437OfCodePoint(c.codePoint);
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
  std::string_view rest = text;
  while (!rest.empty()) {
    console::Utf8Character c = console::decodeUtf8Character(rest);
    rest.remove_prefix(c.length == 0 ? 1 : c.length);
    if (!c.valid || !c.complete) {
      out += '?';
      ++counts.replaced;
      continue;
    }
    int byte = console::cp437OfCodePoint(c.codePoint);
    if (byte >= 0) {
      out += static_cast<char>(byte);
    } else {
      appendFolded(c.codePoint, out, counts);
    }
  }
  return out;
}

}  // namespace gedcom
