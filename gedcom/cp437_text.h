#pragma once

#include <string>
#include <string_view>

namespace gedcom {

// What became of the characters code page 437 lacks.
struct FoldCounts {
  long folded = 0;    // written as the same letter without its accent
  long replaced = 0;  // no such letter either: written as '?'
};

// UTF-8 text (composed or decomposed) as code page 437: every character the
// code page has becomes its byte; another becomes its compatibility
// decomposition without combining marks when the code page has all of that
// (Ő to O, ł stays '?', ﬁ to fi), else '?'.
std::string toCp437(std::string_view utf8, FoldCounts& counts);

}  // namespace gedcom
