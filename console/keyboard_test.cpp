/*
 * Feeds the key functions from a VirtualConsole whose keys are queued beforehand, so that no test
 * depends on a person typing. Results are checked together with what is left on the console: the
 * echo, the cursor, the beeps and the keys not taken.
 */
#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/virtual_console.h"

namespace console {
namespace {

// Texts that begin with a zero byte are given with their length, or the literal would end at once.
// The scan code is the high byte: 0x3B is 59, and 59 * 256 = 15104.
TEST(Keyboard, KeyCodeIsTheFirstTwoBytesLowFirst) {
  struct Case {
    std::string text;
    std::uint16_t code;
  } cases[] = {
      {"", 0},
      {"a", 97},
      {"\r", kKeyEnter},
      {"\x1B", kKeyEscape},
      {"\x82", 130},  // a byte above 127 is not negative
      {std::string("\0H", 2), kKeyUp},
      {std::string("\0P", 2), kKeyDown},
      {std::string("\0\x3B", 2), 15104},  // F1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyCodeOf(c.text), c.code) << c.code;
  }
}

TEST(Keyboard, PollReturnsZeroWhenNoKeyWaits) {
  VirtualConsole screen;
  EXPECT_EQ(pollKey(screen), 0);
  screen.pushKey(kKeyUp);
  screen.pushKey(kKeyEscape);
  EXPECT_EQ(pollKey(screen), kKeyUp);
  EXPECT_EQ(pollKey(screen), kKeyEscape);
  EXPECT_EQ(pollKey(screen), 0);
  EXPECT_EQ(screen.unexpectedWaits(), 0);
}

TEST(Keyboard, WaitNeverReturnsZero) {
  VirtualConsole screen;
  screen.pushKey(kKeyUp);
  // Its code is 0, the value pollKey gives for no key, so waitKey has to drop it and go on to the
  // 'y'.
  screen.pushKey(0);  // a key text of one zero byte
  screen.pushText("y");
  EXPECT_EQ(waitKey(screen), kKeyUp);
  EXPECT_EQ(waitKey(screen), 'y');
  EXPECT_EQ(screen.unexpectedWaits(), 0);
}

TEST(Keyboard, ReadThreeDigits) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::string result;
    std::string echoed;
    int beeps;
    // The third digit ends the entry without Enter, so in the case 2, 5, 5, 4 the '4' stays queued
    // for the next reader.
    std::size_t keysLeft;
  } cases[] = {
      {"Enter alone", {13}, "", "", 0, 0},
      {"one digit", {'7', 13}, "007", "7", 0, 0},
      {"two digits", {'1', '2', 13}, "012", "12", 0, 0},
      {"three digits end the entry", {'2', '5', '5', '4'}, "255", "255", 0, 1},
      {"letters and Backspace beep", {'1', 'a', 8, '2', 13}, "012", "12", 2, 0},
      {"Esc and arrows beep", {27, '5', kKeyUp, kKeyDown, 13}, "005", "5", 3, 0},
      {"leading zeros typed", {'0', '0', 13}, "000", "00", 0, 0},
  };
  for (const Case& c : cases) {
    VirtualConsole screen;
    screen.moveTo(18, 23);
    for (std::uint16_t key : c.keys) screen.pushKey(key);
    EXPECT_EQ(readThreeDigits(screen), c.result) << c.name;
    // Column 23 is index 22 of the row text. Four cells are compared, padded with blanks, to show
    // that the filled-in zeros are returned but not echoed: '7' and Enter give "007" with only "7"
    // on the screen.
    EXPECT_EQ(screen.rowText(18).substr(22, 4), (c.echoed + "    ").substr(0, 4)) << c.name;
    EXPECT_EQ(screen.cursorColumn(), 23 + static_cast<int>(c.echoed.size())) << c.name;
    EXPECT_EQ(screen.beeps(), c.beeps) << c.name;
    EXPECT_EQ(screen.pendingKeys(), c.keysLeft) << c.name;
    EXPECT_EQ(screen.unexpectedWaits(), 0) << c.name;
  }
}

}  // namespace
}  // namespace console
