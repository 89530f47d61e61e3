/*
 * Registers the find subcommand with CLI11 and turns its parsed arguments into a run.
 * addFindCommand binds the options to shared objects and returns a closure over them; parsing
 * fills the objects later, and calling the closure works out the privacy setting and starts
 * runFind. The listing is gathered in memory and handed to emitListing, while errors go straight
 * to standard error.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <sstream>

#include "flow/command_line.h"
#include "flow/exit_status.h"
#include "flow/find_command.h"
#include "flow/listing_output.h"
#include "flow/living_options.h"
#include "host/real_file_system.h"

namespace flow {
namespace {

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

int runFind(const FindCommandOptions& options, bool noPager, const GlobalOptions& global) {
  std::optional<host::DriveMap> drives = driveMapOf(global, std::cerr);
  if (!drives) return kExitUsage;
  host::RealFileSystem files(*drives);
  std::ostringstream listing;
  // The listing is buffered whole because the status is known only when the search has ended, and
  // emitListing takes both together.
  int status = runFindCommand(options, files, listing, std::cerr);
  return emitListing(listing.str(), noPager, status, std::cerr);
}

}  // namespace

CommandRun addFindCommand(CLI::App& app) {
  // CLI11 keeps references to these fields and writes them while parsing, after this function has
  // returned. The returned closure shares ownership, so it must stay alive until parsing is done.
  auto options = std::make_shared<FindCommandOptions>();
  CLI::App* find = app.add_subcommand(
      "find", "List the individuals whose names hold every word given, ignoring case and accents.");
  // Lets an option that find does not know be matched by the parent app, so global options may
  // also follow the subcommand's name.
  find->fallthrough();
  find->footer(kFindFooter);
  find->add_option("DB", options->database,
                   "The database directory (a host path or a DOS path such as C:\\PAF\\DATA\\).")
      ->required();
  find->add_option("WORDS", options->words, "Words of the names.")->required();
  find->add_option("--born", options->born,
                   "Born (or christened) in YEAR, or from FROM to TO, both included.")
      ->type_name("YEAR|FROM-TO");
  find->add_option("--sex", options->sex, "M or F.")->type_name("M|F");
  auto living = std::make_shared<LivingArguments>();
  addLivingOptions(*find, *living);
  auto noPager = std::make_shared<bool>(false);
  find->add_flag("--no-pager", *noPager,
                 "Write to the terminal directly instead of through $PAGER\n"
                 "(default: less -FRX when standard output is a terminal).");
  return [options, noPager, living](const GlobalOptions& global) {
    // Worked out here and not at registration, because the living arguments hold the user's values
    // only after parsing.
    options->privacy = privacyOf(*living);
    return runInterruptible([&] { return runFind(*options, *noPager, global); });
  };
}

}  // namespace flow
