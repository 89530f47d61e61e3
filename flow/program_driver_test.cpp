#include "flow/program_driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/stat.h>
#include <filesystem>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "console/file_printer.h"
#include "console/keyboard.h"
#include "console/virtual_console.h"
#include "host/real_file_system.h"
#include "paf/database_writer.h"
#include "testing/family_builder.h"
#include "testing/key_script.h"
#include "testing/memory_printer.h"
#include "testing/temp_dir.h"
#include "text/text.h"

namespace flow {
namespace {

using console::kKeyDown;
using console::kKeyEnter;
using console::kKeyEscape;
using console::kKeyF1;
using console::VirtualConsole;
using testing_support::KeyPiece;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

// Cuts a longer text as well as filling a shorter one, so the result is exactly one row. Comparing
// a whole row with it also proves that nothing of an earlier message is left to the right.
std::string padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

// The screen as it stood each time a key was waited for: what the user saw
// before pressing it. Keys are pressed only when asked for: a poll (the
// report's check for a key that stops it) finds none.
class WatchedConsole : public VirtualConsole {
 public:
  // Marks the time the base class spends reading a line. Without the mark, `readKeyText` would
  // take a read without waiting made during line input for a poll and answer it with nothing,
  // although the script holds the typed text.
  std::string readLine() override {
    inLine_ = true;
    std::string line = VirtualConsole::readLine();
    inLine_ = false;
    return line;
  }
  // One copy of the screen. `readKeyText` fills it by position, so the order text, cells, row,
  // column has to stay as it is.
  struct Snapshot {
    std::string text;  // 25 rows of 80 characters, each followed by "\n"
    std::vector<console::Cell> cells;
    int row, column;
    // Rows count from 1, and a row takes 81 bytes because of its "\n": row 3 starts at 2 * 81 =
    // 162.
    std::string rowText(int r) const { return text.substr(static_cast<size_t>((r - 1) * 81), 80); }
    // Rows `r` to 25 run together: a message wrapped over them.
    std::string rowsFrom(int r) const {
      // `rowText` leaves the "\n" out, so a long path that breaks at column 80 can still be found
      // as one piece.
      std::string rows;
      for (; r <= console::kRows; ++r) rows += rowText(r);
      return rows;
    }
    // Row and column count from 1. The cells have no line ends among them, so the step here is 80
    // and not 81: cell (18, 15) is at 17 * 80 + 14 = 1374.
    console::Cell cell(int r, int c) const {
      return cells[static_cast<size_t>((r - 1) * 80 + c - 1)];
    }
  };
  // Treats three kinds of read differently: a waiting read is recorded and takes a key from the
  // script, a poll outside line input gets an empty answer, and a read during `readLine` goes to
  // the script whether it waits or not.
  std::string readKeyText(bool wait) override {
    // The copy is made before the key is taken, and also when the script has run out. The number
    // of snapshots is therefore the number of waits, which several tests compare with the keys
    // they sent.
    if (wait) {
      Snapshot shot{screenText(), {}, cursorRow(), cursorColumn()};
      // Row by row, left to right: `Snapshot::cell` computes its index from this order.
      for (int r = 1; r <= console::kRows; ++r) {
        for (int c = 1; c <= console::kColumns; ++c) shot.cells.push_back(cell(r, c));
      }
      snapshots.push_back(std::move(shot));
    }
    // If a poll took a key from the script, a report would swallow the answer meant for the prompt
    // that follows it.
    if (!wait && !inLine_) return "";
    if (wait && pendingKeys() == 0) {
      // The script ran out: "n" and "0" in turn lead out of every question
      // and menu, so a wrong script fails instead of looping.
      ADD_FAILURE() << "waited for a key with none left";
      // The count goes up before it is tested, so the first overrun answers "n", the second "0",
      // the third "n" again.
      return (++overruns % 2) ? "n" : "0";
    }
    return VirtualConsole::readKeyText(wait);
  }
  // Waits that found the script empty. Its parity picks the next substitute key.
  int overruns = 0;
  // In the order of the waits, the oldest first. `firstShowing` and `firstShowingFrom` return
  // pointers into this vector, and another waiting read may move its elements, so use them only
  // once the run is over.
  std::vector<Snapshot> snapshots;

  // Whether any screen the user waited at showed `text` in row `row`.
  bool showed(int row, const std::string& text) const {
    // The text has to lie within the one row. For a message that may wrap, `firstShowingFrom` is
    // the one to use.
    return std::any_of(snapshots.begin(), snapshots.end(), [&](const Snapshot& s) {
      return s.rowText(row).find(text) != std::string::npos;
    });
  }
  // The earliest screen on which rows `row` to 25, joined without line ends, contain the text, or
  // null when there is none. A test has to check for null before it looks at the rows.
  const Snapshot* firstShowingFrom(int row, const std::string& text) const {
    for (const Snapshot& s : snapshots) {
      if (s.rowsFrom(row).find(text) != std::string::npos) return &s;
    }
    return nullptr;
  }
  // As `firstShowingFrom`, but for text that fits in one row. Some tests use the null result
  // itself, as proof that a message did not appear.
  const Snapshot* firstShowing(int row, const std::string& text) const {
    for (const Snapshot& s : snapshots) {
      if (s.rowText(row).find(text) != std::string::npos) return &s;
    }
    return nullptr;
  }

 private:
  // True while `readLine` runs, and read by `readKeyText` to tell line input from a poll.
  bool inLine_ = false;
};

// Three people: John and Mary Smith and their son Tom.
paf::NewDatabase smallFamily() {
  // The RINs follow the order in which the people are added: John is 1, Mary 2 and Tom 3. The key
  // scripts and the "between 1 and 3" messages depend on this order and on there being three.
  testing_support::FamilyBuilder f;
  int john = f.man("John", "1850", "1920");
  int mary = f.woman("Mary", "1855");
  int tom = f.man("Tom", "1880");
  f.marry(john, mary, {tom});
  return f.data();
}

// The driver's printer, passing its bytes to one the test keeps.
class PrinterInto : public console::Printer {
 public:
  // The driver owns this object and may destroy it before the test looks at the output. The bytes
  // stay in `target`, which is held by reference and so has to outlive the run.
  explicit PrinterInto(testing_support::MemoryPrinter& target) : target_(target) {}
  host::Status send(std::string_view bytes) override { return target_.send(bytes); }
  host::Status flush() override { return target_.flush(); }
  std::string destinationName() const override { return target_.destinationName(); }

