/*
 * Drives the printer setup screen with queued keys and checks the settings, the screen and the
 * configuration file afterwards. The screen runs until it is left, so a key sequence has to hold
 * everything for the whole visit and end with 0 or Esc. The table of cases compares against
 * default settings with just the expected change applied, which also catches an item that alters a
 * neighbouring field. Saving is tested in a real temporary directory and on a file system switched
 * to read-only.
 */
#include "flow/printer_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "console/keyboard.h"
#include "console/virtual_console.h"
#include "host/real_file_system.h"
#include "inputs/configuration_file.h"
#include "testing/fault_file_system.h"
#include "testing/temp_dir.h"

namespace flow {
namespace {

using console::VirtualConsole;
using report::OutputSettings;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

constexpr std::uint16_t kEnter = console::kKeyEnter;

std::string padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

// Each key text "23" types '2' and '3'.
std::vector<std::uint16_t> keys(std::initializer_list<const char*> texts) {
  std::vector<std::uint16_t> codes;
  for (const char* t : texts) {
    for (const char* c = t; *c; ++c) codes.push_back(static_cast<unsigned char>(*c));
  }
  return codes;
}

// A fresh directory, console and default settings for each use, so no case sees the changes or
// keys of another.
struct SetupScreen {
  TempDir dir;
  host::RealFileSystem files;
  VirtualConsole screen;
  MenuWindowSpec window;
  OutputSettings settings;

