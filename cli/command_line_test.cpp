#include "cli/command_line.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "cli/report_formats.h"
#include "testing/run_program.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

using testing_support::ProgramRun;
using testing_support::runProgram;

const std::string kSample = KINFOLIO_SAMPLE;

struct Case {
  std::vector<std::string> arguments;
  int status;
  std::string out;  // a text standard output must hold ("" for none)
  std::string err;  // likewise for standard error
};

void expectRun(const Case& c) {
  ProgramRun run = runProgram(KINFOLIO_PROGRAM, c.arguments);
  std::string shown;
  for (const std::string& a : c.arguments) shown += " " + a;
  EXPECT_EQ(run.status, c.status) << shown << "\n" << run.err;
  if (c.out.empty()) {
    EXPECT_EQ(run.out, "") << shown;
  } else {
    EXPECT_NE(run.out.find(c.out), std::string::npos) << shown << "\n" << run.out;
  }
  if (c.err.empty()) {
    EXPECT_EQ(run.err, "") << shown;
  } else {
    EXPECT_NE(run.err.find(c.err), std::string::npos) << shown << "\n" << run.err;
  }
  // A message names the program first.
  if (!run.err.empty()) {
    EXPECT_EQ(run.err.rfind("kinfolio: ", 0), 0u) << shown << ": " << run.err;
  }
}

TEST(CommandLine, StatusOutputAndMessages) {
  std::string buildDir = std::filesystem::path(kSample).parent_path().parent_path().string();
  const Case cases[] = {
      {{"--version"}, 0, "kinfolio 0.", ""},
      // Without a command the interactive program runs, which needs a terminal.
      {{}, 2, "", "kinfolio: the interactive program needs a terminal"},
      {{kSample}, 2, "", "kinfolio: the interactive program needs a terminal"},
      {{"bogus"}, 2, "", "kinfolio: 'bogus' is not a command (report, search, find"},
      {{"reprot", kSample, "39"}, 2, "", "kinfolio: 'reprot' is not a command"},
      {{"report", "--help"}, 0, "-p,--printer[=DEST]", ""},
      {{"report", kSample}, 2, "", "kinfolio: no RIN to report on"},
      {{"report", kSample, "39", "--bad"}, 2, "", "kinfolio: --bad is not an option of report"},
      {{"report", kSample, "39", "--date", "13-45-2020"},
       2,
       "",
       "kinfolio: --date wants MM-DD-YYYY"},
      {{"report", kSample, "999"}, 1, "", "kinfolio: RIN 999 is not in the database"},
      // What only shapes the --output file is refused without one.
      {{"report", kSample, "39", "--encoding", "utf8"}, 2, "", "--encoding requires --output"},
      {{"report", kSample, "39", "--crlf"}, 2, "", "--crlf requires --output"},
      {{"report", kSample, "39", "--append"}, 2, "", "--append requires --output"},
      // Global options before or after the command's name; -d for --date.
      {{"report", "--drive", "C=" + buildDir, "C:\\sample\\", "4", "-d", "01-01-2000"},
       0,
       "Relatives of Dorcas WEBB  01-01-2000",
       ""},
      {{"--drive", "C=" + buildDir, "report", "C:\\SAMPLE", "4", "-d", "01-01-2000"},
       0,
       "Relatives of Dorcas WEBB  01-01-2000",
       ""},
      {{"--drive", "nonsense", "report", kSample, "4"}, 2, "", "kinfolio: --drive wants X=DIR"},
      // Any option before the command's name means what it means after it,
      // or is refused; never ignored.
      {{"--half", "report", kSample, "39"}, 0, "Benjamin HARTWELL (half)", ""},
      {{"--spouses", "report", kSample, "39"}, 0, "Spouses of Children", ""},
      {{"-d", "01-01-2000", "report", kSample, "4"}, 0, "Relatives of Dorcas WEBB  01-01-2000", ""},
      {{"--half", "find", kSample, "eli"}, 2, "", "kinfolio: --half is not an option of find"},
      {{"find", kSample, "eli", "--spouses"},
       2,
       "",
       "kinfolio: --spouses is not an option of find"},
      {{"search", kSample, "--surname", "webb", "--printer", "x"},
       2,
       "",
       "kinfolio: --printer is not an option of search"},
      {{"relate", kSample, "39", "73", "5"}, 2, "", "kinfolio: relate does not take '5'"},
      {{"report", "A:\\PAF\\", "1"},
       2,
       "",
       "kinfolio: drive A: is not mapped (map it to a directory with --drive A=DIR)"},
      {{"report", kSample + "NAME2.DAT", "1"}, 2, "", "NAME2.DAT is a file, not a directory"},
      {{"report", kSample + "nowhere", "1"}, 2, "", "the database directory"},
  };
  for (const Case& c : cases) expectRun(c);
}

