/*
 * Declares the options of the relate command and runs it with what the parser filled in.
 * addRelateOptions binds the options to fields of the RelateArguments it returns, so the caller
 * has to keep that object through parsing and pass it to runRelate afterwards. runRelate adds the
 * privacy settings and picks the surroundings for runRelateCommand: a listing run for output that
 * names no file, or a plain run on real files for a picture or for JSON sent to a file.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <sstream>

#include "cli/command_table.h"
#include "cli/listing_run.h"
#include "cli/relate_command.h"
#include "console/line_console.h"
#include "host/interrupt.h"

namespace cli {
namespace {

constexpr const char* kRelateFooter =
    "Prints how RIN2 is related to RIN1, in the words and code that RIN1's report\n"
    "uses for RIN2, with the nearest common ancestors and the path through them:\n"
    "up from RIN1 and down to RIN2, one report line per person. Someone related\n"
    "in several ways (double cousins, a cousin who is also a great-aunt) gets\n"
    "every way, nearest first, and what they add up to: the coefficient of\n"
    "relationship and the share of DNA it means. A marriage between the two is\n"
    "named before their blood ways. A half\n"
    "relationship (through one parent's other marriage) is marked (half) and its\n"
    "code starts with h (' - hb'). For people not related by blood, the marriage\n"
    "that links them, if any: a spouse, the spouse of a blood relative, or a\n"
    "blood relative of a spouse. Nothing is written to the database directory.\n"
    "\n"
    "Example, on the bundled sample (build/sample):\n"
    "  kinfolio relate build/sample 39 87   prints, after the two people:\n"
    "    Grand Nieces and Nephews - gn: grand-niece\n"
    "      Up from 39:\n"
    "          39.  Samuel HARTWELL (1851-1921)\n"
    "      Common ancestors:\n"
    "          22.  Thomas HARTWELL (1822-1890)\n"
    "          26.  Eliza DUNMORE (1825-1901)\n"
    "      Down to 87: 40, 70, 87, one report line each\n"
    "\n"
    "With --svg FILE the same is drawn instead, as an SVG picture in UTF-8\n"
    "(--svg - writes it to standard output): one panel for each way, the common\n"
    "ancestors at the top and the two lines of descent down to RIN1 and RIN2,\n"
    "each person a box with name, years and RIN, the relationship in words at\n"
    "the foot; a half relationship comes down from the one shared parent. FILE\n"
    "must not exist yet; it appears only once written whole. --html FILE writes\n"
    "a small self-contained web page holding the same picture instead.\n"
    "--json prints the same as JSON (-o FILE: to a new file), for scripts.\n"
    "  kinfolio relate build/sample 39 87 --svg 39-87.svg\n"
    "\n"
    "Exit status: 0 when the relationship (or its absence) was printed; 1 when a\n"
    "RIN is not in the database or is a deleted record; 2 for usage errors and a\n"
    "database that cannot be read or an --svg or --html FILE that is there already.";

}  // namespace

struct RelateArguments : PeopleListingArguments<RelateCommandOptions> {};

std::shared_ptr<RelateArguments> addRelateOptions(CLI::App& command) {
  auto arguments = newDatabaseArguments<RelateArguments>(command, kRelateFooter);
  RelateCommandOptions& options = arguments->options;
  // Positionals are filled in the order they are added, so in `relate build/sample 39 87` RIN1 is
  // 39 and RIN2 is 87, and the answer begins "How 87 is related to 39:".
  command.add_option("RIN1", options.first, "The person whose relative is sought.")->required();
  command.add_option("RIN2", options.second, "The relative.")->required();
  CLI::Option* svg = addFileOption(command, "--svg", options.svgFile,
                                   "Write the picture of how they are related to FILE as SVG\n"
                                   "(- for standard output) instead of printing the lines.");
  CLI::Option* html = addFileOption(command, "--html", options.htmlFile,
                                    "Write a small web page holding that picture to FILE\n"
                                    "(- for standard output) instead of printing the lines.")
                           ->excludes(svg);
  CLI::Option* json =
      command.add_flag("--json", options.json,
                       "Print how they are related as JSON instead of the lines: every\n"
                       "way with its code, words, generations and path, and the\n"
                       "coefficient of relationship.");
  // Together with the exclusion between --html and --svg, this lets at most one of the three
  // through, so runRelateCommand never has to choose between two forms of output.
  json->excludes(svg)->excludes(html);
  // Without --json, a name here would send runRelate down its second branch, where printed lines
  // are discarded, and no file would be written; needs() makes the parser refuse that.
  addFileOption(command, "-o,--output", options.outputFile,
                "With --json, write it to FILE (- for standard output), a new file.")
      ->needs(json);
  options.interruption = host::interruptionSignal;
  addPeopleListingOptions(command, *arguments);
  return arguments;
}

int runRelate(RelateArguments& arguments, const GlobalOptions& global) {
  RelateCommandOptions& options = arguments.options;
  // The privacy arguments are complete only after parsing; runRelateCommand applies them to the
  // opened database before it looks at either RIN.
  options.privacy = privacyOf(arguments.living);
  // --json alone also takes this branch. `--svg -` does not: its option is not empty, so the
  // picture goes out without the listing's pager.
  if (options.svgFile.empty() && options.htmlFile.empty() && options.outputFile.empty()) {
    return runListingCommand(global, arguments.noPager,
                             [&](host::FileSystem& files, std::ostream& out) {
                               console::LineConsole screen(out);
                               return runRelateCommand(options, files, screen, std::cerr);
                             });
  }
  // A picture, or JSON to a file, goes to its file (or standard output)
  // itself; the lines are not printed.
  return runInterruptible([&] {
    return runOnRealFiles(global, [&](host::FileSystem& files) {
      // runRelateCommand needs a screen, but with --svg, --html or --json it returns before it
      // prints a line; this buffer only fills that place.
      std::ostringstream nothing;
      console::LineConsole screen(nothing);
      return runRelateCommand(options, files, screen, std::cerr);
    });
  });
}

}  // namespace cli