  host::Status run(const std::vector<std::uint16_t>& typed) {
    for (std::uint16_t key : typed) screen.pushKey(key);
    return runPrinterSetup(screen, files, window, "help", settings, dir.path());
  }
};

TEST(PrinterSetup, ScreenShowsTheMenuBesideThePresentValues) {
  SetupScreen s;
  s.settings.compressOffCount = 0;
  s.settings.paperHeight = 1000;  // more than the entry can give: shown whole
  ASSERT_TRUE(s.run(keys({"0"})).ok);
  // Rows 1 and 2 are blank because the window's top edge is on row 3, which the heading of the
  // values shares.
  const char* rows[] = {
      "",
      "",
      "  \xC9\xCD Output to the printer will be: \xCD\xCD\xBB   Present values:",
      "  \xBA 0.  Proceed to print              \xBA",
      "  \xBA 1.  Compressed (toggle)           \xBA   Not compressed",
      "  \xBA 2.  Compressed ON printer code    \xBA   \\015",
      "  \xBA 3.  Compressed OFF printer code   \xBA   No printer codes",
      "  \xBA 4.  Top margin                    \xBA     6 lines",
      "  \xBA 5.  Bottom margin                 \xBA     6 lines",
      "  \xBA 6.  Left margin                   \xBA     0 spaces",
      "  \xBA 7.  Right margin                  \xBA     0 spaces",
      "  \xBA 8.  Paper height                  \xBA   1000 lines",
      "  \xBA 9.  Paper width                   \xBA    80 spaces",
      "  \xBA S.  Save configuration            \xBA",
  };
  for (int row = 1; row <= 14; ++row) {
    EXPECT_EQ(s.screen.rowText(row), padded(rows[row - 1])) << row;
  }
  // The footer is centred in the 37 columns of the bottom edge: (37 - 4) / 2 = 16 columns before
  // "help".
  EXPECT_EQ(s.screen.rowText(15).substr(2, 37).find("help"), 16u);
  EXPECT_EQ(s.screen.cell(5, 43).background, 1);  // values in white on blue
  EXPECT_EQ(s.screen.cell(5, 43).foreground, 7);
  EXPECT_EQ(s.screen.pendingKeys(), 0u);
  EXPECT_EQ(s.screen.unexpectedWaits(), 0);
}

TEST(PrinterSetup, ItemsChangeTheSettings) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::function<void(OutputSettings&)> expect;  // turns the defaults into the result
    int beeps;
  } cases[] = {
      {"toggle twice", keys({"1", "1", "0"}), [](OutputSettings&) {}, 0},
      {"toggle", keys({"1", "0"}), [](OutputSettings& s) { s.compressed = -1; }, 0},
      {"top margin 7", {'4', '7', kEnter, '0'}, [](OutputSettings& s) { s.topMargin = 7; }, 0},
      {"top margin Enter keeps it", {'4', kEnter, '0'}, [](OutputSettings&) {}, 0},
      {"three digits need no Enter", keys({"9", "132", "0"}),
       [](OutputSettings& s) { s.paperWidth = 132; }, 0},
      {"every size item",
       keys({"4", "001", "5", "002", "6", "003", "7", "004", "8", "005", "9", "006", "0"}),
       [](OutputSettings& s) {
         // A different number for each item, so a prompt tied to the wrong field would show.
         s.topMargin = 1, s.bottomMargin = 2, s.leftMargin = 3, s.rightMargin = 4;
         s.paperHeight = 5, s.paperWidth = 6;
       },
       0},
      {"a letter in an entry beeps",
       {'6', 'x', '5', kEnter, '0'},
       [](OutputSettings& s) { s.leftMargin = 5; },
       1},
      {"codes 27 and 4",
       {'2', '2', '7', kEnter, '4', kEnter, kEnter, '0'},
       [](OutputSettings& s) {
         // The first 2 picks the item; 2, 7 and Enter give 27, 4 and Enter give 4, and Enter alone
         // ends the list. The 255s are the defaults in the slots not reached.
         s.compressOnCount = 2, s.compressOnCodes = {27, 4, 255, 255, 255};
       },
       0},
      {"Enter at the first code",
       {'3', kEnter, '0'},
       [](OutputSettings& s) { s.compressOffCount = 0; },
       0},
      {"256 is asked again, 255 taken",
       {'2', '2', '5', '6', '2', '5', '5', kEnter, '0'},
       [](OutputSettings& s) { s.compressOnCodes[0] = 255; },
       1},
      {"five codes end the entry", keys({"2", "001", "002", "003", "004", "005", "0"}),
       [](OutputSettings& s) {
         // The fifth code ends the entry by itself, so the closing 0 goes to the menu and not to a
         // sixth prompt.
         s.compressOnCount = 5, s.compressOnCodes = {1, 2, 3, 4, 5};
       },
       0},
      {"Esc leaves without saving",
       {'1', console::kKeyEscape},
       [](OutputSettings& s) { s.compressed = -1; },
       0},
  };
  for (const Case& c : cases) {
    SetupScreen s;
    ASSERT_TRUE(s.run(c.keys).ok) << c.name;
    OutputSettings expected;
    c.expect(expected);
    EXPECT_EQ(s.settings.compressed, expected.compressed) << c.name;
    EXPECT_EQ(s.settings.compressOnCount, expected.compressOnCount) << c.name;
    EXPECT_EQ(s.settings.compressOnCodes, expected.compressOnCodes) << c.name;
    EXPECT_EQ(s.settings.compressOffCount, expected.compressOffCount) << c.name;
    EXPECT_EQ(s.settings.topMargin, expected.topMargin) << c.name;
    EXPECT_EQ(s.settings.bottomMargin, expected.bottomMargin) << c.name;
    EXPECT_EQ(s.settings.leftMargin, expected.leftMargin) << c.name;
    EXPECT_EQ(s.settings.rightMargin, expected.rightMargin) << c.name;
    EXPECT_EQ(s.settings.paperHeight, expected.paperHeight) << c.name;
    EXPECT_EQ(s.settings.paperWidth, expected.paperWidth) << c.name;
    EXPECT_EQ(s.screen.beeps(), c.beeps) << c.name;
    EXPECT_EQ(s.screen.pendingKeys(), 0u) << c.name;
    EXPECT_EQ(s.screen.unexpectedWaits(), 0) << c.name;
    // No case picks the save item, so changing settings alone must not create the file.
    EXPECT_FALSE(s.files.fileExists(s.dir.file(inputs::kConfigurationFile))) << c.name;
    for (int row = 18; row <= 22; ++row) {
      EXPECT_EQ(s.screen.rowText(row), padded("")) << c.name << " row " << row;
    }
  }
}

TEST(PrinterSetup, PromptsStandAtRow18Column23) {
  SetupScreen s;
  s.screen.pushKey('2');
  s.screen.pushText("300");  // refused: the prompt is asked again
  // Three digits complete an entry, so no Enter is queued between 300 and 027; the Enter below
  // answers the second prompt.
  s.screen.pushText("027");
  // The entry's next prompt is waiting: look at the screen there.
  s.screen.pushKey(kEnter);
  s.screen.pushKey('0');
  ASSERT_TRUE(runPrinterSetup(s.screen, s.files, s.window, "", s.settings, s.dir.path()).ok);
  std::vector<std::string> transcript = s.screen.transcript();
  auto shows = [&transcript](const std::string& line) {
    return std::find(transcript.begin(), transcript.end(), line) != transcript.end();
  };
  // 027 has taken the place of 300 on the same row, after the 22 blanks before column 23.
  EXPECT_TRUE(shows(std::string(22, ' ') + "First printer code: 027"))
      << ::testing::PrintToString(transcript);
  EXPECT_EQ(s.screen.rowText(6).substr(42, 22), padded("\\027").substr(0, 22));
}

