/*
 * Runs the report command end to end against small PAF databases written to temporary directories,
 * and checks what a user would see: the exit status, the output bytes, the messages and the
 * screen's transcript. A test usually starts from the shared family, changes the options, runs the
 * command and reads the result back from disk or from a string stream. Options and messages
 * outlive a run, so a test that runs more than once resets what the next run must not inherit.
 * Full disks and the order of syncs are tested through a substitute file system, links and FIFOs
 * with real ones on the disk.
 */
#include "cli/report_command.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <random>
#include <sstream>

#include "cli/report_formats.h"
#include "console/virtual_console.h"
#include "flow/configuration_file.h"
#include "host/real_file_system.h"
#include "report/output_settings.h"
#include "testing/family_builder.h"
#include "testing/fault_file_system.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

using testing_support::FamilyBuilder;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

// John (1) and Mary (2) with their son Bob (3); Gone (4) is deleted.
struct Command {
  // Holds the database and, in many tests, the output file as well. Tests that count the files
  // left behind, or look at the syncs, put their output in a second directory instead.
  TempDir dir;
  host::RealFileSystem files;
  console::VirtualConsole screen;
  // Collects the messages of every run that uses it. Compare the whole text only while it is known
  // to be empty beforehand; otherwise search it, or clear it with str("") first.
  std::ostringstream errors;
  ReportCommandOptions options;

  Command() {
    FamilyBuilder f;
    int john = f.man("John", "1850", "1921");
    // Mary has no years at all, so her line in a report ends after the name, and whether she
    // counts as living has to be worked out from her family.
    int mary = f.woman("Mary");
    int bob = f.man("Bob", "1880");
    f.marry(john, mary, {bob});
    int gone = f.man("Gone");
    // A sex of 'D' is what marks the record deleted. The record keeps its number, so RINs still
    // run from 1 to 4 and asking for 4 gives a different message from asking for 5.
    f.at(gone).sex = 'D';
    paf::WriteResult written = paf::writeDatabase(files, dir.path(), f.data());
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions return from the function and
    // cannot be used in a constructor.
    EXPECT_TRUE(written.status.ok) << written.status.message;
    options.database = dir.path();
    // Month, day, year: printed as 03-07-1995. A fixed date is what lets the tests compare
    // headings byte for byte.
    options.date = {3, 7, 1995};
  }
  // Uses the real file system. Tests that need a failing disk, mapped drives or another console
  // call runReportCommand directly with their own objects.
  int run() { return runReportCommand(options, files, screen, errors); }
};

// Gives each TEST_F a new Command. Tests that loop over cases often create plain Command objects
// instead, so that one case cannot disturb the next.
struct CommandFixture : ::testing::Test, Command {};

// Pins the text form completely: CR LF line ends, spacing, counts and index codes. Two RINs in one
// run also show that the second report follows the first in the file and does not overwrite it.
TEST_F(CommandFixture, FileDestinationGetsExactBytesOverTwoReports) {
  options.rins = {"1", "3"};
  options.outputFile = dir.file("OUT.TXT");
  ASSERT_EQ(run(), kExitOk) << errors.str();
  std::string john =
      "                      Relatives of John SMITH  03-07-1995\r\n"
      "\r\n"
      "                                    Children\r\n"
      "\r\n"
      "     3.  Bob SMITH (1880-)\r\n"
      "\r\n"
      "There are 1 Children\r\n"
      "\r\n"
      "                                  Index of Names\r\n"
      "\r\n"
      "SMITH, Bob - c\r\n"
      "SMITH, John - i\r\n";
  // The index is ordered by name and not by relationship: Bob, whose report it is, comes first
  // only because B sorts before J and M. The heading starts one column further right than John's,
  // since it is one letter shorter.
  std::string bob =
      "                       Relatives of Bob SMITH  03-07-1995\r\n"
      "\r\n"
      "                                    Parents\r\n"
      "\r\n"
      "     1.  John SMITH (1850-1921)\r\n"
      "     2.  Mary SMITH\r\n"
      "\r\n"
      "There are 2 Parents\r\n"
      "\r\n"
      "                                  Index of Names\r\n"
      "\r\n"
      "SMITH, Bob - i\r\n"
      "SMITH, John - f\r\n"
      "SMITH, Mary - m\r\n";
  EXPECT_EQ(readBytes(dir.file("OUT.TXT")), john + bob);
  // With appendOutput the file is appended to, never truncated.
  options.appendOutput = true;
  // Only Bob's report is run again, so the file must hold three reports: the two it had, then
  // Bob's a second time.
  options.rins = {"3"};
  ASSERT_EQ(run(), kExitOk);
  EXPECT_EQ(readBytes(dir.file("OUT.TXT")), john + bob + bob);
}

// With JSON, one document per RIN on its own line and not a report line on
// the screen.
TEST_F(CommandFixture, JsonWritesOneDocumentPerRinInsteadOfTheText) {
  // Declared before the run because options keeps only a pointer to the stream, which has to live
  // as long as the command may write to it.
  std::ostringstream json;
  options.rins = {"1", "3"};
  options.format = "json";
  options.standardOutput = &json;
  options.lists.half = true;
  ASSERT_EQ(run(), kExitOk) << errors.str();
  EXPECT_TRUE(screen.transcript().empty());
  // Splitting at line ends proves the layout: a line break inside a document, or a missing one
  // between two documents, would change the count from 2.
  std::istringstream lines(json.str());
  std::string line;
  std::vector<std::string> documents;
  while (std::getline(lines, line)) documents.push_back(line);
  ASSERT_EQ(documents.size(), 2u);
  // 61 is the length of the expected literal, which is cut off in the middle of the key after
  // "start". Change the number together with the text.
  EXPECT_EQ(documents[0].substr(0, 61),
            R"({"heading":"Relatives of John SMITH  03-07-1995","start":{"ri)");
  // The surname in a person's entry is as stored, "Smith", while the heading above has it in
  // capitals.
  EXPECT_NE(documents[1].find(R"("heading":"Parents","people":[{"rin":1,"surname":"Smith")"),
            std::string::npos)
      << documents[1];
}

