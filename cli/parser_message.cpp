#include "cli/parser_message.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace cli {
namespace {

// The parser's texts are fixed sentences around names and values; each is
// taken apart here, in one place, and said again in the program's words.

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// The part of `text` after `marker`, or nullopt when `marker` is not in it.
std::optional<std::string> after(const std::string& text, std::string_view marker) {
  std::size_t at = text.find(marker);
  if (at == std::string::npos) return std::nullopt;
  return text.substr(at + marker.size());
}

std::string whose(const std::string& command) { return command.empty() ? "kinfolio" : command; }

// "a, b or c" from the parser's "{a,b,c}".
std::string choices(std::string set) {
  if (set.size() >= 2 && set.front() == '{' && set.back() == '}')
    set = set.substr(1, set.size() - 2);
  std::vector<std::string> words;
  for (std::size_t at = 0;;) {
    std::size_t comma = set.find(',', at);
    words.push_back(set.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  std::string said;
  for (std::size_t i = 0; i < words.size(); ++i) {
    said += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
  }
  return said;
}

// "--living: bogus not in {show,hide,initials}",
// "--living-years: Value -5 not in range 0 to 4095".
std::string validation(const std::string& text) {
  std::size_t colon = text.find(": ");
  if (colon == std::string::npos) return text;
  std::string name = text.substr(0, colon);
  std::string problem = text.substr(colon + 2);
  if (std::optional<std::string> range = after(problem, " not in range ");
      range && startsWith(problem, "Value ")) {
    std::string value = problem.substr(6, problem.find(" not in range ") - 6);
    std::size_t to = range->find(" to ");
    std::string low = range->substr(0, to);
    std::string high = to == std::string::npos ? "" : range->substr(to + 4);
    return name + " wants a whole number from " + low + " to " + high + ", not '" + value + "'";
  }
  if (std::size_t in = problem.rfind(" not in {"); in != std::string::npos) {
    return name + " wants " + choices(problem.substr(in + 8)) + ", not '" + problem.substr(0, in) +
           "'";
  }
  return name + ": " + problem;
}

// The words the parser did not expect: an option the command does not have,
// or a word too many.
std::string extras(const std::string& text, const std::string& command) {
  std::optional<std::string> words = after(text, " expected: ");
  if (!words) return text;
  std::string first = words->substr(0, words->find(' '));
  if (startsWith(first, "-")) {
    std::string option = first.substr(0, first.find('='));
    return option + " is not an option of " + whose(command);
  }
  return whose(command) + " does not take '" + first + "'";
}

}  // namespace

std::string parserMessage(const CLI::Error& error, const std::string& command) {
  std::string text = error.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) return extras(text, command);
  if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) return validation(text);
  if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
    std::size_t at = text.find(" excludes ");
    if (at != std::string::npos) {
      return text.substr(0, at) + " and " + text.substr(at + 10) + " cannot be given together";
    }
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    std::size_t at = text.find(" is required");
    if (at != std::string::npos && at + 12 == text.size()) {
      return whose(command) + " needs " + text.substr(0, at);
    }
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    // "--date: 1 required MM-DD-YYYY missing"
    std::size_t colon = text.find(": ");
    std::size_t required = text.find(" required ");
    std::size_t missing = text.rfind(" missing");
    if (colon != std::string::npos && required != std::string::npos &&
        missing != std::string::npos && missing > required) {
      return text.substr(0, colon) + " wants a value (" +
             text.substr(required + 10, missing - required - 10) + ")";
    }
  }
  if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
    // "Could not convert: --x = abc"
    if (std::optional<std::string> rest = after(text, "Could not convert: ")) {
      std::size_t equals = rest->find(" = ");
      if (equals != std::string::npos) {
        return rest->substr(0, equals) + " does not take '" + rest->substr(equals + 3) + "'";
      }
    }
  }
  return text;
}

std::string parserHelpHint(const std::string& command) {
  return command.empty() ? "Run 'kinfolio --help' for the commands and options."
                         : "Run 'kinfolio " + command + " --help' for its options.";
}

}  // namespace cli
