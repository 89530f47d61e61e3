#include "flow/commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "flow/command_line.h"
#include "flow/exit_status.h"
#include "host/real_file_system.h"
#include "kinfolio_version.h"

namespace flow {
namespace {

constexpr const char* kDescription =
    "Kinfolio reads a Personal Ancestral File release 2 database (NAME2.DAT,\n"
    "INDIV2.DAT and MARR2.DAT in one directory) and prints every relative of a\n"
    "person: descendants, ancestors and their collateral relatives, with a\n"
    "relationship code for each and an index of names. It never changes the\n"
    "database.";

// The help's option names without the empty default of a flag that takes
// an optional value ("-p,--printer", not "-p{},--printer{}"), and "[=DEST]"
// after them.
class HelpFormatter : public CLI::Formatter {
 public:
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
  // The parser's own messages start with the program's name, as every other
  // message does.
  app.failure_message([](const CLI::App*, const CLI::Error& error) {
    return "kinfolio: " + std::string(error.what()) +
           "\nRun 'kinfolio --help' or 'kinfolio COMMAND --help' for more information.\n";
  });

  std::vector<std::pair<CLI::App*, CommandRun>> commands;
  // Each add...Command call adds one subcommand; it is the parser's last.
  auto add = [&](CommandRun run) {
    commands.emplace_back(app.get_subcommands({}).back(), std::move(run));
  };
  add(addReportCommand(app));
  add(addSearchCommand(app));
  add(addFindCommand(app));
  add(addRelateCommand(app));
  add(addCheckCommand(app));
  add(addListCommand(app));
  add(addImportCommand(app));
  add(addExportCommand(app));
  CommandRun interactive = addInteractiveProgram(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // "kinfolio reprot DB 39" reads as the interactive program's DB with two
    // words too many; say what was most likely meant.
    bool commandParsed = false;
    std::string names;
    for (auto& [command, run] : commands) {
      commandParsed = commandParsed || command->parsed();
      names += (names.empty() ? "" : ", ") + command->get_name();
    }
    std::string first = firstBareWord(argc, argv);
    if (!commandParsed && !first.empty()) {
      host::RealFileSystem files;
      std::string mistyped = mistypedCommand(files, first, names);
      if (!mistyped.empty()) {
        std::cerr << mistyped;
        return kExitUsage;
      }
    }
    int code = app.exit(error);
    return code == 0 ? kExitOk : kExitUsage;
  }
  for (auto& [command, run] : commands) {
    if (command->parsed()) return run(global);
  }
  return interactive(global);
}

}  // namespace flow
