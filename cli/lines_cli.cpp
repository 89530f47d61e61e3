/*
 * Declares the arguments of the lines command to CLI11 and runs the command with what was parsed.
 * The first function binds the options to a shared arguments object; once parsing has filled it,
 * the second hands it on together with runLinesCommand, which does the work and yields the exit
 * status.
 */
#include <CLI/CLI.hpp>

#include <memory>

#include "cli/command_table.h"
#include "cli/lines_command.h"
#include "cli/listing_run.h"

namespace cli {
namespace {

constexpr const char* kLinesFooter =
    "Prints the direct lines of RIN: the father's line (the father, his father,\n"
    "and so on as far as recorded) and the mother's line (the mother, her mother,\n"
    "...), each person as the report prints one, with the code RIN's report gives\n"
    "him or her (' - f', ' - 2ggm'). With --sharing, two more lists, each with the\n"
    "codes: the men who descend from the earliest man of the father's line through\n"
    "men only (they would carry the same Y chromosome), and everyone who descends\n"
    "from the earliest woman of the mother's line through women only, with the\n"
    "children of those women (they would carry the same mitochondrial DNA), each\n"
    "list generation by generation from its founder. A line ends where a parent\n"
    "is not recorded (or comes round again in a damaged database).\n"
    "\n"
    "Example, on the bundled sample (build/sample):\n"
    "  kinfolio lines build/sample 39 --sharing\n"
    "\n"
    "Exit status: 0 when the lines were printed; 1 when RIN is not in the\n"
    "database or is a deleted record; 2 for usage errors and a database that\n"
    "cannot be read.";

}  // namespace

struct LinesArguments : PeopleListingArguments<LinesCommandOptions> {};

// CLI11 keeps references to the variables bound below and writes to them when the command line is
// parsed, which is after this function has returned. The caller must therefore hold the returned
// pointer until the command has run.
std::shared_ptr<LinesArguments> addLinesOptions(CLI::App& command) {
  auto arguments = newDatabaseArguments<LinesArguments>(command, kLinesFooter);
  LinesCommandOptions& options = arguments->options;
  // Without leading dashes the name makes a positional argument. It is taken as text, so a value
  // such as 'x' passes the parser and is refused by runLinesCommand with status 1, not as a usage
  // error.
  command.add_option("RIN", options.rin, "The person whose lines are printed.")->required();
  command.add_flag("--sharing", options.sharing,
                   "Also list who shares the Y chromosome of the father's line and the\n"
                   "mitochondrial DNA of the mother's line.");
  command.add_flag("--json", options.json,
                   "Write one JSON document: start, paternal, maternal (each person as\n"
                   "list --json shows one, with its code), and with --sharing\n"
                   "y_chromosome and mitochondrial, each {founder, people}.");
  addPeopleListingOptions(command, *arguments);
  return arguments;
}

int runLines(LinesArguments& arguments, const GlobalOptions& global) {
  return runPeopleListing(arguments, global, runLinesCommand);
}

}  // namespace cli