// What the parser refuses is said in the program's own words, naming the
// command, and points to that command's help.
TEST(CommandLine, ParserRefusalsInTheProgramsWords) {
  const Case cases[] = {
      {{"report", kSample, "39", "--bad"},
       2,
       "",
       "kinfolio: --bad is not an option of report\nRun 'kinfolio report --help' for its "
       "options.\n"},
      {{"check", kSample, "--bad=3"}, 2, "", "kinfolio: --bad is not an option of check\n"},
      {{"--bad"}, 2, "", "kinfolio: --bad is not an option of kinfolio\nRun 'kinfolio --help'"},
      {{"check", kSample, "extra"}, 2, "", "kinfolio: check does not take 'extra'\n"},
      {{"report", kSample, "39", "--living-years", "-5"},
       2,
       "",
       "kinfolio: --living-years wants a whole number from 0 to 4095, not '-5'\n"},
      {{"find", kSample, "eli", "--living-years", "many"},
       2,
       "",
       "kinfolio: --living-years wants a whole number from 0 to 4095, not 'many'\n"},
      {{"search", kSample, "--surname", "webb", "--living", "bogus"},
       2,
       "",
       "kinfolio: --living wants show, hide or initials, not 'bogus'\n"},
      {{"relate", kSample, "39", "73", "--svg", "a.svg", "--html", "a.html"},
       2,
       "",
       "kinfolio: --svg and --html cannot be given together\nRun 'kinfolio relate --help'"},
      {{"report", kSample, "39", "--date"}, 2, "", "kinfolio: --date wants a value (MM-DD-YYYY)\n"},
      {{"relate", kSample, "39"}, 2, "", "kinfolio: relate needs RIN2\n"},
      {{"export"}, 2, "", "kinfolio: export needs DB\n"},
  };
  for (const Case& c : cases) {
    expectRun(c);
    ProgramRun run = runProgram(KINFOLIO_PROGRAM, c.arguments);
    for (const char* parserText : {"The following", "not expected", "Value ", "not in range",
                                   "excludes", "is required", "COMMAND --help", "{"}) {
      EXPECT_EQ(run.err.find(parserText), std::string::npos) << run.err;
    }
  }
}

// A search date is the date it says: ISO as well as the form's words, and a
// form the command does not read is refused rather than read as its year.
TEST(CommandLine, SearchDatesAreTheDatesTheySay) {
  const std::string josiah = "     9.  Josiah HARTWELL Jr (1788-1860)\n";
  const Case cases[] = {
      {{"search", kSample, "--birth-date", "1788-03-03"}, 0, josiah, ""},
      {{"search", kSample, "--birth-date", "3 mar 1788"}, 0, josiah, ""},
      {{"search", kSample, "--birth-date", "1788"}, 1, "", "kinfolio: nobody found\n"},
      {{"search", kSample, "--birth-date", "3/3/1788"},
       2,
       "",
       "kinfolio: --birth-date '3/3/1788' is not a date; give it as 12 JAN 1850, JAN 1850"},
      {{"search", kSample, "--burial-date", "1788-02-30"},
       2,
       "",
       "kinfolio: --burial-date '1788-02-30' is not a date"},
  };
  for (const Case& c : cases) expectRun(c);
}

