#include "flow/commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "console/line_console.h"
#include "kinfolio_version.h"
#include "flow/report_command.h"
#include "host/clock.h"
#include "host/dos_path.h"
#include "host/real_file_system.h"

namespace flow {
namespace {

constexpr const char* kDescription =
    "Kinfolio reads a Personal Ancestral File release 2 database (NAME2.DAT,\n"
    "INDIV2.DAT and MARR2.DAT in one directory) and prints every relative of a\n"
    "person: descendants, ancestors and their collateral relatives, with a\n"
    "relationship code for each and an index of names. It never changes the\n"
    "database.";

constexpr const char* kReportFooter =
    "The report's lines always go to standard output (as UTF-8). With --output\n"
    "the report is also appended to FILE exactly as the program writes it\n"
    "(code page 437 text unless --encoding utf8, CR LF line ends); with\n"
    "--printer the printer's bytes (margins, paging, form feeds, always code\n"
    "page 437) go to DEST: a file or device path, or\n"
    "|COMMAND to pipe them to a shell command such as '|lp -o raw'. --printer\n"
    "without a value (put it after the RINs, or it takes the next word as DEST)\n"
    "spools to PRINTER.PRN in the database directory.\n"
    "Printer settings come from KINDRA.CFG in the database directory when present.\n"
    "The report keeps scratch files (PARENTS.DAT, CHILDREN.DAT, AUNTS.DAT,\n"
    "COUSINS.DAT, ZR.IDX) in the database directory, which must be writable.\n"
    "\n"
    "Exit status: 0 when every report ran; 1 when a RIN was out of range, a\n"
    "deleted record, or a report could not be written; 2 for usage errors and a\n"
    "database that cannot be read.";

}  // namespace

int runCommandLine(int argc, char** argv) {
  CLI::App app{kDescription, "kinfolio"};
  app.require_subcommand(1);
  app.set_version_flag("--version", "kinfolio " KINFOLIO_VERSION);

  std::vector<std::string> driveArguments;
  app.add_option("--drive", driveArguments,
                 "Map a DOS drive letter to a directory, as C=DIR (repeatable).\n"
                 "C: is your home directory unless mapped; A: and B: are unmapped.")
      ->type_name("X=DIR");

  ReportCommandOptions options;
  std::string dateText;
  CLI::App* report = app.add_subcommand(
      "report", "Print the relationship report of one or more starting individuals.");
  report->fallthrough();
  report->footer(kReportFooter);
  report->add_option("DB", options.database,
                     "The database directory (a host path or a DOS path such as C:\\PAF\\DATA\\).")
      ->required();
  report->add_option("RIN", options.rins,
                     "Record identification numbers of the starting individuals, in report order.");
  report->add_option("--rin-file", options.rinFile,
                     "Also report on the RINs in FILE: whole numbers separated by line ends,\n"
                     "blanks or commas.")
      ->type_name("FILE");
  CLI::Option* output = report->add_option(
      "--output", options.outputFile, "Append the report to FILE as well.")->type_name("FILE");
  std::string printerDestination;
  CLI::Option* printer = report->add_option("--printer", printerDestination,
                                            "Send the report to the printer DEST as well\n"
                                            "(default: PRINTER.PRN in the database directory).")
                             ->type_name("DEST")
                             ->expected(0, 1);
  output->excludes(printer);
  report->add_option("--date", dateText, "The date in the heading, as MM-DD-YYYY (default: today).")
      ->type_name("MM-DD-YYYY");
  std::string encoding = "cp437";
  report->add_option("--encoding", encoding,
                     "Text encoding of the --output file: cp437 (the default, as the\n"
                     "database stores names) or utf8.")
      ->check(CLI::IsMember({"cp437", "utf8"}))
      ->type_name("cp437|utf8");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    int code = app.exit(error);
    return code == 0 ? kExitOk : kExitUsage;
  }

  host::DriveMap drives = host::defaultDriveMap();
  for (const std::string& text : driveArguments) {
    if (!host::parseDriveMapping(text, drives)) {
      std::cerr << "kinfolio: --drive wants X=DIR, not '" << text << "'\n";
      return kExitUsage;
    }
  }
  options.date = host::today();
  if (!dateText.empty()) {
    std::optional<host::CalendarDate> date = parseReportDate(dateText);
    if (!date) {
      std::cerr << "kinfolio: --date wants MM-DD-YYYY, not '" << dateText << "'\n";
      return kExitUsage;
    }
    options.date = *date;
  }
  if (printer->count() > 0) options.printer = printerDestination;
  options.utf8OutputFile = encoding == "utf8";

  host::RealFileSystem files(drives);
  console::LineConsole screen(std::cout);
  return runReportCommand(options, files, screen, std::cerr);
}

}  // namespace flow
