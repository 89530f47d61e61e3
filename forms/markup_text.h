#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "paf/records.h"
#include "report/family_table.h"

namespace forms {

// Code page 437 text as UTF-8 for HTML and SVG (XML) alike: the characters
// markup gives a meaning (& < > " ') escaped, so the text is safe both
// between tags and inside a quoted attribute value; a zero byte, which
// neither allows, as U+FFFD.
void AppendMarkupText(std::string& out, std::string_view cp437);
// The same written at `out`, which must have room for kMarkupGrowth bytes
// for each byte of the text; gives where it ends.
inline constexpr size_t kMarkupGrowth = 6;
char* PutMarkupText(char* out, std::string_view cp437);

// A person's life years without the report line's brackets: "1851-1921",
// "1851-", "1921", or nothing when no year is known.
void AppendYearSpan(std::string& out, const report::PersonFacts& person);
// The same written at `out` (room for kYearSpanSize bytes); gives where it
// ends.
inline constexpr size_t kYearSpanSize = 16;
char* PutYearSpan(char* out, const report::PersonFacts& person);
void AppendYearSpan(std::string& out, const paf::IndividualRecord& person);

}  // namespace forms