// --living is how the living are shown, in every command that shows people
// and in the interactive program; list's filter is --only-living.
TEST(CommandLine, LivingMeansPrivacyEverywhere) {
  const Case cases[] = {
      {{"list", kSample, "--living", "hide"}, 0, "    96.  Living\n", ""},
      {{"list", kSample, "--only-living"}, 0, "    96.  Steven HARTWELL (1952-)\n", ""},
      {{"list", kSample, "--only-living", "--living", "initials", "--living-years", "99"},
       0,
       "    96.  S. HARTWELL\n",
       ""},
      {{"check", kSample, "--living", "hide"}, 0, "Nothing wrong found", ""},
      {{"check", kSample, "--living", "everyone"},
       2,
       "",
       "kinfolio: --living wants show, hide or initials, not 'everyone'"},
      // The interactive program takes it too: refused here only for want of
      // a terminal.
      {{"--living", "hide", kSample}, 2, "", "kinfolio: the interactive program needs a terminal"},
      {{"--living", "initials", "--living-years", "80"},
       2,
       "",
       "kinfolio: the interactive program needs a terminal"},
      // A command that shows no one does not take it.
      {{"import", KINFOLIO_SAMPLE_GEDCOM, "somewhere", "--living", "hide"},
       2,
       "",
       "kinfolio: --living is not an option of import"},
  };
  for (const Case& c : cases) expectRun(c);
  ProgramRun hidden = runProgram(KINFOLIO_PROGRAM, {"list", kSample, "--living", "hide"});
  EXPECT_EQ(hidden.out.find("Steven"), std::string::npos) << hidden.out;
  EXPECT_NE(hidden.out.find("Samuel HARTWELL (1851-1921)"), std::string::npos) << "the dead shown";
}

