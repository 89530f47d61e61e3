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

// Both give what ICU's Any-Latin and Latin-ASCII give, but the Latin letters
// and signs most files hold are done from the program's own table, without
// loading the library: these say which characters (the table's check
// against the library goes over them).
bool keptByLatinLetters(char32_t code);
bool hasOwnAsciiForm(char32_t code);

// The same two through the library, whatever the characters.
std::string latinLettersByIcu(std::string_view utf8);
std::string asciiLettersByIcu(std::string_view utf8);

}  // namespace gedcom