 private:
  testing_support::MemoryPrinter& target_;
};

struct Program {
  explicit Program(const paf::NewDatabase& family = smallFamily()) {
    EXPECT_TRUE(paf::writeDatabase(files, dir.path(), family).status.ok);
  }
  ProgramEnd run(std::initializer_list<KeyPiece> keys, const std::string& commandLine) {
    testing_support::pushKeys(screen, keys);
    ProgramEnvironment env{screen,
                           files,
                           [this](const std::string&) {
                             ++printersMade;
                             return console::PrinterResult{host::Status::success(),
                                                           std::make_unique<PrinterInto>(printer)};
                           },
                           [] {
                             return host::CalendarDate{3, 7, 1995};
                           },
                           nullptr,
                           reportOptions,
                           privacy};
    ProgramEnd end = runProgram(env, commandLine);
    EXPECT_EQ(screen.pendingKeys(), 0u) << "keys left over";
    EXPECT_EQ(screen.unexpectedWaits(), 0) << "line input with no key left";
    return end;
  }
  bool transcriptHas(const std::string& line) const {
    std::vector<std::string> lines = screen.transcript();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  TempDir dir;
  host::RealFileSystem files;
  WatchedConsole screen;
  testing_support::MemoryPrinter printer;
  int printersMade = 0;
  report::ReportOptions reportOptions{};
  paf::Privacy privacy{};
};

// The titles tell which menu a snapshot shows. This one and the database title stand in row 11,
// the Identify title in row 10.
constexpr const char* kOutputMenuTitle = "What is the location of the output?";
constexpr const char* kIdentifyTitle = "Identify Starting Individual";
constexpr const char* kDatabaseTitle = "Where is the PAF database located?";

TEST(TitleScreen, ShadeNamesAndNotices) {
  VirtualConsole screen;
  showTitleScreen(screen);
  // One byte per screen column, so 80 of these bytes fill a row from edge to edge.
  std::string shade(80, '\xB2');
  EXPECT_EQ(screen.rowText(1), shade);
  EXPECT_EQ(screen.rowText(24), shade);
  EXPECT_EQ(screen.rowText(25), padded(""));
  // `substr` counts from 0 and the screen from 1, so offset 32 is column 33. The blanks around the
  // text are part of what is checked: they keep the shade blocks off the letters.
  EXPECT_EQ(screen.rowText(6).substr(32, 14), " * Kinfolio * ");
  EXPECT_EQ(screen.rowText(7).substr(30, 17), " *     for     * ");
  EXPECT_EQ(screen.rowText(8).substr(24, 30), " Personal Ancestral File (tm) ");
  EXPECT_EQ(screen.rowText(9).substr(30, 17), " * Version 1.3 * ");
  EXPECT_EQ(screen.rowText(20).substr(11, 57),
            "Personal Ancestral File and PAF are registered trademarks");
  EXPECT_EQ(screen.rowText(21).substr(20, 38), "of the Corporation of the President of");
  EXPECT_EQ(screen.rowText(22).substr(15, 47), "The Church of Jesus Christ of Latter-Day Saints");
  EXPECT_EQ(screen.cell(1, 1).foreground, 7);
  EXPECT_EQ(screen.cell(6, 36).foreground, 14);
  EXPECT_EQ(screen.cell(6, 36).background, 0);
  // The colours in force afterwards have to be back to 7 on 0, or what is written next would come
  // out in the yellow of the notices.
  EXPECT_EQ(screen.colours().foreground, 7);
  EXPECT_EQ(screen.colours().background, 0);
}

TEST(MenuHelpLine, IsTheKeysPicture) {
  EXPECT_EQ(menuHelpLine(), " <Character> \x18 \x19 or \x11\xC4\xD9");
  // 13 for " <Character> ", 3 for the two arrows and the blank between them, 4 for " or " and 3
  // for the Enter key: 23 columns.
  EXPECT_EQ(menuHelpLine().size(), 23u);
}

// The directory is given with two leading blanks and without its last character, the separator,
// and has to open all the same. The single snapshot shows that the database menu was skipped and
// the output menu was the first screen to wait for a key.
TEST(ProgramDriver, CommandLineDirectoryInLowerCaseWithoutSeparatorOpensAtOnce) {
  Program p;
  std::string typed = "  " + p.dir.path().substr(0, p.dir.path().size() - 1);  // no "/"
  ProgramEnd end = p.run({"0"}, typed);
  EXPECT_EQ(end.status, 0);
  ASSERT_EQ(p.screen.snapshots.size(), 1u);
  EXPECT_NE(p.screen.snapshots[0].rowText(11).find(kOutputMenuTitle), std::string::npos);
  // Leaving the program clears the screen, row 25 included.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(p.screen.rowText(row), padded("")) << row;
}

// The command line's DB as the user spelled it: a .ged file is opened (the
// output menu comes), a directory's paths in messages are host paths.
TEST(ProgramDriver, CommandLineDatabaseAsSpelled) {
  host::RealFileSystem files;
  {
    WatchedConsole screen;
    testing_support::pushKeys(screen, {"0"});
    // No printer maker is given, since this script does not choose the printer. Calling an empty
    // `std::function` throws, so a test that sends "2" at the output menu has to supply one. The
    // members left out keep their defaults.
    ProgramEnvironment env{screen, files, nullptr, [] { return host::CalendarDate{}; }};
    EXPECT_EQ(runProgram(env, KINFOLIO_SAMPLE_GEDCOM).status, 0);
    ASSERT_FALSE(screen.snapshots.empty());
    EXPECT_NE(screen.snapshots.back().text.find("What is the location of the output?"),
              std::string::npos)
        << screen.snapshots.back().text;
  }
  TempDir dir;
  std::filesystem::create_directory(dir.file("MixedCase"));
  for (const char* name : {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"}) {
    std::filesystem::copy_file(std::string(KINFOLIO_SAMPLE) + name,
                               dir.file(std::string("MixedCase/") + name));
  }
  // A named pipe gives the directory a KINDRA.CFG that exists but is no regular file. The first
  // screen then has to be a message about it, which brings the full path into view for the check
  // of its spelling.
  ASSERT_EQ(mkfifo(dir.file("MixedCase/KINDRA.CFG").c_str(), 0600), 0);
  WatchedConsole screen;
  // "x" dismisses the message about the configuration, and "0" leaves the output menu.
  testing_support::pushKeys(screen, {"x", "0"});
  ProgramEnvironment env{screen, files, nullptr, [] { return host::CalendarDate{}; }};
  EXPECT_EQ(runProgram(env, dir.file("MixedCase")).status, 0);
  ASSERT_FALSE(screen.snapshots.empty());
  // The message runs on over the row's end.
  std::string rows = screen.snapshots[0].text;
  // The snapshot's line ends would split a path that wraps at column 80, so they are removed
  // before the search.
  rows.erase(std::remove(rows.begin(), rows.end(), '\n'), rows.end());
  EXPECT_NE(rows.find(dir.file("MixedCase/KINDRA.CFG")), std::string::npos) << rows;
}

TEST(ProgramDriver, DatabaseChecksAndTheirMessages) {
  struct Case {
    const char* name;
    std::string commandLine;
    std::vector<std::string> files;  // written into the directory first
    const char* message;
  } cases[] = {
      {"missing directory",
       "/NO/SUCH/DIRECTORY",
       {},
       "The directory you have selected does not exist."},
      {"no NAME2.DAT", "", {}, "The directory you have selected does not contain a PAF database."},
  };
  for (const Case& c : cases) {
    TempDir empty;
    host::RealFileSystem files;
    WatchedConsole screen;
    // An empty command line in the table stands for the fresh temporary directory, whose name is
    // not known until the loop runs. It exists but holds no database, so it leads to the second
    // message.
    std::string commandLine = c.commandLine.empty() ? empty.path() : c.commandLine;
    // "x" answers "Hit any key to try again." and "0" leaves the database menu that follows, which
    // makes the two snapshots expected below.
    testing_support::pushKeys(screen, {"x", "0"});
    ProgramEnvironment env{screen, files, nullptr, [] { return host::CalendarDate{}; }};
    EXPECT_EQ(runProgram(env, commandLine).status, 0) << c.name;
    ASSERT_EQ(screen.snapshots.size(), 2u) << c.name;
    // Whole rows are compared, so the message has to stand alone at the top of a cleared screen,
    // with an empty row under it.
    EXPECT_EQ(screen.snapshots[0].rowText(1), padded(c.message)) << c.name;
    EXPECT_EQ(screen.snapshots[0].rowText(2), padded("")) << c.name;
    EXPECT_EQ(screen.snapshots[0].rowText(3), padded("Hit any key to try again.")) << c.name;
    EXPECT_NE(screen.snapshots[1].rowText(11).find(kDatabaseTitle), std::string::npos) << c.name;
  }
}

TEST(ProgramDriver, DatabaseMenuOtherAndEsc) {
  Program p;
  // Esc leaves the database menu where it is; "4.  Other" asks for the path.
  EXPECT_EQ(p.run({kKeyEscape, "4", p.dir.path().c_str(), kKeyEnter, "0"}, "").status, 0);
  // Three waits: the menu before Esc, the same menu after it, and the output menu. Typing the path
  // adds no snapshot because it is line input.
  ASSERT_EQ(p.screen.snapshots.size(), 3u);
  // Database menu at row 11, column 20, 35-character items.
  const WatchedConsole::Snapshot& menu = p.screen.snapshots[0];
  // The box is 39 columns wide: 35 for the item, a blank on either side and the two borders.
  // Offset 19 is column 20.
  EXPECT_EQ(menu.rowText(11).substr(19, 39), "\xC9 Where is the PAF database located? \xCD\xBB");
  EXPECT_EQ(menu.rowText(12).substr(19, 39), "\xBA 1.  A:                              \xBA");
  EXPECT_EQ(menu.rowText(14).substr(19, 39), "\xBA 3.  C:\\PAF\\DATA                     \xBA");
  // Just the start of the bottom edge is compared, because the help line is set into the same edge
  // further right.
  EXPECT_EQ(menu.rowText(17).substr(19, 39).substr(0, 8), "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD");
  EXPECT_NE(menu.rowText(17).find(" <Character> \x18 \x19 or \x11\xC4\xD9"), std::string::npos);
  EXPECT_NE(p.screen.snapshots[1].rowText(11).find(kDatabaseTitle), std::string::npos);
  EXPECT_TRUE(p.transcriptHas(std::string(24, ' ') + "Location of PAF database: " + p.dir.path()));
  EXPECT_NE(p.screen.snapshots[2].rowText(11).find(kOutputMenuTitle), std::string::npos);
}

TEST(ProgramDriver, EscGoesBackOneMenu) {
  Program p;
  // Identify menu -> output menu -> database menu, where Esc does nothing.
  EXPECT_EQ(p.run({"1", kKeyEscape, kKeyEscape, kKeyEscape, "0"}, p.dir.path()).status, 0);
  const char* titles[] = {kOutputMenuTitle, kIdentifyTitle, kOutputMenuTitle, kDatabaseTitle,
                          kDatabaseTitle};
  ASSERT_EQ(p.screen.snapshots.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    // The Identify menu has its title in row 10 and the others in row 11, so both rows are
    // searched together.
    std::string shown = p.screen.snapshots[i].rowText(10) + p.screen.snapshots[i].rowText(11);
    EXPECT_NE(shown.find(titles[i]), std::string::npos) << i;
  }
}

// The family has three people, so 0 and 4 lie just outside the range and 1 and 3 are its ends. At
// the confirmation "n" leads back to the Identify menu without a report, "y" or "Y" runs it, and
// keys such as "q" and F1 leave the question standing. Text that is no number is asked for again
// by the line input itself, while an empty entry counts as 0 and gets the range message.
TEST(ProgramDriver, KnowRinRangeAndConfirmation) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;  // after "1" (Screen) and "1" (Know RIN)
    bool outOfRange;
    bool reported;
  } cases[] = {
      {"RIN 0", testing_support::keyCodes({"0", kKeyEnter, "x"}), true, false},
      {"RIN N + 1", testing_support::keyCodes({"4", kKeyEnter, "x"}), true, false},
      {"empty entry is 0", testing_support::keyCodes({kKeyEnter, "x"}), true, false},
      {"RIN 1, N", testing_support::keyCodes({"1", kKeyEnter, "n"}), false, false},
      {"RIN N, other keys, y", testing_support::keyCodes({"3", kKeyEnter, "q", kKeyF1, "y", "x"}),
       false, true},
      {"not a number, then 2",
       testing_support::keyCodes({"ab", kKeyEnter, "2", kKeyEnter, "Y", "x"}), false, true},
  };
  for (const Case& c : cases) {
    Program p;
    // The case's keys are a vector, which `run` cannot take, so they are pushed here between the
    // common beginning and the "0" passed to `run`.
    testing_support::pushKeys(p.screen, {"1", "1"});
    testing_support::pushKeys(p.screen, c.keys);
    EXPECT_EQ(p.run({"0"}, p.dir.path()).status, 0) << c.name;
    const WatchedConsole::Snapshot* range =
        p.screen.firstShowing(18, "RINs must be between 1 and 3 .  Hit <Enter>");
    // Null means the message was on no waiting screen, so this checks both that it appears when it
    // should and that it stays away otherwise.
    EXPECT_EQ(range != nullptr, c.outOfRange) << c.name;
    if (range) {
      EXPECT_EQ(range->rowText(18).substr(14, 43), "RINs must be between 1 and 3 .  Hit <Enter>");
      EXPECT_EQ(range->cell(18, 15).foreground, 14);
      EXPECT_EQ(range->cell(18, 15).background, 4);
      EXPECT_EQ(range->rowText(17).substr(32, 11), "Which RIN? ");
    }
    const WatchedConsole::Snapshot* confirm = p.screen.firstShowing(23, "Is this the individual?");
    // The search form comes up exactly for the entries within range, whether or not the user then
    // accepts the person.
    EXPECT_EQ(confirm != nullptr, !c.outOfRange) << c.name;
    if (confirm) {
      EXPECT_EQ(confirm->rowText(1).substr(30, 17), "Individual Search");
      EXPECT_EQ(confirm->rowText(3).substr(0, 15), "Surname: Smith ");
      EXPECT_EQ(confirm->cell(23, 1).foreground, 14);
      EXPECT_EQ(confirm->cell(23, 1).background, 4);
    }
    EXPECT_EQ(p.screen.showed(24, "Hit <Enter>"), c.reported) << c.name;
    if (c.reported) {
      const WatchedConsole::Snapshot* after = p.screen.firstShowing(24, "Hit <Enter>");
      EXPECT_EQ(after->rowText(24).substr(34, 11), "Hit <Enter>");
      EXPECT_EQ(after->cell(24, 35).background, 4);
    }
    // `find` returns 0 when the name begins with "not a number", so that one case has to show
    // "Redo from start" and the others must not.
    EXPECT_EQ(p.transcriptHas("Redo from start"), std::string(c.name).find("not a number") == 0)
        << c.name;
  }
}

TEST(ProgramDriver, ReportOfAConfirmedRinThenBackToTheIdentifyMenu) {
  Program p;
  // "1" picks the screen, "1" Know RIN, "3" and Enter are Tom, "y" confirms him, Enter closes the
  // finished report and "0" ends the program from the Identify menu.
  EXPECT_EQ(p.run({"1", "1", "3", kKeyEnter, "y", kKeyEnter, "0"}, p.dir.path()).status, 0);
  EXPECT_TRUE(p.transcriptHas(text::centred("Relatives of Tom SMITH  03-07-1995")));
  EXPECT_TRUE(p.transcriptHas("                                  Index of Names"));
  EXPECT_TRUE(p.transcriptHas("SMITH, John - f"));
  const WatchedConsole::Snapshot& last = p.screen.snapshots.back();
  EXPECT_NE(last.rowText(10).find(kIdentifyTitle), std::string::npos);
}

// Enter alone at the name prompt takes PRINT.DAT in the database directory. An existing file is
// replaced only after a "y" or "Y"; "n" or an arrow key leaves it as it was, and with no earlier
// output file to fall back on the program says so and shows the output menu again.
TEST(ProgramDriver, OutputFileChoices) {
  struct Case {
    const char* name;
    bool printDatExists;
    std::vector<std::uint16_t> keys;  // from the output menu on
    bool reported;                    // a report went to PRINT.DAT
    const char* message;              // shown on some screen, or ""
  } cases[] = {
      {"new default file", false,
       testing_support::keyCodes({"3", kKeyEnter, "1", "1", kKeyEnter, "y", kKeyEnter, "0"}), true,
       ""},
      {"overwrite yes", true,
       testing_support::keyCodes({"3", kKeyEnter, "Y", "1", "1", kKeyEnter, "y", kKeyEnter, "0"}),
       true, "PRINT.DAT already exists.  Overwrite it?"},
      {"overwrite declined, no earlier file", true,
       testing_support::keyCodes({"3", kKeyEnter, "n", "x", "0"}), false,
       "No output file chosen.  Hit any key to continue."},
      {"overwrite answered by an arrow", true,
       testing_support::keyCodes({"3", kKeyEnter, kKeyDown, "x", "0"}), false,
       "No output file chosen."},
  };
  for (const Case& c : cases) {
    Program p;
    std::string printDat = p.dir.file("PRINT.DAT");
    if (c.printDatExists) writeBytes(printDat, "old\r\n");
    testing_support::pushKeys(p.screen, c.keys);
    // No keys are added here, because the scripts in the table already end with their own "0".
    EXPECT_EQ(p.run({}, p.dir.path()).status, 0) << c.name;
    // A missing file counts as empty, so the same search works for cases in which nothing was
    // written.
    std::string bytes = p.files.fileExists(printDat) ? readBytes(printDat) : "";
    EXPECT_EQ(bytes.find("Relatives of John SMITH") != std::string::npos, c.reported) << c.name;
    if (c.reported) {
      // The old text must be gone: overwriting replaces the file and does not append to it.
      EXPECT_EQ(bytes.find("old"), std::string::npos) << c.name;
    } else if (c.printDatExists) {
      EXPECT_EQ(bytes, "old\r\n") << c.name;
    }
    if (*c.message) {
      // The overwrite question stands in row 18 and the notice that no file was chosen in row 23.
      bool shown = p.screen.showed(18, c.message) || p.screen.showed(23, c.message);
      EXPECT_TRUE(shown) << c.name;
    }
    if (std::string(c.name) == "overwrite yes") {
      // The question names the whole path (the directory as the command
      // line gave it).
      EXPECT_TRUE(p.screen.showed(18, printDat + " already exists.")) << c.name;
    }
  }
}

// Every file the program reads is refused as the output file, however it is
// named, with a message on row 23 and before anything is deleted; the
// output menu comes back. A "y" is typed after the name, as a user would
// answer an overwrite question, and must find no question to answer.
TEST(ProgramDriver, OutputFileThatTheProgramReadsIsRefused) {
  struct Case {
    const char* name;
    // A function and not a string, because the directory's name is not known until the case runs.
    // The link cases also create their link when it is called.
    std::function<std::string(const TempDir&)> typed;  // "" for the default name
  } cases[] = {
      {"another spelling", [](const TempDir& d) { return d.path() + "indiv2.dat"; }},
      {"the configuration", [](const TempDir& d) { return d.file("KINDRA.CFG"); }},
      {"the default RIN list", [](const TempDir& d) { return d.file("INPUT.RIN"); }},
      {"a symbolic link to the names",
       [](const TempDir& d) {
         EXPECT_EQ(::symlink(d.file("NAME2.DAT").c_str(), d.file("names.lnk").c_str()), 0);
         return d.file("names.lnk");
       }},
      {"a hard link to the marriages",
       [](const TempDir& d) {
         EXPECT_EQ(::link(d.file("MARR2.DAT").c_str(), d.file("marr.lnk").c_str()), 0);
         return d.file("marr.lnk");
       }},
      {"a link planted at the default name",
       [](const TempDir& d) {
         // The target does not exist, so a check of the target alone would find nothing in the
         // way. The link itself has to be noticed, or the report would create elsewhere.txt
         // through it.
         EXPECT_EQ(::symlink(d.file("elsewhere.txt").c_str(), d.file("PRINT.DAT").c_str()), 0);
         return std::string();
       }},
  };
  for (const Case& c : cases) {
    Program p;
    // The configuration and the list exist before the run, so the comparison of the directory
    // afterwards would show either one being emptied or removed.
    writeBytes(p.dir.file("KINDRA.CFG"), "N\r\n 1 \r\n");
    writeBytes(p.dir.file("INPUT.RIN"), "1\r\n");
    std::string typed = c.typed(p.dir);
    // Taken after `typed` has been called, so that a link created by the case belongs to the
    // expected contents.
    std::map<std::string, std::string> before = testing_support::directorySnapshot(p.dir.path());
    testing_support::pushKeys(p.screen, {"3"});
    if (!typed.empty()) testing_support::pushKeys(p.screen, {typed.c_str()});
    // The "y" ends up dismissing the refusal, which waits for any key, and "0" then leaves the
    // output menu.
    EXPECT_EQ(p.run({kKeyEnter, "y", "0"}, p.dir.path()).status, 0) << c.name;
    EXPECT_EQ(testing_support::directorySnapshot(p.dir.path()), before) << c.name;
    const WatchedConsole::Snapshot* refused = p.screen.firstShowingFrom(23, "Hit any key to");
    ASSERT_NE(refused, nullptr) << c.name;
    // The message contains a full path and may run past row 23, so the rows to the bottom are
    // joined before the search.
    std::string message = refused->rowsFrom(23);
    EXPECT_TRUE(message.find("which the program reads") != std::string::npos ||
                message.find("it is a symbolic link") != std::string::npos)
        << c.name << ": " << message;
    EXPECT_EQ(refused->cell(23, 1).background, 4) << c.name;
    EXPECT_FALSE(p.screen.showed(18, "Overwrite it?")) << c.name;
    const WatchedConsole::Snapshot& last = p.screen.snapshots.back();
    EXPECT_NE(last.rowText(11).find(kOutputMenuTitle), std::string::npos) << c.name;
  }
}

// A name where the program would find one of its files once it is there
// (the configuration and the default RIN list, not there yet, in any letter
// case), and a directory, are refused as the output file on row 23; the
// output menu comes back and nothing is created.
TEST(ProgramDriver, OutputFileThatWouldBeReadOrIsADirectoryIsRefused) {
  struct Case {
    const char* name;
    std::function<std::string(const TempDir&)> typed;
    const char* message;
  } cases[] = {
      {"the configuration, not there yet", [](const TempDir& d) { return d.file("kindra.cfg"); },
       "KINDRA.CFG, which the program reads"},
      {"the configuration by another path",
       [](const TempDir& d) { return d.path() + "./Kindra.Cfg"; },
       "KINDRA.CFG, which the program reads"},
      {"the default RIN list, not there yet", [](const TempDir& d) { return d.file("input.rin"); },
       "INPUT.RIN, which the program reads"},
      {"a directory",
       [](const TempDir& d) {
         EXPECT_EQ(::mkdir(d.file("reports").c_str(), 0777), 0);
         return d.file("reports");
       },
       "is a directory, not a file."},
      {"a directory that is not there", [](const TempDir& d) { return d.file("none/out.txt"); },
       "none/out.txt: no such directory.  Hit any key"},
      {"a drive that is not mapped", [](const TempDir&) { return std::string("B:\\OUT.TXT"); },
       "B:\\OUT.TXT: no such drive.  Hit any key"},
  };
  for (const Case& c : cases) {
    Program p;
    std::string typed = c.typed(p.dir);
    std::map<std::string, std::string> before = testing_support::directorySnapshot(p.dir.path());
    testing_support::pushKeys(p.screen, {"3", typed.c_str()});
    EXPECT_EQ(p.run({kKeyEnter, "y", "0"}, p.dir.path()).status, 0) << c.name;
    EXPECT_EQ(testing_support::directorySnapshot(p.dir.path()), before) << c.name;
    const WatchedConsole::Snapshot* refused = p.screen.firstShowingFrom(23, c.message);
    ASSERT_NE(refused, nullptr) << c.name << ": " << p.screen.snapshots.back().text;
    EXPECT_EQ(refused->cell(23, 1).background, 4) << c.name;
    EXPECT_NE(p.screen.snapshots.back().rowText(11).find(kOutputMenuTitle), std::string::npos)
        << c.name;
  }
}

// A printer that writes into a database file (--printer naming one) is
// refused before a report runs; the output menu comes back.
TEST(ProgramDriver, PrinterThatWritesIntoADatabaseFileIsRefused) {
  // A database file under another spelling, and the configuration that is
  // not there yet but would be loaded by every later run once written.
  for (const char* name : {"indiv2.dat", "kindra.cfg"}) {
    TempDir dir;
    host::RealFileSystem files;
    ASSERT_TRUE(paf::writeDatabase(files, dir.path(), smallFamily()).status.ok);
    std::map<std::string, std::string> before = testing_support::directorySnapshot(dir.path());
    WatchedConsole screen;
    testing_support::pushKeys(screen, {"2", "0", "x", "0"});
    ProgramEnvironment env{screen, files,
                           [&](const std::string&) {
                             return console::PrinterResult{
                                 host::Status::success(),
                                 std::make_unique<console::FilePrinter>(files, dir.file(name))};
                           },
                           [] {
                             return host::CalendarDate{3, 7, 1995};
                           }};
    EXPECT_EQ(runProgram(env, dir.path()).status, 0) << name;
    EXPECT_EQ(screen.pendingKeys(), 0u) << name;
    EXPECT_EQ(testing_support::directorySnapshot(dir.path()), before) << name;
    EXPECT_NE(screen.firstShowingFrom(23, "which the program reads"), nullptr) << name;
    EXPECT_NE(screen.snapshots.back().rowText(11).find(kOutputMenuTitle), std::string::npos)
        << name;
  }
}

// A RIN list that is where the reports go is not read: the reports would
// read what they write.
TEST(ProgramDriver, RinListThatIsTheOutputFileIsRefused) {
  Program p;
  std::string list = p.dir.file("LIST.RIN");
  writeBytes(list, "1\r\n");
  EXPECT_EQ(
      p.run({"3", list.c_str(), kKeyEnter, "y", "3", "LIST.RIN", kKeyEnter, "x", "0"}, p.dir.path())
          .status,
      0);
  // The "y" at the overwrite question emptied it. The refusal comes afterwards, when the same file
  // is offered as the RIN list.
  EXPECT_EQ(readBytes(list), "");  // replaced as asked, and never reported into
  EXPECT_NE(p.screen.firstShowingFrom(23, "where the reports are written"), nullptr);
  EXPECT_FALSE(p.transcriptHas(text::centred("Relatives of John SMITH  03-07-1995")));
}

// Names typed at the prompts are used as typed, on a file system that tells
// cases apart: no upper-casing sends the report to another file.
TEST(ProgramDriver, TypedNamesAreUsedAsTyped) {
  Program p;
  ASSERT_EQ(::mkdir(p.dir.file("sub").c_str(), 0777), 0);
  ASSERT_EQ(::mkdir(p.dir.file("SUB").c_str(), 0777), 0);
  writeBytes(p.dir.file("SUB/OUT.TXT"), "other\r\n");
  writeBytes(p.dir.file("MINE.TXT"), "keep\r\n");
  writeBytes(p.dir.file("mine.txt"), "old\r\n");
  writeBytes(p.dir.file("sub/list.rin"), "2\r\n");
  writeBytes(p.dir.file("SUB/LIST.RIN"), "3\r\n");
  std::string out = p.dir.file("sub/out.txt");
  std::string mine = p.dir.file("mine.txt");
  // First sub/out.txt receives the report for the list in sub/list.rin, RIN 2. Then "4" goes from
  // the Identify menu back to the output menu, where mine.txt is chosen and overwritten for a
  // report on RIN 1.
  EXPECT_EQ(p.run({"3", out.c_str(), kKeyEnter, "3", "sub/list.rin", kKeyEnter, kKeyEnter, "4", "3",
                   mine.c_str(), kKeyEnter, "y", "1", "1", kKeyEnter, "y", kKeyEnter, "0"},
                  p.dir.path())
                .status,
            0);
  EXPECT_NE(readBytes(out).find("Relatives of Mary SMITH"), std::string::npos);
  EXPECT_EQ(readBytes(p.dir.file("SUB/OUT.TXT")), "other\r\n");
  EXPECT_NE(readBytes(mine).find("Relatives of John SMITH"), std::string::npos);
  EXPECT_EQ(readBytes(p.dir.file("MINE.TXT")), "keep\r\n");
}

// Runs the rest of a test in another current directory, and returns to the
// old one at its end.
class InDirectory {
 public:
  // The current directory belongs to the whole process, so relative names used anywhere change
  // with it. Declare this object after the temporary directory it enters: it is then destroyed
  // first and the process has left before the directory goes.
  explicit InDirectory(const std::string& path) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~InDirectory() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

// A .ged file is imported into a private directory that goes with the
// program: the default output file and RIN list are the current
// directory's, and the .ged file itself is refused as the output file.
TEST(ProgramDriver, AGedcomDatabaseKeepsTheUsersFilesOutOfItsPrivateDirectory) {
  TempDir home;
  // A single person, who gets RIN 1. The name differs from the Smiths that `Program` writes into
  // its own directory, so the heading shows which database was opened.
  const std::string gedcom = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Roe/\n0 TRLR\n";
  std::string path = home.file("family.ged");
  writeBytes(path, gedcom);
  InDirectory here(home.path());
  {
    writeBytes(home.file("INPUT.RIN"), "1\r\n");
    Program p;
    // Both names are left empty, so PRINT.DAT and INPUT.RIN have to be taken from `home`, the
    // current directory here. The third Enter closes the report.
    EXPECT_EQ(p.run({"3", kKeyEnter, "3", kKeyEnter, kKeyEnter, "0"}, path).status, 0);
    EXPECT_FALSE(p.screen.showed(23, "cannot")) << p.screen.snapshots.back().text;
    EXPECT_NE(readBytes(home.file("PRINT.DAT")).find("Relatives of Ann ROE"), std::string::npos);
  }
  {
    Program p;
    EXPECT_EQ(p.run({"3", path.c_str(), kKeyEnter, "x", "0"}, path).status, 0);
    EXPECT_NE(p.screen.firstShowingFrom(23, "family.ged, which the program reads"), nullptr);
    EXPECT_EQ(readBytes(path), gedcom);
  }
  {
    // Its private directory cannot keep the printer settings.
    Program p;
    // "S" asks for the settings to be saved, "x" dismisses the notice, and the two "0" leave the
    // setup and then the program.
    EXPECT_EQ(p.run({"2", "S", "x", "0", "0"}, path).status, 0);
    EXPECT_NE(p.screen.firstShowingFrom(23, "Not saved: a database read from a .ged file"),
              nullptr);
    // The configuration must not turn up beside the .ged file either.
    EXPECT_FALSE(p.files.fileExists(home.file("KINDRA.CFG")));
  }
}

// What is typed at a path prompt is a host path: letters beyond ASCII,
// typed in the console's code page, name the UTF-8 files of the host.
TEST(ProgramDriver, TypedPathsAreHostPaths) {
  TempDir top;
  std::string dir = top.path() + "M\xC3\xBCller/";  // "Müller"
  host::RealFileSystem files;
  ASSERT_TRUE(files.createDirectory(dir).ok);
  ASSERT_TRUE(paf::writeDatabase(files, dir, smallFamily()).status.ok);
  writeBytes(dir +
                 "li\xC3\x9F"
                 "te.rin",
             "3\r\n");  // "lißte.rin"
  WatchedConsole screen;
  // In the console's code page the "ü" is the one byte 81, in the host's name the two bytes C3 BC.
  // Used without conversion, the typed path would name a directory that does not exist.
  std::string typedDir = top.path() + "M\x81ller";
  std::string typedOut = typedDir + "/r\x82sum\x82.txt";  // "résumé.txt"
  // The command line is empty, so the database menu comes first and "4" asks for the directory.
  // The list is typed as a bare name and found in that directory, which tests the conversion of a
  // relative name too.
  testing_support::pushKeys(screen, {"4", typedDir.c_str(), kKeyEnter, "3", typedOut.c_str(),
                                     kKeyEnter, "3", "li\xE1te.rin", kKeyEnter, kKeyEnter, "0"});
  ProgramEnvironment env{screen, files, nullptr, [] { return host::CalendarDate{3, 7, 1995}; }};
  EXPECT_EQ(runProgram(env, "").status, 0);
  EXPECT_EQ(screen.pendingKeys(), 0u);
  EXPECT_NE(readBytes(dir + "r\xC3\xA9sum\xC3\xA9.txt").find("Relatives of Tom SMITH"),
            std::string::npos);
}

// With an output file already chosen, declining to overwrite another goes straight on to the
// Identify menu, and the report is written to the earlier file. Compare `OutputFileChoices`, where
// there is no earlier file and the output menu returns.
TEST(ProgramDriver, DecliningKeepsTheEarlierOutputFile) {
  Program p;
  std::string earlier = p.dir.file("EARLIER.TXT");
  std::string other = p.dir.file("OTHER.TXT");
  writeBytes(other, "keep\r\n");
  EXPECT_EQ(p.run({"3", earlier.c_str(), kKeyEnter, "4", "3", other.c_str(), kKeyEnter, "n", "1",
                   "1", kKeyEnter, "y", kKeyEnter, "0"},
                  p.dir.path())
                .status,
            0);
  EXPECT_NE(readBytes(earlier).find("Relatives of John SMITH"), std::string::npos);
  EXPECT_EQ(readBytes(other), "keep\r\n");
}

// Entries may be separated by blanks, commas or line ends, and the reports run in the order of the
// list: "3 2" gives Tom before Mary. In LIST.TXT the entries 0, 4, abc and -2 are skipped and
// counted, 4 in all, while the trailing blanks are no entry. An empty list is no error: it runs no
// report but still ends with "Hit <Enter>".
TEST(ProgramDriver, RinListFile) {
  struct Case {
    const char* name;
    const char* fileName;  // written in the database directory; "" for none
    const char* bytes;
    std::vector<std::uint16_t> keys;  // at the file prompt
    std::vector<const char*> headings;
    const char* message;  // row 18 or 23
  } cases[] = {
      {"default name, two RINs on a line",
       "INPUT.RIN",
       "3 2\r\n",
       testing_support::keyCodes({kKeyEnter}),
       {"Tom", "Mary"},
       ""},
      {"entries that are not RINs are skipped",
       "LIST.TXT",
       "0,4\r\nabc\r\n1\r\n-2\r\n   ",
       testing_support::keyCodes({"LIST.TXT", kKeyEnter}),
       {"John"},
       "Skipped 4 entries of LIST.TXT: not RINs from 1 to 3"},
      {"one entry skipped",
       "ONE.RIN",
       "2,x\r\n",
       testing_support::keyCodes({"ONE.RIN", kKeyEnter}),
       {"Mary"},
       "Skipped 1 entry of ONE.RIN: not a RIN from 1 to 3"},
      {"missing file",
       "",
       "",
       testing_support::keyCodes({"NOPE.RIN", kKeyEnter, kKeyF1}),
       {},
       "NOPE.RIN doesn't exists.  Hit any key to continue."},
      {"empty file runs no report",
       "EMPTY.RIN",
       "",
       testing_support::keyCodes({"EMPTY.RIN", kKeyEnter}),
       {},
       ""},
  };
  for (const Case& c : cases) {
    Program p;
    if (*c.fileName) writeBytes(p.dir.file(c.fileName), c.bytes);
    testing_support::pushKeys(p.screen, {"1", "3"});
    testing_support::pushKeys(p.screen, c.keys);
    // An empty file name in the table means that no file is written. That case already has its own
    // key, F1, to dismiss the message, so it gets no Enter for the end of the reports.
    bool missing = *c.fileName == '\0';
    if (!missing) testing_support::pushKeys(p.screen, {kKeyEnter});  // "Hit <Enter>"
    EXPECT_EQ(p.run({"0"}, p.dir.path()).status, 0) << c.name;
    std::vector<std::string> lines = p.screen.transcript();
    std::vector<std::string> headings;
    for (const std::string& line : lines) {
      // "Relatives of " has 13 characters, so the first name starts at `at + 13` and runs to the
      // next blank: "Tom" out of "Relatives of Tom SMITH".
      std::size_t at = line.find("Relatives of ");
      if (at != std::string::npos)
        headings.push_back(line.substr(at + 13, line.find(' ', at + 13) - at - 13));
    }
    // Comparing the whole list checks the order and the number of the reports as well as the
    // people.
    EXPECT_EQ(headings, std::vector<std::string>(c.headings.begin(), c.headings.end())) << c.name;
    if (*c.message) {
      const WatchedConsole::Snapshot* shown =
          missing ? p.screen.firstShowing(18, c.message) : p.screen.firstShowing(23, c.message);
      ASSERT_NE(shown, nullptr) << c.name;
      // The message about a missing file starts at column 15 of row 18, the one about skipped
      // entries at column 1 of row 23.
      EXPECT_EQ(shown->rowText(missing ? 18 : 23).find(c.message), missing ? 14u : 0u) << c.name;
    }
    EXPECT_EQ(p.screen.showed(24, "Hit <Enter>"), !missing) << c.name;
  }
}

TEST(ProgramDriver, PrinterSetupThenReportToThePrinter) {
  Program p;
  EXPECT_EQ(
      p.run({"2", "4", "2", kKeyEnter, "0", "1", "1", kKeyEnter, "y", kKeyEnter, "0"}, p.dir.path())
          .status,
      0);
  EXPECT_EQ(p.printersMade, 1);
  // A top margin of 2: two empty lines, then the heading.
  EXPECT_EQ(
      p.printer.bytes().rfind("\r\n\r\n" + text::centred("Relatives of John SMITH  03-07-1995"), 0),
      0u)
      << p.printer.bytes().substr(0, 80);
  EXPECT_TRUE(p.screen.showed(3, "Output to the printer will be:"));
  // Where the output went, above "Hit <Enter>".
  const WatchedConsole::Snapshot* after = p.screen.firstShowing(24, "Hit <Enter>");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->rowText(23), padded("Printer output went to memory."));
}

// A printer report that could not be written says why and never that the
// output went to the printer.
TEST(ProgramDriver, FailedPrinterReportDoesNotSayWhereTheOutputWent) {
  Program p;
  p.printer.failWith("cannot write to printer memory: no space left");
  EXPECT_EQ(p.run({"2", "0", "1", "1", kKeyEnter, "y", kKeyEnter, "0"}, p.dir.path()).status, 0);
  const WatchedConsole::Snapshot* after = p.screen.firstShowing(24, "Hit <Enter>");
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after->text.find("The report stopped: cannot write to printer memory"),
            std::string::npos)
      << after->text;
  EXPECT_EQ(after->text.find("Printer output went to"), std::string::npos) << after->text;
}

// The notes after the reports (where the printer output went, what a RIN
// list held that was skipped) stand below the report's last line, also when
// the report filled the screen.
TEST(ProgramDriver, NotesAfterTheReportsHideNoReportLine) {
  testing_support::FamilyBuilder f;
  int father = f.man("Adam", "1800");
  int mother = f.woman("Eve", "1805");
  std::vector<int> children;
  for (int i = 0; i < 30; ++i) children.push_back(f.man("Son" + std::to_string(i), "1830"));
  f.marry(father, mother, children);
  Program p(f.data());
  writeBytes(p.dir.file("INPUT.RIN"), "1,x\r\n");
  EXPECT_EQ(p.run({"2", "0", "3", kKeyEnter, kKeyEnter, "0"}, p.dir.path()).status, 0);
  const WatchedConsole::Snapshot* after = p.screen.firstShowing(24, "Hit <Enter>");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->rowText(22).find("Skipped 1 entry of INPUT.RIN"), 0u) << after->text;
  EXPECT_EQ(after->rowText(23), padded("Printer output went to memory."));
  std::vector<std::string> lines = p.screen.transcript();
  auto lastIndexLine = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) {
    return line.find("SMITH, Son") != std::string::npos;
  });
  ASSERT_NE(lastIndexLine, lines.rend());
  EXPECT_EQ(after->rowText(21), padded(*lastIndexLine)) << after->text;
}

