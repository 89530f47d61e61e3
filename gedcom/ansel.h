#pragma once

#include <string>
#include <string_view>

namespace gedcom {

// ANSEL (ANSI Z39.47, with the characters GEDCOM adds) to UTF-8. A
// combining diacritic stands before its base letter in ANSEL and after it in
// Unicode, so the marks are held back until the base character comes; marks
// with nothing after them on their line are written alone. A byte ANSEL does
// not define becomes U+FFFD and is counted in `unreadable`.
std::string anselToUtf8(std::string_view bytes, long& unreadable);

}  // namespace gedcom
