#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace cli {

// A message of the program for its user, as every command and the parser
// write them: the program's name first ("kinfolio: "), so that a message
// read in a script's log says whose it is, then `text` (which may hold line
// ends of its own), then a line end. The one place that prefix is written.
std::string programMessage(std::string_view text);

// Writes programMessage(text) to `errors`.
void sayToUser(std::ostream& errors, std::string_view text);

}  // namespace cli
