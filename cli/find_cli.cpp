/*
 * Connects the command line of find to the search. The options are bound to shared arguments that
 * the parser fills, and runFind() passes these to the common run of a listing, with
 * runFindCommand() as the part that differs.
 */
#include <CLI/CLI.hpp>

#include <memory>

#include "cli/command_table.h"
#include "cli/find_command.h"
#include "cli/listing_run.h"

namespace cli {
namespace {

// The umlaut is given as its two UTF-8 bytes; the L after \xBC is no hexadecimal digit, so the
// escape ends there.
constexpr const char* kFindFooter =
    "Finds every individual whose names (surname, given names, title) hold every\n"
    "word given, ignoring case and accents: muller finds M\xC3\xBCLLER and Muller. A\n"
    "word may also be the start of a name word (jo finds John); people whose every\n"
    "word stands whole come first, each group in RIN order. The year of --born is\n"
    "the birth year, or the christening year when there is no birth year.\n"
    "Each person found is printed on standard output (UTF-8) as the report prints\n"
    "a person. Deleted records are never listed.\n"
    "\n"
    "Exit status: 0 when someone is found; 1 when nobody is; 2 for usage errors and\n"
    "a database that cannot be read.";

}  // namespace

struct FindArguments : PeopleListingArguments<FindCommandOptions> {};

std::shared_ptr<FindArguments> addFindOptions(CLI::App& command) {
  auto arguments = newDatabaseArguments<FindArguments>(command, kFindFooter);
  FindCommandOptions& options = arguments->options;
  // Required means one argument at least, not one usable word: "!" passes here and is refused by
  // runFindCommand(), which also checks the texts of --born and --sex.
  command.add_option("WORDS", options.words, "Words of the names.")->required();
  command
      .add_option("--born", options.born,
                  "Born (or christened) in YEAR, or from FROM to TO, both included.")
      ->type_name("YEAR|FROM-TO");
  command.add_option("--sex", options.sex, "M or F.")->type_name("M|F");
  addPeopleListingOptions(command, *arguments);
  return arguments;
}

int runFind(FindArguments& arguments, const GlobalOptions& global) {
  return runPeopleListing(arguments, global, runFindCommand);
}

}  // namespace cli
