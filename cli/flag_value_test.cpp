#include "cli/flag_value.h"

#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include <memory>

#include "cli/command_line.h"
#include "cli/command_table.h"
#include "testing/run_program.h"

namespace cli {
namespace {

// The program's parser with every command of the table and the program's
// own options, as the command line is read.
std::unique_ptr<CLI::App> programParser() {
  auto app = std::make_unique<CLI::App>("", "kinfolio");
  app->set_version_flag("--version", "kinfolio");
  static std::vector<std::string> drives;
  app->add_option("--drive", drives)->allow_extra_args(false);
  for (const Command& row : commandTable())
    row.addOptions(*app->add_subcommand(row.name, row.summary));
  addInteractiveProgram(*app);
  return app;
}

TEST(FlagValue, OnlyAFlagThatTakesNoValueIsRefusedAValue) {
  std::unique_ptr<CLI::App> app = programParser();
  struct Case {
    std::vector<std::string> words;
    std::optional<std::string> refused;  // the flag refused, nullopt for none
  };
  const Case cases[] = {
      {{"report", "DB", "39", "--half=3"}, "--half"},
      {{"report", "DB", "39", "--half=true"}, "--half"},
      {{"report", "DB", "39", "--half="}, "--half"},
      {{"report", "DB", "39", "--half", "--json=no"}, "--json"},
      {{"report", "--help=x"}, "--help"},
      {{"DB", "--spouses=yes"}, "--spouses"},
      {{"--version=1"}, "--version"},
      {{"report", "DB", "39", "--version=1"}, "--version"},
      // Not refused: the flags alone, an option's value, a value after
      // "--printer=", words after "--", a value that names a file.
      {{"report", "DB", "39", "--half", "--spouses", "--printer=|lp"}, std::nullopt},
      {{"report", "DB", "39", "-p", "--date=01-01-2000", "--encoding=utf8"}, std::nullopt},
      {{"report", "DB", "39", "-o", "--half=3"}, std::nullopt},
      {{"report", "DB", "39", "--output", "--half=3"}, std::nullopt},
      {{"report", "DB", "--", "--half=3"}, std::nullopt},
      {{"report", "DB", "39", "--bad=3"}, std::nullopt},  // the parser says it is no option
      {{"--drive", "--half=3"}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& word : c.words) shown += " " + word;
    std::optional<FlagWithValue> given = flagGivenAValue(*app, c.words);
    ASSERT_EQ(given.has_value(), c.refused.has_value()) << shown;
    if (given) {
      EXPECT_EQ(given->flag, *c.refused) << shown;
    }
  }
}

// Every flag that takes no value, of every command of the table and of the
// program, refuses "=VALUE" with the usage status before anything is read.
TEST(FlagValue, EveryFlagOfEveryCommandRefusesAValue) {
  std::unique_ptr<CLI::App> app = programParser();
  std::vector<std::vector<std::string>> runs;
  for (const CLI::App* command : app->get_subcommands({})) {
    for (const CLI::Option* option : command->get_options()) {
      if (!takesNoValue(*option)) continue;
      runs.push_back({command->get_name(), option->get_name() + "=3"});
    }
  }
  for (const CLI::Option* option : app->get_options()) {
    if (takesNoValue(*option)) runs.push_back({option->get_name() + "=yes"});
  }
  // --half of report and of the program, --json, --help and --version.
  ASSERT_GT(runs.size(), 5u);
  for (const std::vector<std::string>& words : runs) {
    std::string flag = words.back().substr(0, words.back().find('='));
    std::string value = words.back().substr(words.back().find('=') + 1);
    testing_support::ProgramRun run = testing_support::runProgram(KINFOLIO_PROGRAM, words);
    SCOPED_TRACE(words.front() + " " + words.back());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    std::string hint =
        words.size() == 2 ? "Run 'kinfolio " + words.front() + " --help'" : "Run 'kinfolio --help'";
    EXPECT_EQ(
        run.err.rfind("kinfolio: " + flag + " takes no value, not '" + value + "'\n" + hint, 0), 0u)
        << run.err;
  }
}

}  // namespace
}  // namespace cli
