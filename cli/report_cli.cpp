#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/listing_run.h"
#include "cli/living_options.h"
#include "cli/pager.h"
#include "cli/program_message.h"
#include "cli/report_command.h"
#include "cli/report_formats.h"
#include "console/line_console.h"
#include "host/clock.h"
#include "host/descriptor_write.h"
#include "host/interrupt.h"
#include "host/real_file_system.h"

namespace cli {
namespace {

constexpr const char* kReportFooter =
    "The report's lines go to standard output (as UTF-8, through $PAGER on a\n"
    "terminal). With --output or --printer on a terminal the report goes there\n"
    "only, and one line says where. With --output the report is written to\n"
    "FILE exactly as the program writes files (code page 437 text and CR LF\n"
    "line ends, or UTF-8 and LF with --encoding utf8; --encoding and --crlf\n"
    "need --output): the new FILE replaces the old one when the run ends\n"
    "(--append adds to it instead); --output - writes those bytes to standard\n"
    "output in place of the screen lines. --rin-file - reads the RINs from\n"
    "standard input. With --printer the printer's bytes (margins, paging,\n"
    "form feeds, always code page 437) go to DEST: a file or device path, or\n"
    "|COMMAND to pipe them to a shell command, as --printer='|lp -o raw'. -p or\n"
    "--printer without a value spools to PRINTER.PRN in the database directory\n"
    "(in the current directory for a .ged file). Printer settings come from\n"
    "KINDRA.CFG in the database directory when present. The report writes\n"
    "nothing but its output; the database directory may be read-only.\n"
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
    "--json (kinfolio report build/sample 62 --json | jq -c .sections[0].people[0]):\n"
    "{\"rin\":75,\"surname\":\"Brandt\",\"given\":[\"Alice\"],\"title\":\"\",\n"
    " \"years\":\"1877-1951\",\"code\":\"c\",\"half\":false,\"spouse\":false}\n"
    "Each document has heading, start, sections (heading, people, count, half)\n"
    "and index (rin, code, text); names in UTF-8. Every form other than the\n"
    "text goes to standard output, or to --output FILE as the text does.\n"
    "\n"
    "A destination that is a file the report reads is refused. A report that\n"
    "fails or is interrupted cuts the output file back to its length before it.\n"
    "\n"
    "Exit status: 0 when every report ran; 1 when a RIN was out of range or a\n"
    "deleted record, or a report (or standard output) could not be written; 2\n"
    "for usage errors, nothing written (among them a database, RIN list or\n"
    "destination that cannot be read or written); 128 + n when stopped by\n"
    "signal n (Ctrl-C, SIGTERM, SIGHUP, a closed pipe).\n"
    "\n"
    "Relationship codes of the index of names:\n"
    "  i                   the starting individual\n"
    "  c gc ggc 4ggc ...   child, grandchild, great-grandchild, 2nd great-...\n"
    "  f m gf gm ggf 2ggf  father, mother, grandfather, ..., 2nd great-grandfather\n"
    "  b s                 brother, sister\n"
    "  u a gu ga 2gu ...   uncle, aunt, grand-uncle, grand-aunt, great-grand-uncle\n"
    "  n gn ggn 4ggn ...   niece or nephew, grand-niece or -nephew, ...\n"
    "  1c 1c1r 2c 2c2r     first cousin, once removed, second cousin, twice removed\n"
    "  h... (with --half)  half relative: hb half-brother, h1c half-first cousin\n"
    "  sp (with --spouses) spouse of someone listed\n"
    "  fil mil bil sil     (with --in-laws) father-, mother-, brother-, sister-in-law\n"
    "  stc                 (with --in-laws) stepchild, a spouse's child\n"
    "  stf stm stb sts     (with --steps) stepfather, -mother, -brother, -sister\n"
    "From generation 4 on, a descendant's code carries the generation (4ggc is\n"
    "generation 4), an ancestor's the generation less two (2ggf is generation 4).";

}  // namespace

// What the parser fills in for `kinfolio report`.
struct ReportArguments {
  ReportCommandOptions options;
  std::string dateText;
  std::string printerDestination;
  std::string encoding = "cp437";
  CLI::Option* printer = nullptr;
  bool noPager = false;
  bool crlf = false;
  LivingArguments living;
};

// Whether `fd` is the null device: what is written there nobody reads.
bool discardsWhatIsWritten(int fd) {
  struct stat written {};
  struct stat null {};
  return fstat(fd, &written) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(written.st_mode) &&
         written.st_rdev == null.st_rdev;
}

int runReport(ReportArguments& arguments, const GlobalOptions& global) {
  std::optional<host::DriveMap> drives = driveMapOf(global, std::cerr);
  if (!drives) return kExitUsage;
  ReportCommandOptions& options = arguments.options;
  options.date = host::today();
  options.privacy = privacyOf(arguments.living);
  if (!arguments.dateText.empty()) {
    std::optional<host::CalendarDate> date = parseReportDate(arguments.dateText);
    if (!date) {
      sayToUser(std::cerr, "--date wants MM-DD-YYYY, not '" + arguments.dateText + "'");
      return kExitUsage;
    }
    options.date = *date;
  }
  if (arguments.printer->count() > 0) options.printer = arguments.printerDestination;
  options.fileForm.utf8 = arguments.encoding == "utf8";
  // A form that writes bytes goes straight to standard output, so that a
  // write waiting on a reader gives up when the user interrupts.
  host::DescriptorBuffer standardOutput(STDOUT_FILENO);
  std::ostream bytesOutput(&standardOutput);
  options.standardOutput = &bytesOutput;
  const ReportFormat& format = reportFormatNamed(options.format);
  // Today's editors expect LF in a UTF-8 file; code page 437 keeps the CR LF
  // of the program's own files.
  options.fileForm.lfLineEnds = options.fileForm.utf8 && !arguments.crlf;
  bool outputToStandardOutput = options.outputFile == kStandardStream;

  // With standard output closed, the first file opened would take its
  // place and receive the screen's lines.
  if (fcntl(STDOUT_FILENO, F_GETFD) < 0) {
    sayToUser(std::cerr, "standard output is closed");
    return kExitSomeFailed;
  }
  host::catchInterruptions();
  host::RealFileSystem files(*drives);
  Pager pager(std::cerr);
  bool paged = false;
  // Who asked for a file or a printer on a terminal gets the report there
  // only, and a line saying where; elsewhere (a pipe, a file) the text's
  // lines still come, for whoever reads them.
  bool toFileOrPrinter = !options.outputFile.empty() || options.printer;
  bool onTerminal = isatty(STDOUT_FILENO) != 0;
  options.sayWhere = onTerminal && toFileOrPrinter;
  options.screenLines = format.destinations.screen && !outputToStandardOutput &&
                        !(onTerminal && toFileOrPrinter) && !discardsWhatIsWritten(STDOUT_FILENO);
  bool toTerminalOnly = format.destinations.screen && !toFileOrPrinter;
  if (!arguments.noPager && toTerminalOnly && onTerminal) {
    std::string command = pagerCommand(std::getenv("PAGER"));
    paged = !command.empty() && pager.start(command);
  }
  // A pager quit before the end closes its pipe: the display ends there,
  // and the reports go on to their output file or printer.
  if (paged) host::ignoreBrokenPipe();
  int status = kExitOk;
  {
    // With --output - standard output holds the file's bytes, and the
    // screen lines are not shown (options.screenLines).
    console::LineConsole screen =
        paged
            ? console::LineConsole([&pager](std::string_view bytes) { return pager.write(bytes); })
            : console::LineConsole(STDOUT_FILENO);
    screen.setReaderMayLeave(paged);
    status = runReportCommand(options, files, screen, std::cerr);
  }
  // The terminal is the user's again only once the pager has ended.
  if (pager.finish() != 0 && status == kExitOk) status = kExitSomeFailed;
  // A pager the user quit before the end closes its pipe: that is how
  // paging ends, not a failure.
  if (paged && host::interruptionSignal() == SIGPIPE) return kExitOk;
  if (host::interruptionSignal() != 0) host::endByInterruption();
  return status;
}

// One flag for each form of the table but the text, the default: at most
// one of them, and none with an option its destinations do not take.
void addFormatOptions(CLI::App& command, ReportArguments& arguments) {
  std::vector<CLI::Option*> chosen;
  for (const ReportFormat& format : reportFormats()) {
    if (format.option == nullptr) continue;
    const char* name = format.name;
    CLI::Option* flag = command.add_flag_callback(
        format.option, [&arguments, name] { arguments.options.format = name; }, format.help);
    for (CLI::Option* other : chosen) flag->excludes(other);
    chosen.push_back(flag);
    if (!format.destinations.printer) flag->excludes(arguments.printer);
    if (!format.destinations.append) flag->excludes("--append");
    if (!format.destinations.encoding) {
      flag->excludes("--encoding");
      flag->excludes("--crlf");
    }
  }
}

std::shared_ptr<ReportArguments> addReportOptions(CLI::App& command) {
  auto arguments = newDatabaseArguments<ReportArguments>(command, kReportFooter);
  ReportCommandOptions& options = arguments->options;
  command.add_option("RIN", options.rins,
                     "Record identification numbers of the starting individuals, in report order.");
  addFileOption(command, "--rin-file", options.rinFile,
                "Also report on the RINs in FILE (- for standard input): whole numbers\n"
                "separated by line ends, blanks or commas.");
  CLI::Option* output =
      addFileOption(command, "-o,--output", options.outputFile,
                    "Write the report to FILE, replacing it when the run ends (- for\n"
                    "standard output, in place of the screen lines).");
  command
      .add_flag("--append", options.appendOutput,
                "Add to the --output file instead of replacing it.")
      ->needs(output);
  command
      .add_flag("--crlf", arguments->crlf,
                "End the lines of a UTF-8 --output file with CR LF, as code page 437\n"
                "files are (default LF).")
      ->needs(output);
  // A flag whose value comes only as --printer=DEST, so a RIN after a bare
  // --printer is never taken for the destination; alone it means the spool
  // file (the empty default).
  arguments->printer = command.add_flag("-p{},--printer{}", arguments->printerDestination,
                                        "Send the report to a printer as well: --printer=DEST\n"
                                        "for a file, device or |COMMAND; -p or --printer alone\n"
                                        "for PRINTER.PRN in the database directory.");
  output->excludes(arguments->printer);
  command
      .add_option("-d,--date", arguments->dateText,
                  "The date in the heading, as MM-DD-YYYY (default: today).")
      ->type_name("MM-DD-YYYY");
  command
      .add_option("--encoding", arguments->encoding,
                  "Text encoding of the --output file: cp437 (the default, as the\n"
                  "database stores names) or utf8.")
      ->check(CLI::IsMember({"cp437", "utf8"}).description(""))
      ->type_name("cp437|utf8")
      ->needs(output);
  command.add_flag("--half", options.lists.half,
                   "Also list half relatives: the children of each ancestor's other\n"
                   "marriages and their descendants, marked (half), codes such as - hb.");
  command.add_flag("--spouses", options.lists.spouses,
                   "After each section, list the spouses of its people who are not\n"
                   "blood relatives (code - sp); the starting individual's first.");
  command.add_flag("--in-laws", options.lists.inLaws,
                   "Also list spouses as --spouses does, and after the blood relatives\n"
                   "the parents-in-law (- fil, - mil), brothers- and sisters-in-law\n"
                   "(- bil, - sil) and stepchildren (- stc) of one's own spouses.");
  command.add_flag("--steps", options.lists.steps,
                   "After the blood relatives, list the step-parents (a parent's other\n"
                   "spouses, - stf, - stm) and step-siblings (their children by other\n"
                   "marriages, - stb, - sts).");
  command.add_flag("--words", options.lists.words,
                   "Name each relationship in words after its code in the index of\n"
                   "names (- 1c1r first cousin once removed); a words field in JSON.");
  addFormatOptions(command, *arguments);
  command
      .add_option("--charts", options.chartGenerations,
                  "With --html: show each starting individual's ancestors and\n"
                  "descendants as charts over N generations after its heading.")
      ->type_name("N")
      ->check(CLI::Range(1, 20))
      ->needs(command.get_option("--html"));
  addLivingOptions(command, arguments->living);
  addNoPagerFlag(command, arguments->noPager);
  return arguments;
}

}  // namespace cli
