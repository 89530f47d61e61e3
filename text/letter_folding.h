#pragma once

#include <string>
#include <string_view>

namespace text {

// The text with every letter brought to its plain capital: a to z upper-cased
// and the accented letters of code page 437 folded to their base letters
// ("M\x81ller" gives "MULLER", \x87 gives "C", \xA4 gives "N"); the ligatures
// give two letters (\x91 and \x92 "AE", \xE1 "SS"). Every other byte stays as
// it is. For searches that ignore case and accents.
std::string foldLetters(std::string_view text);
// The same, into `out` (cleared first), which keeps its capacity: folding many
// texts into one buffer costs no allocation once it has grown.
void foldLettersInto(std::string_view text, std::string& out);

}  // namespace text
