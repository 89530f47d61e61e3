/*
 * Runs the built program with real arguments and checks its exit status, standard output and
 * standard error. One table covers options, drive mapping and error messages against the sample
 * database. The printer test works on a copy, because a bare printer option writes its file into
 * the database directory.
 */
#include "flow/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/run_program.h"
#include "testing/temp_dir.h"

namespace flow {
namespace {

using testing_support::ProgramRun;
using testing_support::runProgram;

const std::string kSample = KINFOLIO_SAMPLE;

struct Case {
  std::vector<std::string> arguments;
  // In the table below, 0 is success, 1 a RIN the database lacks, and 2 arguments or a directory
  // that cannot be used.
  int status;
  std::string out;  // a text standard output must hold ("" for none)
  std::string err;  // likewise for standard error
};

void expectRun(const Case& c) {
  ProgramRun run = runProgram(KINFOLIO_PROGRAM, c.arguments);
  std::string shown;
  for (const std::string& a : c.arguments) shown += " " + a;
  EXPECT_EQ(run.status, c.status) << shown << "\n" << run.err;
  // Searching for "" would match any output, so an empty expectation is compared exactly: the
  // stream must hold nothing.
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
  // Every line of a message names the program first, or is the hint after it.
  std::size_t at = 0;
  while (at < run.err.size()) {
    std::size_t end = run.err.find('\n', at);
    std::string line = run.err.substr(at, end - at);
    EXPECT_TRUE(line.rfind("kinfolio: ", 0) == 0 || line.rfind("Run 'kinfolio", 0) == 0)
        << shown << ": " << line;
    // A last line without a line end gives npos, and npos + 1 would wrap to 0 and loop forever.
    at = end == std::string::npos ? run.err.size() : end + 1;
  }
}

TEST(CommandLine, StatusOutputAndMessages) {
  // kSample ends with a separator, so the first parent_path() only strips that and the second
  // gives the directory above, the one C: is mapped to.
  std::string buildDir = std::filesystem::path(kSample).parent_path().parent_path().string();
  const Case cases[] = {
      {{"--version"}, 0, "kinfolio 0.", ""},
      {{"report", "--help"}, 0, "-p,--printer[=DEST]", ""},
      {{"report", kSample}, 2, "", "kinfolio: no RIN to report on"},
      {{"report", kSample, "39", "--bad"}, 2, "", "kinfolio: The following argument was not expected: --bad"},
      {{"report", kSample, "39", "--date", "13-45-2020"}, 2, "", "kinfolio: --date wants MM-DD-YYYY"},
      {{"report", kSample, "999"}, 1, "", "kinfolio: RIN 999 is not in the database"},
      // Global options before or after the command's name; -d for --date.
      {{"report", "--drive", "C=" + buildDir, "C:\\sample\\", "4", "-d", "01-01-2000"},
       0, "Relatives of Dorcas WEBB  01-01-2000", ""},
      {{"--drive", "C=" + buildDir, "report", "C:\\SAMPLE", "4", "-d", "01-01-2000"},
       0, "Relatives of Dorcas WEBB  01-01-2000", ""},
      {{"--drive", "nonsense", "report", kSample, "4"}, 2, "", "kinfolio: --drive wants X=DIR"},
      {{"report", "A:\\PAF\\", "1"}, 2, "", "kinfolio: drive A: is not mapped (map it to a directory with --drive A=DIR)"},
      {{"report", kSample + "NAME2.DAT", "1"}, 2, "", "NAME2.DAT is a file, not a directory"},
      {{"report", kSample + "nowhere", "1"}, 2, "", "the database directory"},
  };
  for (const Case& c : cases) expectRun(c);
}

TEST(CommandLine, BarePrinterOptionLeavesTheRinAlone) {
  testing_support::TempDir copy;
  for (const char* name : {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"}) {
    std::filesystem::copy_file(kSample + name, copy.file(name));
  }
  for (const char* spelling : {"-p", "--printer"}) {
    // Each spelling must create the file itself; one left by the pass before would hide a failure.
    std::filesystem::remove(copy.file("PRINTER.PRN"));
    // The "4" after the bare option must be read as the RIN, not as the printer's destination.
    expectRun({{"report", copy.path(), spelling, "4"}, 0, "Relatives of Dorcas WEBB",
               "kinfolio: printer output went to " + copy.file("PRINTER.PRN")});
    EXPECT_NE(testing_support::readBytes(copy.file("PRINTER.PRN")).find("Dorcas WEBB"),
              std::string::npos);
  }
  // A destination counts only when joined with "=", so the "4" that follows is still the RIN.
  std::string named = copy.file("named.prn");
  expectRun({{"report", copy.path(), "--printer=" + named, "4"}, 0, "Relatives of Dorcas WEBB",
             "kinfolio: printer output went to " + named});
  EXPECT_NE(testing_support::readBytes(named).find("Dorcas WEBB"), std::string::npos);
}

}  // namespace
}  // namespace flow