TEST(ProgramDriver, SearchWithMatchAndWithout) {
  {
    Program p;
    // Tab moves from the surname to the next field and F1 starts the search. The names are typed
    // in lower case and still find Tom Smith.
    EXPECT_EQ(p.run({"1", "2", "smith", console::kKeyTab, "tom", kKeyF1, "y", kKeyEnter, "0"},
                    p.dir.path())
                  .status,
              0);
    EXPECT_TRUE(p.transcriptHas(text::centred("Relatives of Tom SMITH  03-07-1995")));
  }
  // None found at all, and none found after the user passed over the
  // only match (when the search's last question stood on row 23).
  const std::vector<std::uint16_t> noMatch[] = {
      testing_support::keyCodes({"smith", console::kKeyTab, "tom", console::kKeyTab, "f", kKeyF1}),
      testing_support::keyCodes({"smith", console::kKeyTab, "tom", kKeyF1, "n", "y"}),
  };
  for (const std::vector<std::uint16_t>& keys : noMatch) {
    Program p;
    testing_support::pushKeys(p.screen, {"1", "2"});
    testing_support::pushKeys(p.screen, keys);
    EXPECT_EQ(p.run({"x", "0"}, p.dir.path()).status, 0);
    const WatchedConsole::Snapshot* none =
        p.screen.firstShowing(23, "No match found.  Hit <Enter>");
    // Comparing the full row makes a remnant of a longer, earlier question fail the test.
    ASSERT_NE(none, nullptr);
    // Nothing of the search's last question is left on the row.
    EXPECT_EQ(none->rowText(23), padded("No match found.  Hit <Enter>"));
    EXPECT_EQ(none->cell(23, 1).background, 4);
  }
}

