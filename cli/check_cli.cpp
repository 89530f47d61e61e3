#include <CLI/CLI.hpp>

#include <memory>

#include "cli/check_command.h"
#include "cli/command_table.h"
#include "cli/listing_run.h"

namespace cli {
namespace {

constexpr const char* kCheckFooter =
    "Reads the database and lists what is wrong with it, grouped by kind, each\n"
    "kind with its count, one line per damaged record: header counts that\n"
    "disagree with the file sizes, links out of range, links to deleted records,\n"
    "deleted records still linked into families, marriage chains and chains of\n"
    "children that loop, children their parents' marriage does not list (and\n"
    "children listed by a marriage they do not name), ancestry cycles, a name\n"
    "table out of order or looping, impossible dates (day 31 of February, month\n"
    "14), people with no name. Nothing is written. With --living hide or initials\n"
    "every problem is still listed, but an impossible date of someone who counts\n"
    "as living is not shown, nor a name or place that only the living have.\n"
    "\n"
    "Exit status: 0 when nothing is wrong; 1 when something is; 2 for usage errors\n"
    "and a database that cannot be read.";

}  // namespace

struct CheckArguments : PeopleListingArguments<CheckCommandOptions> {};

std::shared_ptr<CheckArguments> addCheckOptions(CLI::App& command) {
  auto arguments = newDatabaseArguments<CheckArguments>(command, kCheckFooter);
  command.add_flag("--json", arguments->options.json,
                   "Write one JSON document: the sizes, the count of each kind and every\n"
                   "problem with its kind, record and detail.");
  addPeopleListingOptions(command, *arguments);
  return arguments;
}

int runCheck(CheckArguments& arguments, const GlobalOptions& global) {
  arguments.options.privacy = privacyOf(arguments.living);
  return runListing(arguments, global, runCheckCommand, arguments.options.json);
}

}  // namespace cli
