/*
 * Declares the options of the statistics command and runs it in one of two ways. Text or JSON goes
 * through runListing; with --html the command delivers the page itself, so runStats calls it
 * directly, wrapped in the interrupt and file handling that this path has to set up. The arguments
 * object filled through addStatsOptions is the one runStats must be given after parsing.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <sstream>

#include "cli/command_table.h"
#include "cli/listing_run.h"
#include "cli/stats_command.h"
#include "host/clock.h"
#include "host/interrupt.h"

namespace cli {
namespace {

constexpr const char* kStatsFooter =
    "Prints what the database holds: the people by sex and living or not (as\n"
    "--living counts them elsewhere: no death or burial, born in the last 100\n"
    "years), the families, the generations of the longest line of descent, the\n"
    "earliest and latest years; by century the births and deaths (christening\n"
    "and burial standing in), and by century of birth how many lifespans are\n"
    "known, their average and the longest; the most common surnames and first\n"
    "given names and the largest families (--top of each); the people without\n"
    "parents, without any date and without a name. Deleted records are left out.\n"
    "\n"
    "With --html FILE, a web page of small charts instead (- for standard\n"
    "output); FILE must not exist yet and appears only once written whole.\n"
    "\n"
    "Exit status: 0 when printed; 1 when the page could not be written whole; 2\n"
    "for usage errors, a database that cannot be read and an --html FILE that is\n"
    "there already.";

}  // namespace

struct StatsArguments : ListingArguments<StatsCommandOptions> {};

std::shared_ptr<StatsArguments> addStatsOptions(CLI::App& command) {
  auto arguments = newDatabaseArguments<StatsArguments>(command, kStatsFooter);
  StatsCommandOptions& options = arguments->options;
  CLI::Option* json =
      command.add_flag("--json", options.json,
                       "Write one JSON document: the counts, centuries, surnames, given_names\n"
                       "and largest_families.");
  // The JSON flag's handle is kept above for this exclusion: CLI11 refuses the two options
  // together, so runStats can choose its path by htmlFile alone.
  addFileOption(command, "--html", options.htmlFile,
                "Write a web page of small charts to FILE (- for standard output).")
      ->excludes(json);
  command.add_option("--top", options.top, "How many names and families to list (default 10).")
      ->type_name("N")
      ->check(CLI::Range(1, 1000));
  command
      .add_option("--living-years", options.livingYears,
                  "Count as living those born in the last N years (default 100).")
      ->type_name("N")
      ->check(CLI::Range(0, 4095));
  // No option sets this; it is filled in here, so code that builds StatsCommandOptions by another
  // route has to supply its own.
  options.interruption = host::interruptionSignal;
  addNoPagerFlag(command, arguments->noPager);
  return arguments;
}

int runStats(StatsArguments& arguments, const GlobalOptions& global) {
  StatsCommandOptions& options = arguments.options;
  // The year is taken from the clock at each run, after parsing, and passed in as data, so the
  // command is told the current year by its caller.
  options.thisYear = host::today().year;
  if (options.htmlFile.empty()) return runListing(arguments, global, runStatsCommand, options.json);
  // The page goes to its file (or standard output) itself.
  return runInterruptible([&] {
    return runOnRealFiles(global, [&](host::FileSystem& files) {
      // runStatsCommand wants a stream for its listing in this mode too. Whatever it writes there
      // is dropped, while messages go to standard error.
      std::ostringstream nothing;
      return runStatsCommand(options, files, nothing, std::cerr);
    });
  });
}

}  // namespace cli