// The program's --half and --spouses reach every report it runs: Tom's
// half-brother Bob (his father's son by Ann) and Tom's own wife Eve.
TEST(ProgramDriver, ReportOptionsReachTheReports) {
  // Tom is added third, so his RIN is 3 as in the small family, and the script can use the same
  // keys.
  testing_support::FamilyBuilder f;
  int john = f.man("John", "1850", "1920");
  int mary = f.woman("Mary", "1855");
  int tom = f.man("Tom", "1880");
  int ann = f.woman("Ann", "1860");
  int bob = f.man("Bob", "1890");
  int eve = f.woman("Eve", "1882");
  f.marry(john, mary, {tom});
  f.marry(john, ann, {bob});
  f.marry(tom, eve);
  // Both settings run on the same family. With the options off Bob and Eve must be absent, so a
  // report that listed them regardless would fail as well.
  for (bool on : {false, true}) {
    Program p(f.data());
    p.reportOptions.half = on;
    p.reportOptions.spouses = on;
    // Screen, Know RIN, RIN 3 (Tom), confirmed, "Hit <Enter>", Return to System.
    EXPECT_EQ(p.run({"1", "1", "3", kKeyEnter, "y", kKeyEnter, "0"}, p.dir.path()).status, 0);
    std::vector<std::string> lines = p.screen.transcript();
    auto shows = [&](const std::string& text) {
      return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
      });
    };
    EXPECT_EQ(shows("Bob SMITH (half) (1890-)"), on);
    EXPECT_EQ(shows("Eve SMITH (1882-)"), on);
    EXPECT_TRUE(shows("John SMITH (1850-1920)")) << "the full relatives either way";
  }
}

