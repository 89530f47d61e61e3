#pragma once

#include <string>

namespace CLI {
class Error;
}

namespace cli {

// What the command-line parser refused, said as the program's other
// messages say it (without the "kinfolio: " prefix): "--bad is not an
// option of report", "report does not take 'x'", "--living-years wants a
// whole number from 0 to 4095, not '-5'", "--svg and --html cannot be given
// together", "report needs DB". `command` is the command whose words were
// being read ("" for the interactive program's). A refusal of another kind
// keeps the parser's text.
std::string parserMessage(const CLI::Error& error, const std::string& command);

// The line after it: where the options of `command` are listed.
std::string parserHelpHint(const std::string& command);

}  // namespace cli
