#include "forms/markup_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "text/cp437.h"

namespace forms {
namespace {

// Printable ASCII that markup text and attribute values take as it is (0x7F
// is code page 437's house, not a control byte to copy).
bool Plain(unsigned char byte) {
  return byte >= 0x20 && byte < 0x7F && byte != '&' && byte != '<' && byte != '>' && byte != '"' &&
         byte != '\'';
}

// A code point of code page 437's (below U+10000) in UTF-8.
char* PutUtf8(char* out, char32_t point) {
  if (point < 0x80) {
    *out++ = static_cast<char>(point);
  } else if (point < 0x800) {
    *out++ = static_cast<char>(0xC0 | (point >> 6));
    *out++ = static_cast<char>(0x80 | (point & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | (point >> 12));
    *out++ = static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (point & 0x3F));
  }
  return out;
}

// The characters markup gives a meaning, and a zero byte, which it does not
// allow, with what stands for each.
struct Escape {
  unsigned char byte;
  std::string_view text;
};
constexpr Escape kEscapes[] = {{'&', "&amp;"},  {'<', "&lt;"},   {'>', "&gt;"},
                               {'"', "&quot;"}, {'\'', "&#39;"}, {0, "\xEF\xBF\xBD"}};

}  // namespace

char* PutMarkupText(char* out, std::string_view cp437) {
  size_t at = 0;
  while (at < cp437.size()) {
    // Runs of printable ASCII that need no escape go in at once.
    size_t end = at;
    while (end < cp437.size() && Plain(static_cast<unsigned char>(cp437[end]))) ++end;
    std::memcpy(out, cp437.data() + at, end - at);
    out += end - at;
    if (end == cp437.size()) return out;
    at = end + 1;
    unsigned char byte = static_cast<unsigned char>(cp437[end]);
    const auto* escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                      [&](const Escape& e) { return e.byte == byte; });
    if (escape == std::end(kEscapes)) {
      out = PutUtf8(out, text::codePointOfCp437(byte));
      continue;
    }
    std::memcpy(out, escape->text.data(), escape->text.size());
    out += escape->text.size();
  }
  return out;
}

void AppendMarkupText(std::string& out, std::string_view cp437) {
  size_t start = out.size();
  out.resize(start + kMarkupGrowth * cp437.size());
  char* end = PutMarkupText(out.data() + start, cp437);
  out.resize(static_cast<size_t>(end - out.data()));
}

// " (1851-1921)" as "1851-1921"; "" stays "".
char* PutYearSpan(char* out, const report::PersonFacts& person) {
  char* end = out + kYearSpanSize;
  if (person.born != 0) {
    out = std::to_chars(out, end, person.born).ptr;
    *out++ = '-';
  }
  if (person.died != 0) out = std::to_chars(out, end, person.died).ptr;
  return out;
}

void AppendYearSpan(std::string& out, const report::PersonFacts& person) {
  char text[kYearSpanSize];
  out.append(text, static_cast<size_t>(PutYearSpan(text, person) - text));
}

void AppendYearSpan(std::string& out, const paf::IndividualRecord& person) {
  AppendYearSpan(out, report::personFacts(person));
}

}  // namespace forms
