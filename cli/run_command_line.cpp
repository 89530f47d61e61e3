#include "cli/run_command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <sstream>

#include "cli/command_line.h"
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/flag_value.h"
#include "cli/listing_output.h"
#include "cli/parser_message.h"
#include "cli/program_message.h"
#include "host/real_file_system.h"
#include "kinfolio_version.h"

namespace cli {
namespace {

constexpr const char* kDescription =
    "Kinfolio reads a Personal Ancestral File release 2 database (NAME2.DAT,\n"
    "INDIV2.DAT and MARR2.DAT in one directory) and prints every relative of a\n"
    "person: descendants, ancestors and their collateral relatives, with a\n"
    "relationship code for each and an index of names. It never changes the\n"
    "database.";

// The widest help line, and where the descriptions start.
constexpr std::size_t kHelpWidth = 80;
constexpr std::size_t kHelpColumn = 26;

// `text` with its words (split at blanks and line ends) laid out again in
// lines of at most `width` characters, joined by line ends.
std::string wrapWords(const std::string& text, std::size_t width) {
  std::string wrapped;
  std::size_t lineLength = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t start = text.find_first_not_of(" \n", at);
    if (start == std::string::npos) break;
    std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
    std::string_view word(text.data() + start, end - start);
    if (lineLength > 0 && lineLength + 1 + word.size() > width) {
      wrapped += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      wrapped += ' ';
      ++lineLength;
    }
    wrapped += word;
    lineLength += word.size();
    at = end;
  }
  return wrapped;
}

// The help as the program shows it: lines that fit 80 columns, option
// names without the empty default of a flag that takes an optional value
// ("-p,--printer[=DEST]", not "-p{},--printer{}"), and no notes on which
// options go together (the descriptions say so in words).
class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter() { column_width(kHelpColumn); }

  std::string make_option_name(const CLI::Option* option, bool positional) const override {
    std::string name = CLI::Formatter::make_option_name(option, positional);
    std::size_t braces;
    bool optionalValue = false;
    while ((braces = name.find("{}")) != std::string::npos) {
      name.erase(braces, 2);
      optionalValue = true;
    }
    return optionalValue ? name + "[=DEST]" : name;
  }

  std::string make_option_opts(const CLI::Option* option) const override {
    if (option->get_type_size() == 0) return "";
    std::string opts;
    if (!option->get_type_name().empty()) opts += " " + option->get_type_name();
    if (option->get_expected_max() == CLI::detail::expected_max_vector_size) opts += " ...";
    return opts;
  }

  std::string make_option_desc(const CLI::Option* option) const override {
    return wrapWords(option->get_description(), kHelpWidth - kHelpColumn);
  }

  std::string make_description(const CLI::App* app) const override {
    const std::string& description = app->get_description();
    return description.empty() ? "" : wrapWords(description, kHelpWidth) + "\n";
  }

  std::string make_subcommand(const CLI::App* command) const override {
    std::string line = "  " + command->get_name();
    line.resize(kHelpColumn, ' ');
    std::string description = wrapWords(command->get_description(), kHelpWidth - kHelpColumn);
    for (std::size_t end; (end = description.find('\n')) != std::string::npos;) {
      line += description.substr(0, end + 1) + std::string(kHelpColumn, ' ');
      description.erase(0, end + 1);
    }
    return line + description + "\n";
  }
};

// The first word that is neither an option nor an option's value.
std::string firstBareWord(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "--drive" || word == "--printer") {
      ++i;
    } else if (!word.empty() && word[0] != '-') {
      return word;
    }
  }
  return "";
}

// Whether `word`, an option of the program or of one of its commands, takes
// the next word as its value ("-d 01-01-2000"; not "--half", not "-d=...").
bool takesNextWord(const CLI::App& app, const std::string& word) {
  if (word.find('=') != std::string::npos) return false;
  std::vector<const CLI::App*> parsers = {&app};
  for (const CLI::App* command : app.get_subcommands({})) parsers.push_back(command);
  for (const CLI::App* parser : parsers) {
    const CLI::Option* option = parser->get_option_no_throw(word);
    if (option != nullptr && option->get_items_expected_min() > 0) return true;
  }
  return false;
}