// An output file in a directory that is not there is refused as such, by
// every command that writes one, without the name of the private directory
// the file would have been written in first, and without --append, which
// could not help.
TEST(CommandLine, OutputInAMissingDirectoryIsSaidPlainly) {
  testing_support::TempDir dir;
  const std::string missing = dir.file("none");
  const Case cases[] = {
      {{"report", kSample, "39", "-o", missing + "/x.txt"},
       2,
       "",
       "kinfolio: cannot write " + missing + "/x.txt: no such directory\n"},
      {{"report", kSample, "39", "--html", "-o", missing + "/x.html"},
       2,
       "",
       "kinfolio: cannot write " + missing + "/x.html: no such directory\n"},
      {{"relate", kSample, "39", "73", "--svg", missing + "/x.svg"},
       2,
       "",
       "kinfolio: cannot write " + missing + "/x.svg: no such directory\n"},
      {{"export", kSample, missing + "/x.ged"},
       2,
       "",
       "kinfolio: cannot write " + missing + "/x.ged: no such directory\n"},
  };
  for (const Case& c : cases) {
    ProgramRun run = runProgram(KINFOLIO_PROGRAM, c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(CommandLine, BarePrinterOptionLeavesTheRinAlone) {
  testing_support::TempDir copy;
  for (const char* name : {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"}) {
    std::filesystem::copy_file(kSample + name, copy.file(name));
  }
  for (const char* spelling : {"-p", "--printer"}) {
    std::filesystem::remove(copy.file("PRINTER.PRN"));
    expectRun({{"report", copy.path(), spelling, "4"},
               0,
               "Relatives of Dorcas WEBB",
               "kinfolio: printer output went to " + copy.file("PRINTER.PRN")});
    EXPECT_NE(testing_support::readBytes(copy.file("PRINTER.PRN")).find("Dorcas WEBB"),
              std::string::npos);
  }
  // A GEDCOM file is imported for the run into a directory that goes with
  // it, so its default spool file is made in the current directory.
  testing_support::TempDir here;
  ProgramRun fromGedcom =
      runProgram(KINFOLIO_PROGRAM, {"report", KINFOLIO_SAMPLE_GEDCOM, "-p", "4"}, "", here.path());
  EXPECT_EQ(fromGedcom.status, 0) << fromGedcom.err;
  EXPECT_NE(fromGedcom.err.find("printer output went to ./PRINTER.PRN"), std::string::npos);
  EXPECT_NE(testing_support::readBytes(here.file("PRINTER.PRN")).find("Dorcas WEBB"),
            std::string::npos);

  // The program's --printer DEST before the command is the command's.
  for (std::string spelling : {"--printer=", "--printer"}) {
    std::string before = copy.file("before.prn");
    std::filesystem::remove(before);
    std::vector<std::string> arguments = {"report", copy.path(), "4"};
    if (spelling == "--printer") {
      arguments.insert(arguments.begin(), {spelling, before});
    } else {
      arguments.insert(arguments.begin(), spelling + before);
    }
    expectRun(
        {arguments, 0, "Relatives of Dorcas WEBB", "kinfolio: printer output went to " + before});
    EXPECT_NE(testing_support::readBytes(before).find("Dorcas WEBB"), std::string::npos);
  }

  std::string named = copy.file("named.prn");
  expectRun({{"report", copy.path(), "--printer=" + named, "4"},
             0,
             "Relatives of Dorcas WEBB",
             "kinfolio: printer output went to " + named});
  EXPECT_NE(testing_support::readBytes(named).find("Dorcas WEBB"), std::string::npos);
}

// The output file as a user names it: replaced when the run ends, added to
// with --append, left alone when no report got through; "-" for standard
// output and standard input.
TEST(CommandLine, OutputFileReplacedAppendedOrStandardOutput) {
  testing_support::TempDir dir;
  const std::string golden = testing_support::readBytes(KINFOLIO_GOLDEN);
  const std::string out = dir.file("report.txt");
  auto report = [&](std::vector<std::string> extra, const std::string& input = "") {
    std::vector<std::string> arguments = {"report", kSample, "-d", "12-20-2026"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return runProgram(KINFOLIO_PROGRAM, arguments, input);
  };
  auto leftovers = [&] {
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      found += entry.path().filename().string().rfind(".kinfolio", 0) == 0;
    }
    return found;
  };

  testing_support::writeBytes(out, "an older report\r\n");
  EXPECT_EQ(report({"39", "-o", out}).status, 0);
  EXPECT_EQ(testing_support::readBytes(out), golden) << "replaced";
  EXPECT_EQ(report({"39", "-o", out, "--append"}).status, 0);
  EXPECT_EQ(testing_support::readBytes(out), golden + golden) << "appended";
  ProgramRun refused = report({"9999", "-o", out});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(testing_support::readBytes(out), golden + golden) << "no report, no change";
  EXPECT_EQ(leftovers(), 0) << "the new file's private directory is gone";

  // A device is written to, never replaced (as root, a rename over
  // /dev/null would succeed and leave a plain file there).
  EXPECT_EQ(report({"39", "-o", "/dev/null"}).status, 0);
  struct stat info {};
  ASSERT_EQ(stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode)) << "/dev/null is still the device";

  ProgramRun toStandardOutput = report({"39", "-o", "-"});
  EXPECT_EQ(toStandardOutput.status, 0);
  EXPECT_EQ(toStandardOutput.out, golden) << "the file's bytes and nothing else";
  ProgramRun fromStandardInput = report({"--rin-file", "-", "-o", "-"}, "39\n");
  EXPECT_EQ(fromStandardInput.status, 0) << fromStandardInput.err;
  EXPECT_EQ(fromStandardInput.out, golden);

  std::string lf = report({"39", "-o", "-", "--encoding", "utf8"}).out;
  EXPECT_EQ(lf.find('\r'), std::string::npos);
  EXPECT_NE(lf.find("Otto M\xc3\xbcLLER"), std::string::npos);
  std::string crlf = report({"39", "-o", "-", "--encoding", "utf8", "--crlf"}).out;
  EXPECT_EQ(crlf.size(),
            lf.size() + static_cast<std::size_t>(std::count(lf.begin(), lf.end(), '\n')));
}

// import and export: standard input and output as "-", one status for one
// kind of failure (2: refused before anything is written; 1: the writing
// failed).
TEST(CommandLine, ImportAndExportStreamsAndStatuses) {
  testing_support::TempDir dir;
  const std::string gedcom = testing_support::readBytes(KINFOLIO_SAMPLE_GEDCOM);
  ProgramRun exported = runProgram(KINFOLIO_PROGRAM, {"export", kSample, "-"});
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out.rfind("0 HEAD", 0), 0u);
  EXPECT_NE(exported.err.find("to standard output"), std::string::npos) << exported.err;
  EXPECT_FALSE(std::filesystem::exists("-"));

  ProgramRun imported = runProgram(KINFOLIO_PROGRAM, {"import", "-", dir.file("db")}, exported.out);
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_NE(imported.out.find("Imported standard input into"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.file("db/NAME2.DAT")));

  testing_support::writeBytes(dir.file("plain"), "a file\n");
  const Case cases[] = {
      {{"import", KINFOLIO_SAMPLE_GEDCOM, dir.file("plain")},
       2,
       "",
       "kinfolio: " + dir.file("plain") + " is a file, not a directory"},
      {{"import", KINFOLIO_SAMPLE_GEDCOM, dir.file("db")}, 2, "", "already holds a database"},
      {{"import", "-", dir.file("other")}, 1, "", "kinfolio: standard input: "},
      {{"export", kSample, dir.file("nowhere/out.ged")}, 2, "", "kinfolio: cannot "},
      {{"export", kSample, dir.file("plain")}, 2, "", "already exists; it is not overwritten"},
      // The same kind of failure, the same status, in every command.
      {{"report", kSample, "39", "-o", dir.file("nowhere/out.txt")}, 2, "", "kinfolio: cannot "},
      {{"report", kSample, "39", "--printer=" + dir.file("nowhere/out.prn")},
       2,
       "",
       "kinfolio: the printer cannot be written"},
  };
  for (const Case& c : cases) expectRun(c);
  EXPECT_EQ(testing_support::readBytes(dir.file("plain")), "a file\n");

  // Standard output that cannot be written.
  const std::string quiet = " > /dev/full 2> " + dir.file("err");
  const std::string commands[] = {
      std::string(KINFOLIO_PROGRAM) + " export " + kSample + " -" + quiet,
      std::string(KINFOLIO_PROGRAM) + " export " + kSample + " " + dir.file("new.ged") + quiet,
      std::string(KINFOLIO_PROGRAM) + " import " + KINFOLIO_SAMPLE_GEDCOM + " " + dir.file("full") +
          quiet,
      // Listings, written as they are made.
      std::string(KINFOLIO_PROGRAM) + " list " + kSample + quiet,
      std::string(KINFOLIO_PROGRAM) + " check " + kSample + quiet,
      std::string(KINFOLIO_PROGRAM) + " --help" + quiet,
      std::string(KINFOLIO_PROGRAM) + " report --help" + quiet,
      std::string(KINFOLIO_PROGRAM) + " --version" + quiet,
  };
  for (const std::string& command : commands) {
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << command << ": " << status;
    EXPECT_NE(testing_support::readBytes(dir.file("err")).find("cannot write standard output"),
              std::string::npos)
        << command;
  }
}

// A RIN list on standard input that is also the output file would be read
// as it grows: refused, with or without --append, and the file unchanged.
TEST(CommandLine, StandardInputThatIsTheOutputFileIsRefused) {
  testing_support::TempDir dir;
  const std::string list = dir.file("rins.txt");
  for (const char* append : {"--append", ""}) {
    testing_support::writeBytes(list, "39\n");
    std::string command = std::string("timeout 20 ") + KINFOLIO_PROGRAM + " report " + kSample +
                          " --rin-file - -o " + list + " " + append + " < " + list + " 2> " +
                          dir.file("err");
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << append << " " << status;
    EXPECT_NE(testing_support::readBytes(dir.file("err"))
                  .find("is the same file as standard input, which the report reads"),
              std::string::npos)
        << testing_support::readBytes(dir.file("err"));
    EXPECT_EQ(testing_support::readBytes(list), "39\n") << append;
  }
}

// Every help fits 80 columns and says in words which options go together;
// the report's ends with the legend of the codes.
TEST(CommandLine, HelpFitsTheTerminal) {
  for (const char* command :
       {"", "report", "search", "find", "relate", "check", "list", "import", "export"}) {
    std::vector<std::string> arguments = {"--help"};
    if (*command != '\0') arguments.insert(arguments.begin(), command);
    ProgramRun run = runProgram(KINFOLIO_PROGRAM, arguments);
    EXPECT_EQ(run.status, 0) << command;
    ASSERT_FALSE(run.out.empty()) << command;
    std::size_t start = 0;
    for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string line = run.out.substr(start, end - start);
      EXPECT_LE(line.size(), 80u) << command << ": " << line;
      EXPECT_EQ(line.find("Excludes:"), std::string::npos) << command << ": " << line;
      EXPECT_EQ(line.find("Needs:"), std::string::npos) << command << ": " << line;
      EXPECT_EQ(line.find(":{"), std::string::npos) << command << ": " << line;
    }
  }
  std::string report = runProgram(KINFOLIO_PROGRAM, {"report", "--help"}).out;
  std::size_t legend = report.find("Relationship codes");
  ASSERT_NE(legend, std::string::npos);
  for (const char* code : {" i ", " 1c1r ", " 2ggf ", " 4ggc ", " hb ", " sp "}) {
    EXPECT_NE(report.find(code, legend), std::string::npos) << code;
  }
  EXPECT_EQ(report.find("Exit status", legend), std::string::npos) << "the legend comes last";
}

// Help that tells the truth: every DB may be a .ged file, the legend of the
// report's codes and the manual page's list hold the codes of --in-laws and
// --steps, and import names every character set it reads.
TEST(CommandLine, HelpTellsTheTruth) {
  for (const char* command :
       {"", "report", "search", "find", "relate", "check", "list", "export"}) {
    std::vector<std::string> arguments = {"--help"};
    if (*command != '\0') arguments.insert(arguments.begin(), command);
    std::string help = runProgram(KINFOLIO_PROGRAM, arguments).out;
    std::size_t db = help.find("\n  DB ");
    ASSERT_NE(db, std::string::npos) << command;
    // The argument's description: up to the next line that names another.
    std::size_t next = help.find("\n  ", db + 1);
    while (next != std::string::npos && help.compare(next + 3, 1, " ") == 0) {
      next = help.find("\n  ", next + 1);
    }
    std::string described = help.substr(db, next == std::string::npos ? next : next - db);
    EXPECT_NE(described.find(".ged"), std::string::npos) << command << ":" << described;
  }
  std::string report = runProgram(KINFOLIO_PROGRAM, {"report", "--help"}).out;
  std::size_t legend = report.find("Relationship codes");
  ASSERT_NE(legend, std::string::npos);
  std::string manual = testing_support::readBytes(std::string(KINFOLIO_DOC_DIR) + "kinfolio.1.in");
  std::size_t codes = manual.find(".SH RELATIONSHIP CODES");
  ASSERT_NE(codes, std::string::npos);
  std::size_t codesEnd = manual.find(".SH ", codes + 1);
  std::string manualCodes =
      manual.substr(codes, codesEnd == std::string::npos ? codesEnd : codesEnd - codes);
  for (const char* code : {"fil", "mil", "bil", "sil", "stc", "stf", "stm", "stb", "sts"}) {
    EXPECT_NE(report.find(" " + std::string(code) + " ", legend), std::string::npos) << code;
    EXPECT_NE(manualCodes.find("\\- " + std::string(code) + "\""), std::string::npos) << code;
  }
  std::string import = runProgram(KINFOLIO_PROGRAM, {"import", "--help"}).out;
  for (const char* set : {"ANSEL", "UTF-8", "UNICODE", "ASCII", "IBMPC", "ANSI", "MACINTOSH"}) {
    EXPECT_NE(import.find(set), std::string::npos) << set;
  }
}

// The program run with its standard streams on a new pseudo-terminal, as a
// user runs it, with the environment `variables` ("NAME=VALUE", or "NAME" to
// unset); what the terminal showed and the exit status. A run that has not
// ended after ten seconds is killed.
ProgramRun runOnTerminal(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& variables) {
  ProgramRun run;
  int terminal = -1;
  pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child == 0) {
    for (const std::string& variable : variables) {
      std::size_t equals = variable.find('=');
      if (equals == std::string::npos) {
        unsetenv(variable.c_str());
      } else {
        setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
      }
    }
    std::vector<char*> argv = {const_cast<char*>(KINFOLIO_PROGRAM)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(KINFOLIO_PROGRAM, argv.data());
    _exit(127);
  }
  if (child < 0) return run;
  char buffer[4096];
  for (int waited = 0; waited < 10000;) {
    pollfd ready{terminal, POLLIN, 0};
    int events = poll(&ready, 1, 100);
    if (events == 0) {
      waited += 100;
      continue;
    }
    ssize_t got = read(terminal, buffer, sizeof buffer);
    if (got <= 0) break;  // EIO once the program and its pager have ended
    run.out.append(buffer, static_cast<std::size_t>(got));
  }
  int status = 0;
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  close(terminal);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// On a terminal the output goes through the pager; a pager that cannot run
// is said so once and the output comes all the same; who asked for a file
// or a printer gets no pager.
TEST(CommandLine, PagerOnATerminal) {
  testing_support::TempDir dir;
  const std::string marker = "PAGER-RAN-MARKER";
  const std::string pager = "PAGER=echo " + marker + "; cat";
  const std::string cannotRun = "could not be run; the output follows without it";
  struct TerminalCase {
    std::vector<std::string> arguments;
    std::vector<std::string> variables;
    std::string shown;  // what the terminal must show
    bool paged;         // whether the pager ran
    bool saidCannotRun;
  } cases[] = {
      {{"report", kSample, "39"}, {pager}, "Relatives of Samuel HARTWELL", true, false},
      {{"find", kSample, "eli"}, {pager}, "Elias PENNOCK", true, false},
      {{"report", kSample, "39", "--no-pager"}, {pager}, "Relatives of Samuel", false, false},
      {{"report", kSample, "39", "-o", dir.file("out.txt")},
       {pager},
       "kinfolio: output went to " + dir.file("out.txt"),
       false,
       false},
      {{"report", kSample, "39", "--printer=" + dir.file("out.prn")},
       {pager},
       "kinfolio: printer output went to " + dir.file("out.prn"),
       false,
       false},
      {{"find", kSample, "eli"}, {"PAGER=kinfolio-no-such-pager"}, "Elias PENNOCK", false, true},
      {{"report", kSample, "39"}, {"PAGER=kinfolio-no-such-pager"}, "Index of Names", false, true},
      {{"relate", kSample, "39", "73"},
       {"PAGER", "PATH=/kinfolio-nowhere"},
       "Down to 73",
       false,
       true},
  };
  for (const TerminalCase& c : cases) {
    ProgramRun run = runOnTerminal(c.arguments, c.variables);
    std::string shown = c.arguments[0] + " " + c.arguments.back() + " " + c.variables.back();
    EXPECT_EQ(run.status, 0) << shown << "\n" << run.out;
    EXPECT_NE(run.out.find(c.shown), std::string::npos) << shown << "\n" << run.out;
    EXPECT_EQ(run.out.find(marker) != std::string::npos, c.paged) << shown;
    EXPECT_EQ(occurrences(run.out, cannotRun), c.saidCannotRun ? 1u : 0u) << shown << run.out;
  }
}

// A report sent to a file or a printer from a terminal goes there only, and
// the terminal shows one line saying where; -o - and a pipe still get the
// lines (the report's own tests).
TEST(CommandLine, FileOrPrinterFromATerminalGetsTheReportAndOneLine) {
  testing_support::TempDir dir;
  const std::string golden = testing_support::readBytes(KINFOLIO_GOLDEN);
  struct TerminalCase {
    std::string option;
    std::string file;
    std::string said;
  } cases[] = {
      {"-o", dir.file("report.txt"), "kinfolio: output went to " + dir.file("report.txt")},
      {"--printer=" + dir.file("report.prn"), dir.file("report.prn"),
       "kinfolio: printer output went to " + dir.file("report.prn")},
  };
  for (const TerminalCase& c : cases) {
    std::vector<std::string> arguments = {"report", kSample, "39", "-d", "12-20-2026", c.option};
    if (c.option == "-o") arguments.push_back(c.file);
    ProgramRun run = runOnTerminal(arguments, {"PAGER=cat"});
    EXPECT_EQ(run.status, 0) << c.option << "\n" << run.out;
    EXPECT_EQ(run.out, c.said + "\r\n") << c.option;
    std::string written = testing_support::readBytes(c.file);
    EXPECT_NE(written.find("Relatives of Samuel HARTWELL  12-20-2026"), std::string::npos)
        << c.option;
    if (c.option == "-o") {
      EXPECT_EQ(written, golden);
    }
  }
}

// Each form that writes bytes goes to standard output, or as the same bytes
// to -o FILE in place of what was there; an option of a destination the
// form does not take is refused before anything is written.
TEST(CommandLine, EveryFormGoesToStandardOutputOrToTheOutputFile) {
  testing_support::TempDir dir;
  for (const ReportFormat& format : reportFormats()) {
    if (format.destinations.screen) continue;
    std::vector<std::string> arguments = {"report",      kSample, "39",        "62",
                                          format.option, "-d",    "12-20-2026"};
    ProgramRun shown = runProgram(KINFOLIO_PROGRAM, arguments);
    EXPECT_EQ(shown.status, 0) << format.option << " " << shown.err;
    EXPECT_NE(shown.out.find("Samuel"), std::string::npos) << format.option << " " << shown.out;
    EXPECT_EQ(shown.err, "") << format.option;

    std::string file = dir.file(std::string(format.name) + ".out");
    testing_support::writeBytes(file, "an older file\n");
    arguments.insert(arguments.end(), {"-o", file});
    ProgramRun written = runProgram(KINFOLIO_PROGRAM, arguments);
    EXPECT_EQ(written.status, 0) << format.option << " " << written.err;
    EXPECT_EQ(written.out, "") << format.option;
    EXPECT_TRUE(testing_support::readBytes(file) == shown.out) << format.option;

    struct Refusal {
      bool taken;
      std::vector<std::string> options;
    } refusals[] = {
        {format.destinations.append, {"--append"}},
        {format.destinations.encoding, {"--encoding", "utf8"}},
        {format.destinations.encoding, {"--crlf"}},
        {format.destinations.printer, {"-p"}},
    };
    for (const Refusal& refusal : refusals) {
      std::vector<std::string> more = arguments;
      more.insert(more.end(), refusal.options.begin(), refusal.options.end());
      std::string before = testing_support::readBytes(file);
      ProgramRun run = runProgram(KINFOLIO_PROGRAM, more);
      if (refusal.taken) {
        EXPECT_EQ(run.status, 0) << format.option << " " << refusal.options[0] << run.err;
        if (refusal.options[0] == "--append") {
          EXPECT_TRUE(testing_support::readBytes(file) == before + shown.out) << format.option;
        }
      } else {
        EXPECT_EQ(run.status, 2) << format.option << " " << refusal.options[0];
        EXPECT_TRUE(testing_support::readBytes(file) == before) << format.option;
      }
    }
  }
}

}  // namespace
}  // namespace cli
