/*
 * Defines the `report` subcommand and carries it out. Registration binds the options to one shared
 * argument block and hands back a callable; parsing fills the block, and the callable later turns
 * the raw texts into the options runReportCommand takes. Around that call it picks where the
 * screen lines go: a pager, standard output or nowhere. The order matters: signals are set up
 * before the pager starts, the console is gone before the pager is finished, and a caught signal
 * is looked at before the reports' own status is returned.
 */
#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "console/line_console.h"
#include "flow/command_line.h"
#include "flow/living_options.h"
#include "flow/pager.h"
#include "flow/report_command.h"
#include "host/clock.h"
#include "host/interrupt.h"
#include "host/real_file_system.h"

namespace flow {
namespace {

// Adjoining literals join into one string, so a printed line ends only at a newline escape: the
// years in the JSON sample span two literals and come out as 1877-1951. The exit statuses,
// defaults and sample output are typed by hand, so a change in that behaviour has to be repeated
// here.
constexpr const char* kReportFooter =
    "The report's lines go to standard output (as UTF-8, through $PAGER on a\n"
    "terminal). With --output the report is also written to FILE exactly as the\n"
    "program writes files (code page 437 text and CR LF line ends, or UTF-8 and\n"
    "LF with --encoding utf8): the new FILE replaces the old one when the run\n"
    "ends (--append adds to it instead); --output - writes those bytes to\n"
    "standard output in place of the screen lines. --rin-file - reads the RINs\n"
    "from standard input. With\n"
    "--printer the printer's bytes (margins, paging, form feeds, always code\n"
    "page 437) go to DEST: a file or device path, or\n"
    "|COMMAND to pipe them to a shell command, as --printer='|lp -o raw'.\n"
    "-p or --printer without a value spools to PRINTER.PRN in the database\n"
    "directory.\n"
    "Printer settings come from KINDRA.CFG in the database directory when present.\n"
    "The report writes nothing but its output; the database directory may be\n"
    "read-only.\n"
    "\n"
    "--half, on the sample (kinfolio report build/sample 39 --half):\n"
    "                                Aunts and Uncles\n"
    "    20.  Nathaniel HARTWELL (1813-1880)\n"
    "    ...\n"
    "    23.  Benjamin HARTWELL (half) (1829-1899)\n"
    "There are 6 Aunts and Uncles, 3 of them half\n"
    "--spouses (kinfolio report build/sample 39 --spouses):\n"
    "                                    Spouses\n"
    "    53.  Emily CALLOWAY (1853-1880)\n"
    "    55.  Margaret Ellen ELLISON (1858-1940)\n"
    "There are 2 Spouses\n"
    "--json (kinfolio report build/sample 62 --json | jq -c '.sections[0].people[0]'):\n"
    "{\"rin\":75,\"surname\":\"Brandt\",\"given\":[\"Alice\"],\"title\":\"\",\"years\":\"1877-"
    "1951\",\n"
    " \"code\":\"c\",\"half\":false,\"spouse\":false}\n"
    "Each document has heading, start, sections (heading, people, count, half)\n"
    "and index; names in UTF-8.\n"
    "\n"
    "A destination that is a file the report reads is refused. A report that\n"
    "fails or is interrupted cuts the output file back to its length before it.\n"
    "\n"
    "Exit status: 0 when every report ran; 1 when a RIN was out of range, a\n"
    "deleted record, or a report (or standard output) could not be written; 2 for\n"
    "usage errors, nothing written; 128 + n when stopped by signal n (Ctrl-C,\n"
    "SIGTERM, SIGHUP, a closed pipe).";

// What the parser fills in for `kinfolio report`.
struct ReportArguments {
  // The parser writes straight into some of its fields; runReport derives others, such as the
  // date, privacy, printer and line ends, from the members below.
  ReportCommandOptions options;
  // Kept as typed; when empty, today's date stands.
  std::string dateText;
  // Empty without --printer and also with a bare --printer, so `printer` below is needed to tell
  // the two apart.
  std::string printerDestination;
  std::string encoding = "cp437";
  // Owned by the CLI::App, which must therefore still exist when runReport asks for the count.
  CLI::Option* printer = nullptr;
  bool noPager = false;
  // Matters only with utf8: a cp437 file gets CR LF with or without it.
  bool crlf = false;
  bool json = false;
  LivingArguments living;
};

// Completes the options, sets up the output, runs the reports and settles the exit status. A bad
// drive map or date returns before signals are caught or a pager is started, so those paths have
// nothing to undo.
int runReport(ReportArguments& arguments, const GlobalOptions& global) {
  std::optional<host::DriveMap> drives = driveMapOf(global, std::cerr);
  if (!drives) return kExitUsage;
  ReportCommandOptions& options = arguments.options;
  options.date = host::today();
  options.privacy = privacyOf(arguments.living);
  if (!arguments.dateText.empty()) {
    std::optional<host::CalendarDate> date = parseReportDate(arguments.dateText);
    if (!date) {
      std::cerr << "kinfolio: --date wants MM-DD-YYYY, not '" << arguments.dateText << "'\n";
      return kExitUsage;
    }
    options.date = *date;
  }
  // Asks whether the flag was given, not whether its text is empty: a bare --printer sets
  // options.printer to an empty destination, while no flag leaves it unset.
  if (arguments.printer->count() > 0) options.printer = arguments.printerDestination;
  options.utf8OutputFile = arguments.encoding == "utf8";
  if (arguments.json) options.json = &std::cout;
  // Today's editors expect LF in a UTF-8 file; code page 437 keeps the CR LF
  // of the program's own files.
  options.lfLineEnds = options.utf8OutputFile && !arguments.crlf;
  // Also rules out the pager below, so a pager and the /dev/null descriptor are never in use
  // together.
  bool outputToStandardOutput = options.outputFile == kStandardStream;

  // With standard output closed, the first file opened would take its
  // place and receive the screen's lines.
  if (fcntl(STDOUT_FILENO, F_GETFD) < 0) {
    std::cerr << "kinfolio: standard output is closed\n";
    return kExitSomeFailed;
  }
  // Has to precede the SIGPIPE line further down, since the last setting made for a signal is the
  // one that holds. That line in turn waits until the pager has started, because child processes
  // inherit ignored signals.
  host::catchInterruptions();
  host::RealFileSystem files(*drives);
  Pager pager;
  bool paged = false;
  if (!arguments.noPager && !outputToStandardOutput && !arguments.json && isatty(STDOUT_FILENO)) {
    std::string command = pagerCommand(std::getenv("PAGER"));
    // An empty command or a pager that does not start leaves `paged` false, and the lines then go
    // directly to standard output.
    paged = !command.empty() && pager.start(command);
  }
  // A pager quit before the end closes its pipe: the display ends there,
  // and the reports go on to their output file or printer.
  if (paged) signal(SIGPIPE, SIG_IGN);
  // Declared outside the block because it must outlive it: the closing brace destroys the console
  // before pager.finish() runs.
  int status = kExitOk;
  {
    // With --output - standard output holds the file's bytes, so the screen
    // lines go nowhere.
    int screenOutput = paged ? pager.input() : STDOUT_FILENO;
    // Stays -1 unless --output - is given, which is how the close after the run knows whether
    // there is a descriptor to close.
    int nowhere = outputToStandardOutput ? ::open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
    if (outputToStandardOutput) screenOutput = nowhere;
    console::LineConsole screen(screenOutput);
    // Only a pager may stop reading early without harm. For any other closed pipe the footer
    // promises the exit status of a signal.
    screen.setReaderMayLeave(paged);
    status = runReportCommand(options, files, screen, std::cerr);
    if (nowhere >= 0) ::close(nowhere);
  }
  // The terminal is the user's again only once the pager has ended.
  pager.finish();
  // A pager the user quit before the end closes its pipe: that is how
  // paging ends, not a failure.
  if (paged && host::interruptionSignal() == SIGPIPE) return kExitOk;
  // Comes before the status is returned, so a signal outranks what the reports returned. Ctrl-C is
  // signal 2, for which the footer's 128 + n gives 130.
  if (host::interruptionSignal() != 0) host::endByInterruption();
  return status;
}

}  // namespace

// Only declares the options; no report runs until the caller invokes the returned callable after
// parsing. CLI11 keeps references to the bound fields, so the argument block must stay in place
// until then.
CommandRun addReportCommand(CLI::App& app) {
  auto arguments = std::make_shared<ReportArguments>();
  ReportCommandOptions& options = arguments->options;
  CLI::App* report = app.add_subcommand(
      "report", "Print the relationship report of one or more starting individuals.");
  // Lets options that `report` does not know pass to the parent command, so global options may
  // also follow the subcommand's name.
  report->fallthrough();
  report->footer(kReportFooter);
  report
      ->add_option("DB", options.database,
                   "The database directory (a host path or a DOS path such as C:\\PAF\\DATA\\).")
      ->required();
  // Not marked required, since --rin-file can supply the RINs; prepare refuses a run that has none
  // from either source. They are taken as text, so one malformed RIN is refused by itself instead
  // of failing the whole command line.
  report->add_option("RIN", options.rins,
                     "Record identification numbers of the starting individuals, in report order.");
  report
      ->add_option("--rin-file", options.rinFile,
                   "Also report on the RINs in FILE (- for standard input): whole numbers\n"
                   "separated by line ends, blanks or commas.")
      ->type_name("FILE");
  CLI::Option* output =
      report
          ->add_option("-o,--output", options.outputFile,
                       "Write the report to FILE as well, replacing it when the run ends\n"
                       "(- for standard output, in place of the screen lines).")
          ->type_name("FILE");
  report
      ->add_flag("--append", options.appendOutput,
                 "Add to the --output file instead of replacing it.")
      ->needs(output);
  report->add_flag("--crlf", arguments->crlf,
                   "End the lines of a UTF-8 --output file with CR LF, as code page 437\n"
                   "files are (default LF).");
  // A flag whose value comes only as --printer=DEST, so a RIN after a bare
  // --printer is never taken for the destination; alone it means the spool
  // file (the empty default).
  arguments->printer = report->add_flag("-p{},--printer{}", arguments->printerDestination,
                                        "Send the report to a printer as well: --printer=DEST\n"
                                        "for a file, device or |COMMAND; -p or --printer alone\n"
                                        "for PRINTER.PRN in the database directory.");
  // prepare chooses a single destination, with the output file ahead of the printer, so giving
  // both is rejected while parsing.
  output->excludes(arguments->printer);
  report
      ->add_option("-d,--date", arguments->dateText,
                   "The date in the heading, as MM-DD-YYYY (default: today).")
      ->type_name("MM-DD-YYYY");
  // The check matters to runReport, which compares with "utf8" alone and would treat any other
  // spelling as cp437.
  report
      ->add_option("--encoding", arguments->encoding,
                   "Text encoding of the --output file: cp437 (the default, as the\n"
                   "database stores names) or utf8.")
      ->check(CLI::IsMember({"cp437", "utf8"}))
      ->type_name("cp437|utf8");
  report->add_flag("--half", options.half,
                   "Also list half relatives: the children of each ancestor's other\n"
                   "marriages and their descendants, marked (half), codes such as - hb.");
  report->add_flag("--spouses", options.spouses,
                   "After each section, list the spouses of its people who are not\n"
                   "blood relatives (code - sp); the starting individual's first.");
  report->add_flag("--in-laws", options.inLaws,
                   "Also list spouses as --spouses does, and after the blood relatives\n"
                   "the parents-in-law (- fil, - mil), brothers- and sisters-in-law\n"
                   "(- bil, - sil) and stepchildren (- stc) of one's own spouses.");
  report->add_flag("--steps", options.steps,
                   "After the blood relatives, list the step-parents (a parent's other\n"
                   "spouses, - stf, - stm) and step-siblings (their children by other\n"
                   "marriages, - stb, - sts).");
  report->add_flag("--words", options.words,
                   "Name each relationship in words after its code in the index of\n"
                   "names (- 1c1r first cousin once removed); a words field in JSON.");
  CLI::Option* json =
      report->add_flag("--json", arguments->json,
                       "Write the report as JSON instead of text: one document per starting\n"
                       "individual, one line each, on standard output (not with --output or\n"
                       "--printer).");
  // The JSON documents take standard output for themselves.
  json->excludes(output);
  json->excludes(arguments->printer);
  addLivingOptions(*report, arguments->living);
  report->add_flag("--no-pager", arguments->noPager,
                   "Write to the terminal directly instead of through $PAGER\n"
                   "(default: less -FRX when standard output is a terminal).");
  // Captures the shared pointer by value: this copy keeps the bound fields alive after the
  // function returns.
  return [arguments](const GlobalOptions& global) { return runReport(*arguments, global); };
}

}  // namespace flow
