/*
 * Declares the arguments of the list command to CLI11 and runs the command with what was parsed.
 * The options are bound to a shared arguments object that has to live until the run, because CLI11
 * writes into it during parsing. Before the run, the choices about the living are turned into the
 * privacy setting that runListCommand reads.
 */
#include <CLI/CLI.hpp>

#include <memory>

#include "cli/command_table.h"
#include "cli/list_command.h"
#include "cli/listing_run.h"

namespace cli {
namespace {

constexpr const char* kListFooter =
    "Lists every individual of the database that is not a deleted record, one\n"
    "line each as find prints them (RIN, name, years), in RIN order unless\n"
    "--sort says otherwise. Someone counts as living who has no death date and\n"
    "no burial date, and was born (or christened) this year, later, or in one of\n"
    "the 100 years before (--living-years); or, with no birth or christening year\n"
    "at all, has a spouse or a child born (or christened) in that time.\n"
    "--only-living lists only them; --living says how they are shown, as in\n"
    "every other command (with hide, --sort name and birth see what is shown).\n"
    "\n"
    "Exit status: 0 when someone is listed; 1 when nobody is; 2 for usage errors\n"
    "and a database that cannot be read.";

}  // namespace

struct ListArguments : PeopleListingArguments<ListCommandOptions> {};

std::shared_ptr<ListArguments> addListOptions(CLI::App& command) {
  auto arguments = newDatabaseArguments<ListArguments>(command, kListFooter);
  ListCommandOptions& options = arguments->options;
  // The type name changes the help text only and checks nothing. Any text is accepted here;
  // runListCommand refuses an unknown order with status 2 before it opens the database.
  command
      .add_option("--sort", options.sort,
                  "The order: rin (the default), name (as the index of names sorts), or\n"
                  "birth (by the birth or christening date; people without a year last).")
      ->type_name("rin|name|birth");
  // This option and the next are kept as pointers so that --ends-of-lines can name them as
  // excluded.
  CLI::Option* noParents =
      command.add_flag("--no-parents", options.noParents,
                       "Only people with no parents recorded: where research goes next.");
  CLI::Option* onlyLiving = command.add_flag("--only-living", options.onlyLiving,
                                             "Only people who count as living (see below).");
  // With a RIN given, runListCommand leaves for runEndsOfLines before it reaches the code that
  // applies the two filters. CLI11 therefore rejects the combination as a usage error, so that a
  // filter is not silently ignored.
  command
      .add_option("--ends-of-lines", options.endsOfLines,
                  "Instead of everyone: the ancestors of RIN with no parent recorded, by\n"
                  "generation, each with its code and the line of RINs that leads to it,\n"
                  "then how many of each generation's 2^n ancestors are known.")
      ->type_name("RIN")
      ->excludes(noParents)
      ->excludes(onlyLiving);
  command.add_flag("--json", options.json,
                   "Write one JSON document, {\"people\": [...]}, each person as the\n"
                   "report's JSON shows one (rin, surname, given, title, years).");
  addPeopleListingOptions(command, *arguments);
  return arguments;
}

int runList(ListArguments& arguments, const GlobalOptions& global) {
  // Must come before the run: the setting decides how the living are shown, and its year and span
  // also decide whom --only-living picks.
  arguments.options.privacy = privacyOf(arguments.living);
  return runListing(arguments, global, runListCommand, arguments.options.json);
}

}  // namespace cli
