#include "cli/flag_value.h"

#include <CLI/CLI.hpp>

namespace cli {
namespace {

// The command named by the first word, or nullptr.
const CLI::App* commandNamed(const CLI::App& app, const std::string& word) {
  for (const CLI::App* command : app.get_subcommands({})) {
    if (command->get_name() == word) return command;
  }
  return nullptr;
}

}  // namespace

bool takesNoValue(const CLI::Option& option) {
  // A flag declared with a default value ("-p{},--printer{}") takes its
  // value after an '='; the others are yes by being there.
  return !option.get_positional() && option.get_items_expected_max() == 0 &&
         option.get_fnames().empty();
}

std::optional<FlagWithValue> flagGivenAValue(const CLI::App& app,
                                             const std::vector<std::string>& words) {
  const CLI::App* command = words.empty() ? nullptr : commandNamed(app, words.front());
  // A command's own option first, then the program's, which may follow the
  // command's name.
  auto optionNamed = [&](const std::string& name) -> const CLI::Option* {
    const CLI::Option* option = command != nullptr ? command->get_option_no_throw(name) : nullptr;
    if (option != nullptr) return option;
    return app.get_option_no_throw(name);
  };
  for (std::size_t i = command != nullptr ? 1 : 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--") break;
    if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
      // "-o FILE": the next word is the value.
      const CLI::Option* option = word.size() > 1 && word[0] == '-' ? optionNamed(word) : nullptr;
      if (option != nullptr && option->get_items_expected_min() > 0) ++i;
      continue;
    }
    std::size_t equals = word.find('=');
    std::string name = word.substr(0, equals);
    const CLI::Option* option = optionNamed(name);
    if (option == nullptr) continue;
    if (equals == std::string::npos) {
      if (option->get_items_expected_min() > 0) ++i;
      continue;
    }
    if (!takesNoValue(*option)) continue;
    return FlagWithValue{name, word.substr(equals + 1),
                         command != nullptr ? command->get_name() : ""};
  }
  return std::nullopt;
}

std::string flagValueMessage(const FlagWithValue& given) {
  return given.flag + " takes no value, not '" + given.value + "'";
}

}  // namespace cli