TEST(PrinterSetup, SaveWritesKindraCfg) {
  SetupScreen s;
  // The keys set the codes 27 and 4, turn compressed on (the C of the first line), set the bottom
  // margin to 12, then save with a small s, which has to work like S.
  ASSERT_TRUE(
      s.run({'2', '2', '7', kEnter, '4', kEnter, kEnter, '1', '5', '1', '2', kEnter, 's', '0'}).ok);
  // The counts, 2 and 1, tell how many of the five slots are in use; the others hold a backslash
  // and three blanks.
  EXPECT_EQ(readBytes(s.dir.file(inputs::kConfigurationFile)),
            "C\r\n"
            " 2 \r\n"
            "\\027\\004\\   \\   \\   \r\n"
            " 1 \r\n"
            "\\018\\   \\   \\   \\   \r\n"
            " 6 \r\n"
            " 12 \r\n"
            " 0 \r\n"
            " 0 \r\n"
            " 66 \r\n"
            " 80 \r\n");
  OutputSettings loaded;
  ASSERT_TRUE(
      inputs::loadConfiguration(s.files, s.dir.file(inputs::kConfigurationFile), loaded).ok);
  EXPECT_EQ(loaded.compressOnCount, 2);
  EXPECT_EQ(loaded.compressOnCodes[0], 27);
  EXPECT_EQ(loaded.compressOnCodes[1], 4);
}

// The message rows as they stood while the failed save's message waited
// for its key.
class MessageWatch : public VirtualConsole {
 public:
  // Called when the screen asks for a key, which is the last moment the message is still up: the
  // rows are copied before the base class takes the key, after which they are blanked. Only the
  // first such wait is kept.
  std::string readKeyText(bool wait) override {
    if (wait && shown.empty() && rowText(23).find("Not saved") != std::string::npos) {
      for (int row = 23; row <= console::kRows; ++row) shown.push_back(rowText(row));
    }
    return VirtualConsole::readKeyText(wait);
  }
  std::vector<std::string> shown;
};

// A save that fails says so with its reason, however long the path, and
// leaves the old file as it was.
TEST(PrinterSetup, FailedSaveShowsItsReasonAndKeepsTheOldFile) {
  TempDir dir;
  // Seventy characters more in the path make the message too long for one 80-column row, so its
  // reason has to show on the rows below.
  std::string deep = dir.path() + std::string(70, 'd') + "/";
  testing_support::FaultFileSystem files;
  ASSERT_TRUE(files.createDirectory(deep).ok);
  writeBytes(deep + inputs::kConfigurationFile, "N\r\n");
  // Set only after the directory and the old file exist, since creating the directory goes through
  // this same object.
  files.readOnly = true;
  MessageWatch screen;
  MenuWindowSpec window;
  OutputSettings settings;
  // 1 changes a setting, S fails to save, x dismisses the message and 0 leaves.
  for (std::uint16_t key : keys({"1", "S", "x", "0"})) screen.pushKey(key);
  ASSERT_TRUE(runPrinterSetup(screen, files, window, "", settings, deep).ok);
  EXPECT_EQ(readBytes(deep + inputs::kConfigurationFile), "N\r\n");
  ASSERT_FALSE(screen.shown.empty());
  std::string message;
  // Joined without a separator, because the message is wrapped at the row's edge and may be cut
  // inside a word.
  for (const std::string& row : screen.shown) message += row;
  EXPECT_EQ(message.rfind("Not saved: cannot save ", 0), 0u) << message;
  EXPECT_NE(message.find("Read-only file system.  Hit any key."), std::string::npos) << message;
  for (int row = 23; row <= console::kRows; ++row) {
    EXPECT_EQ(screen.rowText(row), padded("")) << "blanked again after the key: row " << row;
  }
  EXPECT_EQ(screen.pendingKeys(), 0u);
}

}  // namespace
}  // namespace flow
