/*
 * Appends report data to markup output: code page 437 text becomes escaped UTF-8, and a person's
 * birth and death years become a short span. Both kinds of function add to the end of the caller's
 * string and leave what it already holds.
 */
#include "report/markup_text.h"

#include <charconv>

#include "console/cp437.h"

namespace report {
namespace {

// Printable ASCII that markup text and attribute values take as it is.
bool Plain(unsigned char byte) {
  return byte >= 0x20 && byte < 0x80 && byte != '&' && byte != '<' && byte != '>' && byte != '"' &&
         byte != '\'';
}

}  // namespace

void AppendMarkupText(std::string& out, std::string_view cp437) {
  size_t at = 0;
  while (at < cp437.size()) {
    // Runs of printable ASCII that need no escape go in at once.
    size_t end = at;
    while (end < cp437.size() && Plain(static_cast<unsigned char>(cp437[end]))) ++end;
    out.append(cp437, at, end - at);
    if (end == cp437.size()) return;
    // Steps past the byte that ended the run: in "A&B" the run is "A", the switch writes the
    // escape, and the next run starts at "B".
    at = end + 1;
    unsigned char byte = static_cast<unsigned char>(cp437[end]);
    switch (byte) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      case 0:
        // U+FFFD in UTF-8, since markup cannot hold a null character.
        out += "\xEF\xBF\xBD";
        break;
      default:
        console::appendUtf8(out, console::codePointOfCp437(byte));
    }
  }
}

// " (1851-1921)" as "1851-1921"; "" stays "".
void AppendYearSpan(std::string& out, const PersonFacts& person) {
  char text[16];
  char* at = text;
  char* end = text + sizeof text;
  // A year of 0 counts as absent: a birth alone gives "1851-", a death alone "1921".
  if (person.born != 0) {
    at = std::to_chars(at, end, person.born).ptr;
    *at++ = '-';
  }
  if (person.died != 0) at = std::to_chars(at, end, person.died).ptr;
  out.append(text, static_cast<size_t>(at - text));
}

void AppendYearSpan(std::string& out, const paf::IndividualRecord& person) {
  AppendYearSpan(out, personFacts(person));
}

}  // namespace report
