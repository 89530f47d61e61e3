#pragma once

#include <string>
#include <string_view>

namespace gedcom {

// What became of the characters code page 437 lacks.
struct FoldCounts {
  long folded = 0;          // written as the same letter without its accent
  long transliterated = 0;  // written in the code page's letters by their sound or look
  long replaced = 0;        // nothing near it either: written as '?'
  long unreadable = 0;      // U+FFFD, a byte the file's character set lacks: '?'
};

// UTF-8 text (composed or decomposed) as code page 437: every character the
// code page has becomes its byte; another becomes its compatibility
// decomposition without combining marks when the code page has all of that
// (Ő to O, ﬁ to fi); a run of others is written in Latin letters (Cyrillic,
// Greek, CJK), each of them the code page lacks then in ASCII (ł to l, ø to
// o, € to EUR); what is left is '?'.
std::string toCp437(std::string_view utf8, FoldCounts& counts);

}  // namespace gedcom
