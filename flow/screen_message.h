#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace flow {

// `text` broken at blanks into lines of at most `width` characters (a word
// longer than a line is cut). When more than `maxLines` lines would be
// needed, the middle of the text gives way to "...", so that its start and
// its end, where a message gives the reason, both show.
std::vector<std::string> wrappedLines(std::string_view text, std::size_t width,
                                      std::size_t maxLines);

// A message in the alert colours from row `row` on (rows up to 25, 79
// columns each, wrapped as above), held until a key is pressed, then blanked;
// the normal colours are set again. The message is host text (UTF-8: paths
// as they are) and is shown in the console's code page.
void alertUntilKey(console::Console& screen, int row, std::string_view message);

}  // namespace flow
