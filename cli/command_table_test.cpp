#include "cli/command_table.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "testing/run_program.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

std::vector<std::string> tableNames() {
  std::vector<std::string> names;
  for (const Command& command : commandTable()) names.push_back(command.name);
  return names;
}

// Every first group of `pattern` in `text`, in order.
std::vector<std::string> matches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  std::regex expression(pattern);
  for (std::sregex_iterator at(text.begin(), text.end(), expression), end; at != end; ++at) {
    found.push_back((*at)[1]);
  }
  return found;
}

// The part of `text` from the line `from` to the line `to` (or the end).
std::string between(const std::string& text, const std::string& from, const std::string& to) {
  std::size_t start = text.find(from);
  if (start == std::string::npos) return "";
  std::size_t end = text.find(to, start + from.size());
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The words of the first line of `text` that matches `pattern`, its first
// group split at blanks and '|' ("report:0 | search:0" gives report:0 and
// search:0).
std::vector<std::string> wordsOf(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found = matches(text, pattern);
  if (found.empty()) return {};
  std::vector<std::string> words;
  std::istringstream line(std::regex_replace(found.front(), std::regex("[|]"), " "));
  for (std::string word; line >> word;) words.push_back(word);
  return words;
}

std::vector<std::string> withoutSuffix(std::vector<std::string> words, const std::string& suffix) {
  for (std::string& word : words) {
    if (word.size() > suffix.size() && word.ends_with(suffix))
      word.resize(word.size() - suffix.size());
  }
  return words;
}

// The three lists of commands a user reads, the program's --help, the
// manual page and the bash completion, name the commands of the table in its
// order; a row added to the table without them fails here.
TEST(CommandTable, HelpManualPageAndCompletionListTheCommandsOfTheTable) {
  const std::vector<std::string> names = tableNames();
  ASSERT_FALSE(names.empty());

  testing_support::ProgramRun help = testing_support::runProgram(KINFOLIO_PROGRAM, {"--help"});
  ASSERT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(matches(between(help.out, "\nSubcommands:\n", "\n\n"), "\n  ([a-z]+) "), names)
      << help.out;

  std::string manual = testing_support::readBytes(std::string(KINFOLIO_DOC_DIR) + "kinfolio.1.in");
  const std::string command = "\\n\\.B kinfolio ([a-z]+)";
  EXPECT_EQ(matches(between(manual, ".SH SYNOPSIS", "\n.SH "), command), names) << "SYNOPSIS";
  EXPECT_EQ(matches(between(manual, ".SH COMMANDS", "\n.SH "), command), names) << "COMMANDS";

  std::string completion =
      testing_support::readBytes(std::string(KINFOLIO_DOC_DIR) + "kinfolio.bash");
  EXPECT_EQ(wordsOf(completion, "_kinfolio_commands\\(\\) \\{ echo \"([a-z ]+)\"; \\}"), names);
  EXPECT_EQ(matches(between(completion, "_kinfolio_options() {", "\n}\n"), "\n    ([a-z]+)\\) "),
            names)
      << "the options of each command";
  EXPECT_EQ(withoutSuffix(wordsOf(completion, "\n    ((?:[a-z]+:0 \\| )+[a-z]+:0)\\)"), ":0"),
            names)
      << "where each command takes its database or file";
}

}  // namespace
}  // namespace cli
