#include <CLI/CLI.hpp>

#include <memory>

#include "cli/check_command.h"
#include "cli/command_table.h"
#include "cli/listing_run.h"
#include "host/clock.h"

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
    "A .ged file is checked as read, after the faults of the file its reading\n"
    "left out (lines not of GEDCOM form, records under an id already used,\n"
    "pointers to no record, links that contradict other links), which count as\n"
    "something wrong.\n"
    "\n"
    "Then, under their own headings, the facts that look wrong though the files\n"
    "are sound, each limit an option: death or burial before birth or\n"
    "christening, a late christening, a great age at death, no death for someone\n"
    "born over --max-age years ago, a mother or father too young or too old at a\n"
    "child's birth, a child born after the mother's death or over a year after\n"
    "the father's, a parent born after the child, spouses of very different\n"
    "ages, children's births spread over many years, many children, a husband\n"
    "recorded female or a wife male, someone connected to nobody, and the same\n"
    "person entered twice (same name, sex and birth date). Dates qualified\n"
    "before or after are not compared; a christening stands in for a birth, a\n"
    "burial for a death.\n"
    "\n"
    "Exit status: 0 when the files are sound (doubtful facts or not); 1 when\n"
    "something is damaged; 2 for usage errors and a database that cannot be read.";

// One limit of the plausibility checks as an option with its default.
void addLimit(CLI::App& command, const std::string& name, int& limit, const std::string& what) {
  command.add_option(name, limit, what + " (default " + std::to_string(limit) + ").")
      ->type_name("N")
      ->check(CLI::Range(0, 4095));
}

}  // namespace

struct CheckArguments : PeopleListingArguments<CheckCommandOptions> {};

std::shared_ptr<CheckArguments> addCheckOptions(CLI::App& command) {
  auto arguments = newDatabaseArguments<CheckArguments>(command, kCheckFooter);
  command.add_flag("--json", arguments->options.json,
                   "Write one JSON document: the sizes, the count of each kind and every\n"
                   "problem with its kind, record and detail; under \"plausibility\" the\n"
                   "count of each kind of doubtful fact and every one of them; under\n"
                   "\"reading\" the faults a .ged file's reading left out.");
  paf::PlausibilityLimits& limits = arguments->options.limits;
  addLimit(command, "--max-age", limits.maxAge, "The greatest likely age at death");
  addLimit(command, "--max-christening-delay", limits.maxChristeningDelay,
           "The most years from birth to christening");
  addLimit(command, "--min-mother-age", limits.minMotherAge, "The youngest likely mother");
  addLimit(command, "--max-mother-age", limits.maxMotherAge, "The oldest likely mother");
  addLimit(command, "--min-father-age", limits.minFatherAge, "The youngest likely father");
  addLimit(command, "--max-father-age", limits.maxFatherAge, "The oldest likely father");
  addLimit(command, "--max-spouse-age-difference", limits.maxSpouseAgeDifference,
           "The most years between spouses' births");
  addLimit(command, "--max-children-span", limits.maxChildrenSpan,
           "The most years from the eldest child's birth to the youngest's");
  addLimit(command, "--max-children", limits.maxChildren, "The most children of one marriage");
  addPeopleListingOptions(command, *arguments);
  return arguments;
}

int runCheck(CheckArguments& arguments, const GlobalOptions& global) {
  arguments.options.limits.thisYear = host::today().year;
  arguments.options.privacy = privacyOf(arguments.living);
  return runListing(arguments, global, runCheckCommand, arguments.options.json);
}

}  // namespace cli
