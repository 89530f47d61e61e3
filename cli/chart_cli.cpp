/*
 * Declares the command line of the chart command and turns what was parsed into a run.
 * addChartOptions binds each option to a field of one shared ChartArguments, which the parser
 * fills in later, so that object has to outlive parsing. runChart comes after parsing: it settles
 * the privacy and the kind of chart, refuses a run with no output file, and hands the options to
 * runChartCommand.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "cli/chart_command.h"
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/listing_run.h"
#include "cli/program_message.h"
#include "host/interrupt.h"

namespace cli {
namespace {

constexpr const char* kChartFooter =
    "Draws RIN's ancestors (a pedigree, the person at the foot), descendants (the\n"
    "person at the head) or both (an hourglass, the person in the middle) over\n"
    "--generations generations (default 4), each person a box with name, years\n"
    "and RIN, in the style of relate's pictures. Someone reached twice (cousins\n"
    "who married) is drawn once; the second place holds a dashed box pointing\n"
    "to the first. A chart wider than a page is split by generations: the first\n"
    "chart stops where it would grow too wide, and each person there starts a\n"
    "chart of its own, numbered, with a note on both (\"continued in chart 3\").\n"
    "--svg writes one SVG picture of every chart, --html a web page holding each\n"
    "as its own picture, scaled to the page and kept whole on paper. FILE must\n"
    "not exist yet (- for standard output); it appears only once written whole.\n"
    "\n"
    "Example, on the bundled sample (build/sample):\n"
    "  kinfolio chart build/sample 39 --hourglass --generations 3 --html 39.html\n"
    "\n"
    "Exit status: 0 when written; 1 when RIN is not in the database or is a\n"
    "deleted record, or writing failed once under way; 2 for usage errors, a\n"
    "database that cannot be read and a FILE that is there already.";

}  // namespace

// The three flags stay outside ChartCommandOptions because the command takes a single kind, which
// runChart works out from them.
struct ChartArguments : PeopleListingArguments<ChartCommandOptions> {
  bool ancestors = false;
  bool descendants = false;
  bool hourglass = false;
};

std::shared_ptr<ChartArguments> addChartOptions(CLI::App& command) {
  auto arguments = newDatabaseArguments<ChartArguments>(command, kChartFooter);
  ChartCommandOptions& options = arguments->options;
  command.add_option("RIN", options.rin, "The person the chart is drawn for.")->required();
  CLI::Option* ancestors =
      command.add_flag("--ancestors", arguments->ancestors, "Draw the ancestors (the default).");
  CLI::Option* descendants =
      command.add_flag("--descendants", arguments->descendants, "Draw the descendants.");
  CLI::Option* hourglass = command.add_flag("--hourglass", arguments->hourglass,
                                            "Draw the ancestors above and the descendants below.");
  // Exclusion works both ways in CLI11, so these two statements cover all three pairs: --hourglass
  // --ancestors is refused just as --ancestors --hourglass is.
  ancestors->excludes(descendants)->excludes(hourglass);
  descendants->excludes(hourglass);
  // The range includes both ends: 1 and 100 pass, 0 and 101 are usage errors. Without the option
  // the field keeps its initial value, so the 4 quoted here and in the footer has to be kept in
  // step by hand.
  command
      .add_option("--generations", options.generations,
                  "How many generations up, down or both (default 4).")
      ->type_name("N")
      ->check(CLI::Range(1, 100));
  CLI::Option* svg = addFileOption(command, "--svg", options.svgFile,
                                   "Write the chart to FILE as SVG (- for standard output).");
  CLI::Option* html = addFileOption(command, "--html", options.htmlFile,
                                    "Write a web page holding the chart to FILE (- for standard "
                                    "output).");
  html->excludes(svg);
  options.interruption = host::interruptionSignal;
  addLivingOptions(command, arguments->living);
  return arguments;
}

int runChart(ChartArguments& arguments, const GlobalOptions& global) {
  ChartCommandOptions& options = arguments.options;
  options.privacy = privacyOf(arguments.living);
  // No flag at all falls through to Ancestors, the same result as --ancestors, so that flag needs
  // no test here.
  options.kind = arguments.descendants ? forms::ChartKind::Descendants
                 : arguments.hourglass ? forms::ChartKind::Hourglass
                                       : forms::ChartKind::Ancestors;
  // The parser already refuses both files together; having neither is caught here, before the run
  // starts.
  if (options.svgFile.empty() && options.htmlFile.empty()) {
    sayToUser(std::cerr, "chart wants --svg FILE or --html FILE");
    return kExitUsage;
  }
  return runInterruptible([&] {
    return runOnRealFiles(global, [&](host::FileSystem& files) {
      // Messages go to standard error, since standard output may be carrying the chart itself when
      // FILE is -.
      return runChartCommand(options, files, std::cerr);
    });
  });
}

}  // namespace cli
