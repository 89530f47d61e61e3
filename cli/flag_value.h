#pragma once

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace cli {

// Whether `option` is a flag that takes no value (--half, --json, --help),
// as opposed to one whose value may follow an '=' (--printer=DEST) or an
// option that takes one.
bool takesNoValue(const CLI::Option& option);

// A flag that takes no value given one, as "--half=3" or "--half=true": the
// parser would take the value for yes or no and run as if the flag alone
// were given (or not given at all).
struct FlagWithValue {
  std::string flag;     // "--half"
  std::string value;    // "3"
  std::string command;  // the command given, "" for none (the interactive program)
};

// The first flag of `words` (the arguments in order, the command's name
// first when one is given) that takes no value and is given one; nullopt
// when there is none. Words after "--", and the value that an option takes
// as the next word ("-o --half=3" names a file), are not options.
std::optional<FlagWithValue> flagGivenAValue(const CLI::App& app,
                                             const std::vector<std::string>& words);

// The message refusing it, without the "kinfolio: " prefix:
// "--half takes no value, not '3'".
std::string flagValueMessage(const FlagWithValue& given);

}  // namespace cli
