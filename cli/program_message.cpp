/*
 * Frames a text as a user message: "disk full" becomes "kinfolio: disk full" and a line end.
 */
#include "cli/program_message.h"

#include <ostream>

namespace cli {

std::string programMessage(std::string_view text) {
  std::string message = "kinfolio: ";
  message += text;
  message += '\n';
  return message;
}

void sayToUser(std::ostream& errors, std::string_view text) { errors << programMessage(text); }

}  // namespace cli
