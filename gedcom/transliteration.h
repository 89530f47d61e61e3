#pragma once

#include <string>
#include <string_view>

namespace gedcom {

// Text of any script in Latin letters (UTF-8 in, UTF-8 out): "Гудрёдур" as
// "Gudrëdur", "王" as "wáng". Letters already Latin are left as they are.
std::string latinLetters(std::string_view utf8);

// Latin text in ASCII: "ø" as "o", "Þ" as "TH", "€" as "EUR", curly quotes
// as straight ones. A character with no ASCII form is left as it is.
std::string asciiLetters(std::string_view utf8);

}  // namespace gedcom