// With --html the output file holds one page for all the reports and no
// report line is shown; a refused RIN is left out of the page.
TEST_F(CommandFixture, HtmlWritesOnePageOfEveryReportInsteadOfTheText) {
  // 99 stands between two good RINs to show that a refusal does not end the run: both other
  // reports reach the page, and only the exit status and the message tell of the failure.
  options.rins = {"1", "99", "3"};
  options.outputFile = dir.file("out.html");
  options.format = "html";
  EXPECT_EQ(run(), kExitSomeFailed);
  EXPECT_NE(errors.str().find("99"), std::string::npos) << errors.str();
  EXPECT_TRUE(screen.transcript().empty());
  std::string page = readBytes(dir.file("out.html"));
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << page.substr(0, 40);
  EXPECT_TRUE(page.ends_with("</html>\n"));
  // In "#r2-rin-1" r2 is the second report on the page, Bob's, and rin-1 is John in it. The
  // refused 99 takes no number, or Bob's report would be the third.
  for (const char* part :
       {"<h1>Relatives of John SMITH  03-07-1995</h1>",
        "<h1>Relatives of Bob SMITH  03-07-1995</h1>", "<p class=\"count\">There are 2 people</p>",
        "<li><a href=\"#r2-rin-1\">SMITH, John</a>"}) {
    EXPECT_NE(page.find(part), std::string::npos) << part;
  }
  // The page ends its lines with a bare line feed, unlike the text form, which uses CR LF.
  EXPECT_EQ(page.find("\r\n"), std::string::npos);
}

// A page that cannot be written, or that would hold no report, leaves the
// file that was there as it was.
TEST_F(CommandFixture, HtmlPageNotWrittenLeavesTheOldFile) {
  writeBytes(dir.file("out.html"), "the old page");
  options.outputFile = dir.file("out.html");
  options.format = "html";
  // RIN 4 is deleted and 99 is out of range, so no report completes and there is nothing to
  // replace the old page with.
  options.rins = {"4", "99"};
  EXPECT_EQ(run(), kExitSomeFailed);
  EXPECT_EQ(readBytes(dir.file("out.html")), "the old page");

  // The disk full before the page, or in its middle.
  for (long long space : {100LL, 3000LL}) {
    testing_support::FaultFileSystem full;
    // The number of bytes that can still be written before the substitute file system reports a
    // full disk.
    full.spaceLeft = space;
    options.rins = {"1"};
    EXPECT_EQ(runReportCommand(options, full, screen, errors), kExitSomeFailed) << space;
    EXPECT_NE(errors.str().find("No space left on device"), std::string::npos) << errors.str();
    EXPECT_EQ(readBytes(dir.file("out.html")), "the old page") << space;
  }
}

// Every form that writes bytes goes to standard output, or with --output to
// the file, which then holds the same bytes: replaced once the run is done,
// through a file beside it that does not stay, and left as it was when no
// report completes or the disk fills up.
TEST(ReportCommandFormats, EveryFormOfBytesGoesToStandardOutputOrToTheOutputFile) {
  // Goes through the table of forms itself, so a form added there is tested here without a change
  // to this code.
  for (const ReportFormat& format : reportFormats()) {
    // Forms that can go to the screen are left out: they do not write to standardOutput, which the
    // rest of the loop compares with.
    if (format.destinations.screen) continue;
    Command c;
    c.options.format = format.name;
    c.options.rins = {"1", "3"};
    std::ostringstream out;
    c.options.standardOutput = &out;
    // The bytes caught here are the reference for the round: the file and the "-" destination must
    // both give exactly the same.
    ASSERT_EQ(c.run(), kExitOk) << format.name << ": " << c.errors.str();
    EXPECT_TRUE(c.screen.transcript().empty()) << format.name;
    ASSERT_NE(out.str().find("Bob"), std::string::npos) << format.name << ": " << out.str();

    // A directory apart from the database, so that a snapshot of size 1 means the output file is
    // alone there and no temporary file was left beside it.
    TempDir elsewhere;
    std::string file = elsewhere.file("report.out");
    writeBytes(file, "the old file");
    c.options.outputFile = file;
    std::ostringstream nothing;
    // A second stream that must stay empty while the output goes to a file. It is then reused for
    // "-", where full equality only holds because nothing had reached it before.
    c.options.standardOutput = &nothing;
    ASSERT_EQ(c.run(), kExitOk) << format.name << ": " << c.errors.str();
    EXPECT_EQ(readBytes(file), out.str()) << format.name;
    EXPECT_EQ(nothing.str(), "") << format.name;
    EXPECT_EQ(testing_support::directorySnapshot(elsewhere.path()).size(), 1u) << format.name;
    // Standard output named as the output file is standard output.
    c.options.outputFile = "-";
    ASSERT_EQ(c.run(), kExitOk) << format.name << ": " << c.errors.str();
    EXPECT_EQ(nothing.str(), out.str()) << format.name;

    writeBytes(file, "the old file");
    c.options.outputFile = file;
    c.options.rins = {"4", "99"};
    EXPECT_EQ(c.run(), kExitSomeFailed) << format.name;
    EXPECT_EQ(readBytes(file), "the old file") << format.name;
    testing_support::FaultFileSystem full;
    // Ten bytes are fewer than the output of either report takes, so the write fails in every form
    // and the old file has to survive.
    full.spaceLeft = 10;
    c.options.rins = {"1", "3"};
    EXPECT_EQ(runReportCommand(c.options, full, c.screen, c.errors), kExitSomeFailed)
        << format.name;
    EXPECT_NE(c.errors.str().find("No space left on device"), std::string::npos)
        << format.name << ": " << c.errors.str();
    EXPECT_EQ(readBytes(file), "the old file") << format.name;
    EXPECT_EQ(testing_support::directorySnapshot(elsewhere.path()).size(), 1u) << format.name;
  }
}