// The arguments with the options given before the command's name moved to
// just after it, so that each means what it means after the name: the
// command's own option when it has one ("kinfolio --half report ..."),
// otherwise one of the program's (--drive), otherwise refused by
// refusedBeforeCommand(). The program's --printer DEST becomes
// --printer=DEST, the one way a command's --printer takes a value. Without
// a command's name before the first other word, the arguments stay as they
// are.
std::vector<std::string> commandNameFirst(const CLI::App& app, int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  std::vector<std::string> options;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--" || word.empty()) break;
    if (word[0] != '-') {
      const std::vector<const CLI::App*> commands = app.get_subcommands({});
      bool isCommand = std::any_of(commands.begin(), commands.end(), [&](const CLI::App* command) {
        return command->get_name() == word;
      });
      if (!isCommand) break;
      std::vector<std::string> moved = {word};
      moved.insert(moved.end(), options.begin(), options.end());
      moved.insert(moved.end(), words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
      return moved;
    }
    bool printerValue = word == "--printer" && i + 1 < words.size();
    if (printerValue) {
      options.push_back("--printer=" + words[++i]);
    } else {
      options.push_back(word);
      if (takesNextWord(app, word) && i + 1 < words.size()) options.push_back(words[++i]);
    }
  }
  return words;
}

// With a command chosen, an option or word that only the interactive
// program takes (the command passed it on) would be ignored: the message
// refusing it, else "".
std::string refusedBeforeCommand(const CLI::App& app, const CLI::App& command) {
  for (const CLI::Option* option : app.get_options()) {
    if (option->count() == 0 || option->get_name() == "--drive") continue;
    if (option->get_positional()) {
      return programMessage(command.get_name() + " does not take '" + option->results().front() +
                            "'");
    }
    return programMessage(option->get_name() + " is not an option of " + command.get_name());
  }
  return "";
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  CLI::App app{kDescription, "kinfolio"};
  app.require_subcommand(0, 1);
  app.set_version_flag("--version", "kinfolio " KINFOLIO_VERSION);
  app.formatter(std::make_shared<HelpFormatter>());

  GlobalOptions global;
  app.add_option("--drive", global.driveArguments,
                 "Map a DOS drive letter to a directory, as C=DIR (repeatable).\n"
                 "C: is your home directory unless mapped; A: and B: are unmapped.")
      ->type_name("X=DIR")
      ->allow_extra_args(false);  // one X=DIR per --drive, so it never takes the DB

  std::vector<std::pair<CLI::App*, CommandRun>> commands;
  for (const Command& row : commandTable()) {
    CLI::App* command = app.add_subcommand(row.name, row.summary);
    // The global options may also follow the command's name.
    command->fallthrough();
    commands.emplace_back(command, row.addOptions(*command));
  }
  CommandRun interactive = addInteractiveProgram(app);

  try {
    std::vector<std::string> arguments = commandNameFirst(app, argc, argv);
    if (std::optional<FlagWithValue> given = flagGivenAValue(app, arguments)) {
      std::cerr << programMessage(flagValueMessage(*given)) << parserHelpHint(given->command)
                << "\n";
      return kExitUsage;
    }
    // CLI11 takes the arguments last first.
    std::reverse(arguments.begin(), arguments.end());
    app.parse(arguments);
  } catch (const CLI::ParseError& error) {
    // "kinfolio reprot DB 39" reads as the interactive program's DB with two
    // words too many; say what was most likely meant.
    bool commandParsed = std::any_of(commands.begin(), commands.end(),
                                     [](const auto& command) { return command.first->parsed(); });
    std::string first = firstBareWord(argc, argv);
    if (!commandParsed && !first.empty()) {
      host::RealFileSystem files;
      std::string mistyped = mistypedCommand(files, first, commandNames());
      if (!mistyped.empty()) {
        std::cerr << mistyped;
        return kExitUsage;
      }
    }
    // The parser's refusals are said as the program's other messages are,
    // naming the command whose words were read.
    std::string commandName;
    for (const auto& command : commands) {
      if (command.first->parsed()) commandName = command.first->get_name();
    }
    app.failure_message([&commandName](const CLI::App*, const CLI::Error& refused) {
      return programMessage(parserMessage(refused, commandName) + "\n" +
                            parserHelpHint(commandName));
    });
    // Help and the version are a listing like any other: standard output
    // that cannot take them is a failure, not a success.
    std::ostringstream listing;
    int code = app.exit(error, listing, std::cerr);
    if (code != 0) {
      std::cout << listing.str() << std::flush;
      return kExitUsage;
    }
    return emitListing(listing.str(), true, kExitOk, std::cerr);
  }
  for (auto& [command, run] : commands) {
    if (!command->parsed()) continue;
    std::string refused = refusedBeforeCommand(app, *command);
    if (!refused.empty()) {
      std::cerr << refused << parserHelpHint(command->get_name()) << "\n";
      return kExitUsage;
    }
    return run(global);
  }
  return interactive(global);
}

}  // namespace cli