// The living are shown as the program was told, in the reports and on the
// search form alike: hidden, found by name no more.
TEST(ProgramDriver, TheLivingAreShownAsThePrivacySays) {
  testing_support::FamilyBuilder f;
  int tom = f.man("Tom", "1880", "1960");
  int eve = f.woman("Eve", "1882", "1970");
  f.marry(tom, eve, {f.woman("Kim", "1950")});
  for (paf::LivingMode mode : {paf::LivingMode::Show, paf::LivingMode::Hide}) {
    bool hidden = mode == paf::LivingMode::Hide;
    Program p(f.data());
    p.privacy = {mode, 1995, paf::kLivingYears};
    // Screen, Know RIN, RIN 1 (Tom), confirmed, "Hit <Enter>", Return to System.
    EXPECT_EQ(p.run({"1", "1", "1", kKeyEnter, "y", kKeyEnter, "0"}, p.dir.path()).status, 0);
    EXPECT_EQ(p.transcriptHas("     3.  Kim SMITH (1950-)"), !hidden);
    EXPECT_EQ(p.transcriptHas("     3.  Living"), hidden);
    EXPECT_EQ(p.transcriptHas("Living - c"), hidden);
    EXPECT_TRUE(p.transcriptHas("SMITH, Tom - i")) << "the dead as they are";
  }
}

}  // namespace
}  // namespace flow