// Text lines nobody would read are not shown: the file gets the same
// report, and one line says where it went once it is there.
TEST_F(CommandFixture, TextForAFileOnlyGoesThereAndSaysWhere) {
  options.rins = {"1", "3"};
  options.outputFile = dir.file("SHOWN.TXT");
  ASSERT_EQ(run(), kExitOk) << errors.str();
  ASSERT_FALSE(screen.transcript().empty());
  // The file was written, yet there is no message: without sayWhere a successful run to a file
  // stays silent.
  EXPECT_EQ(errors.str(), "");

  // A second console is needed because the first already holds the lines of the run before, and
  // this one must end up with none.
  console::VirtualConsole unseen;
  options.outputFile = dir.file("OUT.TXT");
  options.screenLines = false;
  options.sayWhere = true;
  ASSERT_EQ(runReportCommand(options, files, unseen, errors), kExitOk) << errors.str();
  EXPECT_TRUE(unseen.transcript().empty());
  EXPECT_EQ(readBytes(dir.file("OUT.TXT")), readBytes(dir.file("SHOWN.TXT")));
  // The whole text can be compared here, since the earlier run left errors empty. The path appears
  // just as it was given.
  EXPECT_EQ(errors.str(), "kinfolio: output went to " + dir.file("OUT.TXT") + "\n");

  // Nothing went there: nothing is said of it.
  errors.str("");
  options.outputFile = dir.file("NONE.TXT");
  options.rins = {"99"};
  EXPECT_EQ(runReportCommand(options, files, unseen, errors), kExitSomeFailed);
  EXPECT_EQ(errors.str().find("output went to"), std::string::npos) << errors.str();
  // A run without a completed report does not even leave an empty output file behind.
  EXPECT_FALSE(files.fileExists(dir.file("NONE.TXT")));
}

TEST_F(CommandFixture, WordsFollowEachIndexCodeInTextAndJson) {
  // Bob's report comes first, so the same people are seen from both sides: John is "f father" in
  // Bob's index and "i self" in his own.
  options.rins = {"3", "1"};
  options.outputFile = dir.file("OUT.TXT");
  options.lists.words = true;
  ASSERT_EQ(run(), kExitOk) << errors.str();
  std::string file = readBytes(dir.file("OUT.TXT"));
  EXPECT_NE(file.find("Index of Names\r\n"
                      "\r\n"
                      "SMITH, Bob - i self\r\n"
                      "SMITH, John - f father\r\n"
                      "SMITH, Mary - m mother\r\n"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("SMITH, Bob - c son\r\nSMITH, John - i self\r\n"), std::string::npos);
  // Only the index changes: the people's lines are as without words.
  EXPECT_NE(file.find("     1.  John SMITH (1850-1921)\r\n     2.  Mary SMITH\r\n"),
            std::string::npos);

  std::ostringstream json;
  // An output file name would take the JSON away from standardOutput, so the name left from the
  // text run has to be cleared.
  options.outputFile.clear();
  options.rins = {"3"};
  options.format = "json";
  options.standardOutput = &json;
  ASSERT_EQ(run(), kExitOk) << errors.str();
  EXPECT_NE(json.str().find(R"("code":"i","half":false,"spouse":false,"words":"self"})"),
            std::string::npos)
      << json.str();
  EXPECT_NE(json.str().find(R"("code":"m","half":false,"spouse":false,"words":"mother"})"),
            std::string::npos);
  // The index keeps its entries' text, and has the words beside it.
  EXPECT_NE(
      json.str().find(R"("index":[{"rin":3,"code":"i","text":"SMITH, Bob - i","words":"self"},)"
                      R"({"rin":1,"code":"f","text":"SMITH, John - f","words":"father"},)"),
      std::string::npos)
      << json.str();
}

// Runs John's report once for each way of showing the living. Bob must keep his RIN 3 and his code
// c in every mode; only the name and the years change.
TEST_F(CommandFixture, TheLivingHiddenOrByInitialsKeepTheirRinAndCode) {
  // In 1960 Bob (born 1880) counts as living, and so does Mary, who has no
  // year but Bob's; John has died.
  struct Case {
    paf::LivingMode mode;
    std::string line;
    std::string index;
  };
  // The index is sorted by what is shown, not by the real name: "Living" goes before "SMITH, John"
  // because L precedes S.
  const Case cases[] = {
      {paf::LivingMode::Hide, "     3.  Living\r\n", "Living - c\r\nSMITH, John - i\r\n"},
      {paf::LivingMode::Initials, "     3.  B. SMITH\r\n", "SMITH, B. - c\r\nSMITH, John - i\r\n"},
      {paf::LivingMode::Show, "     3.  Bob SMITH (1880-)\r\n",
       "SMITH, Bob - c\r\nSMITH, John - i\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    options.rins = {"1"};
    options.outputFile = dir.file("OUT.TXT");
    options.privacy.mode = c.mode;
    // Set by hand so that the result does not depend on the day the test is run: in 1960 Bob, born
    // in 1880, would be 80.
    options.privacy.thisYear = 1960;
    ASSERT_EQ(run(), kExitOk) << errors.str();
    std::string file = readBytes(dir.file("OUT.TXT"));
    EXPECT_NE(file.find("Children\r\n\r\n" + c.line), std::string::npos) << file;
    EXPECT_NE(file.find("Index of Names\r\n\r\n" + c.index), std::string::npos) << file;
    EXPECT_NE(file.find("Relatives of John SMITH"), std::string::npos);
  }
}

// A person kept private shows no sex in the words of any output: in 1960
// Bob and his mother Mary count as living. The codes stay as they are.
TEST_F(CommandFixture, WordsOfThePeopleHiddenDoNotTellTheirSex) {
  struct Case {
    paf::LivingMode mode;
    std::string index;  // of Bob's report
    std::string json;   // of Mary in John's report
  };
  // Hiding Mary turns "mother" into "parent" and "wife" into "spouse", while her codes m and sp
  // stay. John has died, so he remains "father", and "self" tells no sex in any mode.
  const Case cases[] = {
      {paf::LivingMode::Hide, "Living - i self\r\nLiving - m parent\r\nSMITH, John - f father\r\n",
       R"("code":"sp","half":false,"spouse":true,"words":"spouse"})"},
      {paf::LivingMode::Show,
       "SMITH, Bob - i self\r\nSMITH, John - f father\r\nSMITH, Mary - m mother\r\n",
       R"("code":"sp","half":false,"spouse":true,"words":"wife"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    options.privacy.mode = c.mode;
    options.privacy.thisYear = 1960;
    options.lists.words = true;
    options.rins = {"3"};
    options.outputFile = dir.file("OUT.TXT");
    // The JSON half of the previous round changed the form and left standardOutput pointing at a
    // stream that no longer exists, so both are set back before the text run.
    options.format = "text";
    options.standardOutput = nullptr;
    ASSERT_EQ(run(), kExitOk) << errors.str();
    std::string file = readBytes(dir.file("OUT.TXT"));
    EXPECT_NE(file.find("Index of Names\r\n\r\n" + c.index), std::string::npos) << file;

    std::ostringstream json;
    options.outputFile.clear();
    options.rins = {"1"};
    // Mary appears in John's report only as his spouse, so spouses must be listed for her entry to
    // exist. The option is switched off again at the end of the round, before the next text
    // report.
    options.lists.spouses = true;
    options.format = "json";
    options.standardOutput = &json;
    ASSERT_EQ(run(), kExitOk) << errors.str();
    EXPECT_NE(json.str().find(c.json), std::string::npos) << json.str();
    options.lists.spouses = false;
  }
}

// The code comes from a person's place in the marriage, the word from the recorded sex. With none
// recorded, Mary is still m but becomes "parent", and Bob becomes "child" where he would otherwise
// be "son".
TEST_F(CommandFixture, WordsFollowTheRecordedSexNotTheCode) {
  // Mary's sex not recorded: the report still codes her as the mother.
  paf::BuildResult built;
  {
    FamilyBuilder f;
    int john = f.man("John", "1850", "1921");
    int mary = f.person("Mary", ' ');
    int bob = f.person("Bob", ' ', "1880");
    f.marry(john, mary, {bob});
    ASSERT_TRUE(paf::writeDatabase(files, dir.file("unknown"), f.data()).status.ok);
  }
  // The second family lives in a subdirectory of its own, so the options must be pointed at it.
  // The fixture's own database is not used by this run.
  options.database = dir.file("unknown");
  options.rins = {"3", "1"};
  options.outputFile = dir.file("OUT.TXT");
  options.lists.words = true;
  ASSERT_EQ(run(), kExitOk) << errors.str();
  std::string file = readBytes(dir.file("OUT.TXT"));
  EXPECT_NE(file.find("SMITH, Mary - m parent\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("SMITH, Bob - c child\r\n"), std::string::npos) << file;
}

// Each byte above 0x7F becomes two bytes of UTF-8: 0x82 turns into C3 A9 and 0x81 into C3 BC. The
// capitals of the surname cover only its plain letters, so the converted letter stays small in
// "LLER"'s company.
TEST(ReportCommandEncoding, Utf8OutputFileConvertsNamesKeepsLineEnds) {
  Command c;
  FamilyBuilder f("M\x81ller");
  f.man("Ren\x82");
  host::RealFileSystem files;
  TempDir other;
  ASSERT_TRUE(paf::writeDatabase(files, other.path(), f.data()).status.ok);
  c.options.database = other.path();
  c.options.rins = {"1"};
  c.options.outputFile = other.file("OUT.TXT");
  c.options.fileForm.utf8 = true;
  ASSERT_EQ(c.run(), kExitOk) << c.errors.str();
  std::string text = readBytes(other.file("OUT.TXT"));
  EXPECT_NE(text.find("Relatives of Ren\xc3\xa9 M\xc3\xbcLLER  03-07-1995\r\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("M\xc3\xbcLLER, Ren\xc3\xa9 - i\r\n"), std::string::npos) << text;
}

TEST_F(CommandFixture, BadRinsAreReportedAndTheOthersStillRun) {
  // One RIN for each kind of refusal, mixed with good ones: 0 lies below the range, 5 above it, 4
  // is deleted and x1 is not a number. Only 3 and 1 can give a report.
  options.rins = {"0", "3", "5", "4", "x1", "1"};
  EXPECT_EQ(run(), kExitSomeFailed);
  std::string text = errors.str();
  EXPECT_NE(text.find("RIN 0 is not in the database (RINs must be between 1 and 4)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("RIN 5 is not in the database"), std::string::npos);
  EXPECT_NE(text.find("RIN 4 is a deleted record"), std::string::npos);
  EXPECT_NE(text.find("'x1' is not a RIN"), std::string::npos);
  int headings = 0;
  for (const std::string& line : screen.transcript()) {
    // The comparison adds 1 for a heading line and 0 for any other, so the sum is the number of
    // reports shown.
    headings += line.find("Relatives of") != std::string::npos;
  }
  EXPECT_EQ(headings, 2);
}

TEST_F(CommandFixture, RinFileFollowsTheCommandLineRins) {
  // Comma, space and line end all separate RINs, and the empty last line adds none. With 2 from
  // the command line the order is 2, 3, 1: Mary, Bob, John.
  writeBytes(dir.file("LIST.RIN"), "3, 1\r\n\r\n");
  options.rins = {"2"};
  options.rinFile = dir.file("LIST.RIN");
  ASSERT_EQ(run(), kExitOk) << errors.str();
  std::vector<std::string> headings;
  for (const std::string& line : screen.transcript()) {
    if (line.find("Relatives of") != std::string::npos) headings.push_back(line);
  }
  ASSERT_EQ(headings.size(), 3u);
  EXPECT_NE(headings[0].find("Mary"), std::string::npos);
  EXPECT_NE(headings[1].find("Bob"), std::string::npos);
  EXPECT_NE(headings[2].find("John"), std::string::npos);
}

// Each case stops the command before its first report, which is why the status is kExitUsage and
// not kExitSomeFailed, the status for runs in which single reports fail.
TEST_F(CommandFixture, UsageErrorsAndUnreadableDatabasesWriteNothing) {
  struct Case {
    const char* what;
    // Called after the usual options are set, so a case can override them or damage the database
    // files that were just written.
    std::function<void(Command&)> setUp;
    const char* message;
  } cases[] = {
      {"no RIN", [](Command&) {}, "no RIN to report on"},
      {"missing directory", [](Command& c) { c.options.database = c.dir.file("nowhere"); },
       "does not exist"},
      {"no NAME2.DAT", [](Command& c) { std::remove(c.dir.file("NAME2.DAT").c_str()); },
       "does not contain a PAF database"},
      {"no MARR2.DAT", [](Command& c) { std::remove(c.dir.file("MARR2.DAT").c_str()); },
       "MARR2.DAT"},
      {"missing RIN file", [](Command& c) { c.options.rinFile = c.dir.file("NONE.RIN"); },
       "NONE.RIN"},
      {"unwritable output file",
       [](Command& c) { c.options.outputFile = c.dir.file("no/such/dir/OUT.TXT"); },
       "no/such/dir/OUT.TXT"},
  };
  for (const Case& c : cases) {
    Command fixture;
    fixture.options.outputFile = fixture.dir.file("OUT.TXT");
    // The case with no RIN is recognised by its label, so renaming that label would give it a RIN
    // and defeat it.
    if (std::string(c.what) != "no RIN") fixture.options.rins = {"1"};
    c.setUp(fixture);
    EXPECT_EQ(fixture.run(), kExitUsage) << c.what;
    EXPECT_NE(fixture.errors.str().find(c.message), std::string::npos)
        << c.what << ": " << fixture.errors.str();
    EXPECT_FALSE(fixture.files.fileExists(fixture.dir.file("OUT.TXT"))) << c.what;
    EXPECT_TRUE(fixture.screen.transcript().empty()) << c.what;
  }
}

TEST_F(CommandFixture, PrinterUsesTheConfigurationAndSpoolsByDefault) {
  report::OutputSettings saved;
  saved.compressed = -1;
  // Only the first two of the five codes are to be sent. 27 and 15 therefore appear as the bytes
  // 1B 0F at the start of the spool file, and the zeros do not.
  saved.compressOnCount = 2;
  saved.compressOnCodes = {27, 15, 0, 0, 0};
  saved.topMargin = 1;
  saved.leftMargin = 2;
  ASSERT_TRUE(flow::saveConfiguration(files, dir.file("KINDRA.CFG"), saved).ok);
  options.rins = {"3"};
  // An empty string is a value that is set, so it selects the printer with the default spool file.
  // An optional without a value would mean no printer at all.
  options.printer = "";
  ASSERT_EQ(run(), kExitOk) << errors.str();
  std::string spooled = readBytes(dir.file("PRINTER.PRN"));
  std::string heading = "                       Relatives of Bob SMITH  03-07-1995";
  // A search with rfind from position 0 matches only at the very start. Expected there are the two
  // codes, one empty line for the top margin, then the heading moved two columns by the left
  // margin.
  EXPECT_EQ(spooled.rfind("\x1b\x0f\r\n  " + heading + "\r\n", 0), 0u) << spooled;
  // The index switches compressed print off and starts a new page; the
  // report ends its last page.
  EXPECT_NE(spooled.find("\x12\f\r\n  SMITH, Bob - i\r\n"), std::string::npos) << spooled;
  EXPECT_EQ(spooled.substr(spooled.size() - 3), "\f\r\n");
  // The name of the spool file is reported although sayWhere is off.
  EXPECT_NE(errors.str().find("PRINTER.PRN"), std::string::npos);
}

TEST(ReportCommandPaths, PathsLongerThanSixtyCharactersAreUsedWhole) {
  TempDir root;
  // The two directory names alone take more than 80 characters, so the path exceeds 60 wherever
  // the temporary directory lies.
  std::string deep = root.file(std::string(40, 'd') + "/" + std::string(40, 'e') + "/");
  host::RealFileSystem files;
  FamilyBuilder f;
  int john = f.man("John");
  // 0 in place of the wife makes a marriage with one parent recorded.
  f.marry(john, 0, {f.man("Bob")});
  ASSERT_TRUE(paf::writeDatabase(files, deep, f.data()).status.ok);
  ReportCommandOptions options;
  options.database = deep;
  options.rins = {"1"};
  options.outputFile = deep + std::string(30, 'o') + ".TXT";
  options.date = {1, 2, 2003};
  console::VirtualConsole screen;
  std::ostringstream errors;
  ASSERT_GT(options.outputFile.size(), 60u);
  ASSERT_EQ(runReportCommand(options, files, screen, errors), kExitOk) << errors.str();
  EXPECT_NE(readBytes(options.outputFile).find("Relatives of John SMITH  01-02-2003"),
            std::string::npos);
  EXPECT_FALSE(files.fileExists(deep + "ZR.IDX"));
}

TEST(ReportCommandDamage, RandomFilesNeverCrashOrHang) {
  // Headers that promise anything, records cut anywhere, links and name
  // numbers of every value: the command must end with a status.
  std::mt19937 random(99);
  int reportsRun = 0;
  for (int round = 0; round < 30; ++round) {
    TempDir dir;
    auto randomFile = [&](size_t recordSize) {
      // Up to 40 records, one byte short: for a record size of 21 the length is 0 to 839. Empty
      // files and records cut in the middle are both wanted.
      std::string bytes(static_cast<size_t>(random() % (recordSize * 40)), '\0');
      // Three bytes in four are 0 to 11, so that many links and numbers hit a record that exists
      // and the code gets past its first checks. The rest take any value.
      for (char& c : bytes) c = static_cast<char>(random() % 4 == 0 ? random() : random() % 12);
      std::string header = "  " + std::to_string(random() % 60);
      // Writes the number as text from byte 1 on, "  37" into bytes 1 to 4 for example. The second
      // condition keeps the copy inside files too short to hold it.
      for (size_t i = 0; i < header.size() && i + 1 < bytes.size(); ++i) bytes[i + 1] = header[i];
      return bytes;
    };
    writeBytes(dir.file("NAME2.DAT"), randomFile(21));
    writeBytes(dir.file("INDIV2.DAT"), randomFile(92));
    writeBytes(dir.file("MARR2.DAT"), randomFile(28));
    host::RealFileSystem files;
    console::VirtualConsole screen;
    std::ostringstream errors;
    ReportCommandOptions options;
    options.database = dir.path();
    options.rins = {"1", "2", "3", "7"};
    int status = runReportCommand(options, files, screen, errors);
    EXPECT_TRUE(status == kExitOk || status == kExitSomeFailed || status == kExitUsage)
        << "round " << round << ": " << status;
    EXPECT_FALSE(files.fileExists(dir.file("ZR.IDX"))) << "round " << round;
    for (const std::string& line : screen.transcript()) {
      reportsRun += line.find("Relatives of") != std::string::npos;
    }
  }
  // The damage must not stop every round at the door.
  EXPECT_GT(reportsRun, 10);
}

TEST_F(CommandFixture, DestinationThatIsAFileTheReportReadsIsRefused) {
  writeBytes(dir.file("LIST.RIN"), "1\r\n");
  writeBytes(dir.file("KINDRA.CFG"), "");
  TempDir other;
  // A hard link has no target name to compare, so the refusal must rest on the identity of the
  // file. Both temporary directories must lie on one file system for link() to work.
  ASSERT_EQ(link(dir.file("MARR2.DAT").c_str(), other.file("hard").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("NAME2.DAT").c_str(), other.file("soft").c_str()), 0);
  struct Case {
    std::string output;   // --output, or "" for none
    std::string printer;  // --printer, or "" for none
    std::string named;    // the file the message must name
  } cases[] = {
      {dir.file("INDIV2.DAT"), "", "INDIV2.DAT"}, {dir.file("indiv2.dat"), "", "INDIV2.DAT"},
      {other.file("hard"), "", "MARR2.DAT"},      {other.file("soft"), "", "NAME2.DAT"},
      {"D:\\INDIV2.DAT", "", "INDIV2.DAT"},       {"", dir.file("MARR2.DAT"), "MARR2.DAT"},
      {dir.file("KINDRA.CFG"), "", "KINDRA.CFG"}, {dir.file("LIST.RIN"), "", "LIST.RIN"},
  };
  // The same snapshot serves every case: a refused run may neither change a file in the database
  // directory nor add one.
  auto before = testing_support::directorySnapshot(dir.path());
  for (const Case& c : cases) {
    host::DriveMap drives;
    // Makes D: stand for the database directory, so that "D:\\INDIV2.DAT" names the same file as
    // the first case does.
    drives.drives['D'] = dir.path();
    host::RealFileSystem mapped(drives);
    ReportCommandOptions o = options;
    o.rins = {"1"};
    o.rinFile = dir.file("LIST.RIN");
    o.outputFile = c.output;
    if (!c.printer.empty()) o.printer = c.printer;
    std::ostringstream why;
    console::VirtualConsole quiet;
    EXPECT_EQ(runReportCommand(o, mapped, quiet, why), kExitUsage) << c.output << c.printer;
    std::string message = why.str();
    // The message must hold the destination as the user typed it and, checked next, the input file
    // it turned out to be. With a link the two names have nothing in common.
    EXPECT_NE(message.find(c.output.empty() ? c.printer : c.output), std::string::npos) << message;
    EXPECT_NE(message.find(c.named), std::string::npos) << message;
    EXPECT_TRUE(quiet.transcript().empty());
    EXPECT_EQ(testing_support::directorySnapshot(dir.path()), before) << c.output << c.printer;
  }
}

TEST(ReportCommandOnGedcom, TheGedcomFileReadIsRefusedAsADestination) {
  // The .ged file is what the report reads; writing the report into it
  // would lose the user's family file.
  TempDir home;
  const std::string gedcom = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Roe/\n0 TRLR\n";
  std::string path = home.file("family.ged");
  writeBytes(path, gedcom);
  ASSERT_EQ(symlink(path.c_str(), home.file("link.ged").c_str()), 0);
  struct Case {
    std::string output;   // --output, or "" for none
    std::string printer;  // --printer, or "" for none
  } cases[] = {
      {path, ""}, {home.file("link.ged"), ""}, {home.path() + "/./family.ged", ""}, {"", path}};
  // The same file is reached by its plain path, through a symbolic link, by a path with "/./" in
  // it and as a printer. Comparing the names as text would catch only some of these.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output + c.printer);
    ReportCommandOptions o;
    // The database option names the GEDCOM file itself here, not a directory.
    o.database = path;
    o.date = {3, 7, 1995};
    o.rins = {"1"};
    o.outputFile = c.output;
    if (!c.printer.empty()) o.printer = c.printer;
    host::RealFileSystem files;
    console::VirtualConsole quiet;
    std::ostringstream why;
    EXPECT_EQ(runReportCommand(o, files, quiet, why), kExitUsage);
    EXPECT_NE(why.str().find("family.ged, which the report reads"), std::string::npos) << why.str();
    EXPECT_TRUE(quiet.transcript().empty());
    EXPECT_EQ(readBytes(path), gedcom);
  }
}

TEST_F(CommandFixture, AnOutputWhereTheConfigurationBelongsIsRefused) {
  // No KINDRA.CFG yet: a report written there would be loaded as one.
  auto before = testing_support::directorySnapshot(dir.path());
  options.rins = {"1"};
  // The small-letter spelling is refused too, and the message gives the name in capitals for both.
  for (const char* name : {"KINDRA.CFG", "kindra.cfg"}) {
    SCOPED_TRACE(name);
    options.outputFile = dir.file(name);
    // Both rounds write to the same stream, so the first message must go or it would satisfy the
    // check of the second.
    errors.str("");
    EXPECT_EQ(run(), kExitUsage);
    EXPECT_NE(errors.str().find("KINDRA.CFG, which the report reads"), std::string::npos)
        << errors.str();
    EXPECT_EQ(testing_support::directorySnapshot(dir.path()), before);
  }
}

TEST_F(CommandFixture, InputsThatAreNotRegularFilesAreRefusedAtOnce) {
  // A FIFO with no writer would block an open for ever; /dev/zero never
  // ends. Each is refused with a message, nothing is read from it.
  struct Case {
    const char* name;
    bool fifo;  // else a link to /dev/zero
    bool asRinList;
  } cases[] = {{"INDIV2.DAT", true, false}, {"MARR2.DAT", false, false},
               {"KINDRA.CFG", true, false}, {"NAME2.DAT", false, false},
               {"LIST.RIN", true, true},    {"ZERO.RIN", false, true}};
  for (const Case& c : cases) {
    Command fixture;
    std::string path = fixture.dir.file(c.name);
    // mkfifo and symlink fail when the name is taken, so the regular file goes first. For names
    // that do not exist yet the call fails harmlessly, and its result is ignored.
    std::remove(path.c_str());
    if (c.fifo) {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else {
      ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
    }
    fixture.options.rins = {"1"};
    if (c.asRinList) fixture.options.rinFile = path;
    EXPECT_EQ(fixture.run(), kExitUsage) << c.name;
    EXPECT_NE(fixture.errors.str().find("not a regular file"), std::string::npos)
        << c.name << ": " << fixture.errors.str();
    EXPECT_TRUE(fixture.screen.transcript().empty()) << c.name;
  }
}

TEST_F(CommandFixture, RinListTextIsShownEscaped) {
  // Split at the spaces this is three entries. The middle one is refused, and 3 and 1 still run,
  // hence kExitSomeFailed.
  writeBytes(dir.file("LIST.RIN"), "3 \x1b[2J\x07 1");
  options.rinFile = dir.file("LIST.RIN");
  EXPECT_EQ(run(), kExitSomeFailed);
  EXPECT_NE(errors.str().find("'\\x1b[2J\\x07' is not a RIN"), std::string::npos) << errors.str();
  // The escape byte itself must not reach the messages, or a terminal would act on it instead of
  // showing it.
  EXPECT_EQ(errors.str().find('\x1b'), std::string::npos);
}

TEST_F(CommandFixture, PlantedLinkAtTheDefaultSpoolFileIsNotFollowed) {
  TempDir elsewhere;
  writeBytes(elsewhere.file("victim"), "keep me");
  // The link sits under the name the command chooses by itself when no printer file is given, so
  // the user never asked for its target to be written.
  ASSERT_EQ(symlink(elsewhere.file("victim").c_str(), dir.file("PRINTER.PRN").c_str()), 0);
  options.rins = {"1"};
  options.printer = "";
  EXPECT_EQ(run(), kExitUsage);
  EXPECT_NE(errors.str().find("symbolic link"), std::string::npos) << errors.str();
  EXPECT_EQ(readBytes(elsewhere.file("victim")), "keep me");
  EXPECT_TRUE(screen.transcript().empty());
  // A link the user names is the user's choice.
  ASSERT_EQ(symlink(elsewhere.file("victim").c_str(), dir.file("MINE.PRN").c_str()), 0);
  options.printer = dir.file("MINE.PRN");
  EXPECT_EQ(run(), kExitOk) << errors.str();
  EXPECT_NE(readBytes(elsewhere.file("victim")).find("Relatives of John"), std::string::npos);
}

TEST_F(CommandFixture, UnwritablePrinterIsAUsageErrorBeforeAnyReport) {
  options.rins = {"1"};
  options.printer = dir.file("no/such/dir/P.PRN");
  // The printer is opened before the first report, so a bad path ends the run with nothing shown.
  EXPECT_EQ(run(), kExitUsage);
  EXPECT_NE(errors.str().find("no/such/dir/P.PRN"), std::string::npos) << errors.str();
  EXPECT_TRUE(screen.transcript().empty());
}

TEST(ReportCommandPrinter, ACommandThatStopsReadingIsAnIncompletePrintout) {
  // Enough lines that the command is gone before the report is through.
  FamilyBuilder f;
  int father = f.man("Father");
  std::vector<int> children;
  // Each child is printed twice, in the list and in the index, which gives some 6000 lines against
  // the 10 bytes that head reads.
  for (int i = 0; i < 3000; ++i) children.push_back(f.man("Child" + std::to_string(i)));
  f.marry(father, 0, children);
  Command c;
  TempDir big;
  ASSERT_TRUE(paf::writeDatabase(c.files, big.path(), f.data()).status.ok);
  c.options.database = big.path();
  c.options.rins = {"1"};
  // A leading "|" sends the printout to a shell command instead of a file.
  c.options.printer = "|head -c 10 >/dev/null";
  EXPECT_EQ(c.run(), kExitSomeFailed);
  EXPECT_NE(c.errors.str().find("the printout is incomplete"), std::string::npos) << c.errors.str();
}

TEST_F(CommandFixture, AFailedReportTakesBackWhatItAppended) {
  writeBytes(dir.file("OUT.TXT"), "an earlier report\r\n");
  testing_support::FaultFileSystem full;
  // The heading line takes about 60 of the 100 bytes, so part of the report is already in the file
  // when the disk fills up. That part must be removed again, back to the end of the earlier
  // report.
  full.spaceLeft = 100;  // the heading fits, the rest does not
  options.rins = {"1"};
  options.outputFile = dir.file("OUT.TXT");
  options.appendOutput = true;
  EXPECT_EQ(runReportCommand(options, full, screen, errors), kExitSomeFailed);
  EXPECT_NE(errors.str().find("No space left on device"), std::string::npos) << errors.str();
  EXPECT_EQ(readBytes(dir.file("OUT.TXT")), "an earlier report\r\n");
}

// Returns the permission bits alone; the mask drops the file type that st_mode also carries. If
// stat fails the test is marked failed and the result is 0, because info starts zeroed.
mode_t modeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// A new file gets 0666 without the umask's bits: 0644 under 022, 0600 under 077. An old file's
// mode wins over the umask, so 0604 stays 0604 under 077, which would otherwise remove the 4.
TEST_F(CommandFixture, AReplacedOutputKeepsItsModeAndANewOneTakesTheUmask) {
  struct Case {
    mode_t existing;  // the old file's mode, 0 for no old file
    mode_t umask;
    mode_t expected;
  } cases[] = {
      {0600, 022, 0600}, {0640, 022, 0640}, {0604, 077, 0604}, {0, 022, 0644}, {0, 077, 0600},
  };
  options.rins = {"1"};
  for (const Case& c : cases) {
    // The modes appear in decimal in a failure message: 0600 reads as 384.
    SCOPED_TRACE(std::to_string(c.existing) + " under umask " + std::to_string(c.umask));
    TempDir out;
    options.outputFile = out.file("private.txt");
    if (c.existing != 0) {
      writeBytes(options.outputFile, "old");
      ASSERT_EQ(chmod(options.outputFile.c_str(), c.existing), 0);
    }
    // The umask belongs to the whole process. It is put back straight after the run and before the
    // ASSERT, which could leave the function early and pass the changed value on to other tests.
    mode_t saved = umask(c.umask);
    int status = run();
    umask(saved);
    ASSERT_EQ(status, kExitOk) << errors.str();
    EXPECT_NE(readBytes(options.outputFile), "old");
    EXPECT_EQ(modeOf(options.outputFile), c.expected);
  }
}

TEST_F(CommandFixture, AReplacedOutputIsOnTheDiskBeforeItTakesThePlace) {
  TempDir out;
  writeBytes(out.file("OUT.TXT"), "old");
  testing_support::FaultFileSystem recorded;
  options.rins = {"1"};
  options.outputFile = out.file("OUT.TXT");
  ASSERT_EQ(runReportCommand(options, recorded, screen, errors), kExitOk) << errors.str();
  // The new file in its private directory, then the directory it was
  // renamed into.
  ASSERT_EQ(recorded.synced.size(), 2u);
  EXPECT_NE(recorded.synced[0].find(".kinfolio-output"), std::string::npos) << recorded.synced[0];
  EXPECT_EQ(recorded.synced[1], out.path());
  EXPECT_NE(readBytes(out.file("OUT.TXT")), "old");
}

TEST(ReportDate, AcceptsOnlyMonthDayYear) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {{"03-07-1995", true},  {"12-31-2026", true},
               {"3-7-1995", false},   {"13-01-2000", false},
               {"01-32-2000", false}, {"01-01-20x0", false},
               {"02-31-2020", false}, {"04-31-2020", false},
               {"02-29-2021", false}, {"02-29-2020", true},
               {"02-29-2000", true},  {"02-29-1900", false},
               {"01/01/2000", false}, {"", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(parseReportDate(c.text).has_value(), c.ok) << c.text;
  }
  // Month and day differ, so a parser that swapped them would fail here although it accepted the
  // text.
  host::CalendarDate date = parseReportDate("03-07-1995").value();
  EXPECT_EQ(date.month, 3);
  EXPECT_EQ(date.day, 7);
  EXPECT_EQ(date.year, 1995);
}

}  // namespace
}  // namespace cli
