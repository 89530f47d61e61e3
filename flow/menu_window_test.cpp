/*
 * Checks showMenuWindow against a VirtualConsole: what it draws, which keys it takes, what it
 * leaves in `choice`, and how it fails. Keys are queued before each call, because the menu reads
 * them during the call. Afterwards the tests inspect the screen cells, the cursor, the keys left
 * over and the transcript.
 */
#include "flow/menu_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/keyboard.h"
#include "console/virtual_console.h"

namespace flow {
namespace {

using console::Cell;
using console::VirtualConsole;

// The items get the hot keys 1, 2 and S; the longest, "2.  Printer", sets the width to 11.
std::vector<std::string> threeItems() { return {"1.  Screen", "2.  Printer", "S.  Save"}; }

TEST(MenuWindow, DrawsFrameItemsTitleAndFooterInTheirColours) {
  VirtualConsole screen;
  // A position away from the window's own corners, so that the check at the end proves the cursor
  // was put back.
  screen.moveTo(7, 9);
  MenuWindowSpec window;
  window.top = 3;
  window.left = 5;
  screen.pushKey(console::kKeyEnter);
  ASSERT_TRUE(showMenuWindow(screen, window, threeItems(), "Ttl", "Ft").ok);

  // Longest item 11: columns 5 to 5 + 11 + 3 = 19, rows 3 to 3 + 3 + 1 = 7.
  EXPECT_EQ(screen.rowText(3).substr(4, 15), "\xC9\xCD\xCD\xCD\xCD\xCDTtl\xCD\xCD\xCD\xCD\xCD\xBB");
  // Columns count from 1 and string positions from 0, so column 5 is position 4; 15 is the item
  // width 11 plus the 4 columns of frame and blanks.
  EXPECT_EQ(screen.rowText(4).substr(4, 15), "\xBA 1.  Screen  \xBA");
  EXPECT_EQ(screen.rowText(5).substr(4, 15), "\xBA 2.  Printer \xBA");
  EXPECT_EQ(screen.rowText(6).substr(4, 15), "\xBA S.  Save    \xBA");
  // The two-character footer starts at (5 + 20 - 2) / 2 = 11, rounded down, which leaves five line
  // characters before it and six after. The literal is split because F is a hex digit and would
  // otherwise be read as part of the escape before it.
  EXPECT_EQ(screen.rowText(7).substr(4, 15), "\xC8\xCD\xCD\xCD\xCD\xCD" "Ft\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
  // Nothing may be drawn below the bottom edge.
  EXPECT_EQ(screen.rowText(8).substr(4, 15), std::string(15, ' '));

  // Samples both sides of each colour change, so a highlight that spills into the blanks beside
  // the item would be caught.
  struct Expected {
    int row, column, foreground, background;
  } cells[] = {
      {3, 5, 14, 7},   // frame
      {3, 11, 14, 7},  // title
      {4, 5, 14, 7},   // vertical edge
      {4, 6, 0, 7},    // blank before the item
      {4, 7, 15, 0},   // the highlighted first item
      {4, 17, 15, 0},  // its last character
      {4, 18, 0, 7},   // blank after it
      {5, 7, 0, 7},    // an item not highlighted
      {7, 12, 14, 7},  // footer
  };
  for (const Expected& e : cells) {
    Cell cell = screen.cell(e.row, e.column);
    EXPECT_EQ(cell.foreground, e.foreground) << e.row << "," << e.column;
    EXPECT_EQ(cell.background, e.background) << e.row << "," << e.column;
  }
  EXPECT_EQ(window.choice, 1);
  EXPECT_EQ(screen.cursorRow(), 7);
  EXPECT_EQ(screen.cursorColumn(), 9);
  // A successful call leaves the cursor hidden.
  EXPECT_FALSE(screen.cursorVisible());
}

TEST(MenuWindow, EdgeTypesAndWindowsThatReachTheScreenEdge) {
  struct Case {
    std::int16_t edgeType, top, left;
    std::string topLeft, bottomRight;
  } cases[] = {
      {0, 1, 1, " ", " "},
      {1, 1, 1, "\xDA", "\xD9"},
      {2, 1, 1, "\xC9", "\xBC"},
      {1, 22, 66, "\xDA", "\xD9"},  // bottom edge on row 25, right edge on column 80
  };
  for (const Case& c : cases) {
    VirtualConsole screen;
    MenuWindowSpec window;
    window.edgeType = c.edgeType;
    window.top = c.top;
    window.left = c.left;
    // Mode 0 only draws, so no key is queued, and `choice` must go from its default 1 to 0.
    window.mode = 0;
    std::vector<std::string> items = {"1.  One", "2.  Two"};  // width 7 + 4 = 11 columns
    ASSERT_TRUE(showMenuWindow(screen, window, items, "", "").ok) << c.top;
    EXPECT_EQ(screen.rowText(c.top).substr(static_cast<size_t>(c.left - 1), 1), c.topLeft);
    // The right edge is column left + 7 + 3, which is string position left + 9; the bottom edge is
    // two items and one row below the top.
    EXPECT_EQ(screen.rowText(c.top + 3).substr(static_cast<size_t>(c.left + 9), 1), c.bottomRight);
    EXPECT_EQ(window.choice, 0);
  }
}

// Runs key sequences through the selection loop and checks both the result and the highlight left
// behind. In the case of keys that do nothing, x becomes X, which is no item's hot key, while 255
// and 0x3000 lie beyond the 1 to 254 range looked up; the closing Enter then shows that the
// highlight never moved.
TEST(MenuWindow, SelectionKeys) {
  struct Case {
    const char* name;
    std::vector<std::string> items;
    std::int16_t choiceIn;
    std::vector<std::uint16_t> keys;
    std::int16_t choiceOut;
    int highlightedRow;  // the item row in highlight colours afterwards
  } cases[] = {
      {"one item, Enter", {"Only"}, 1, {console::kKeyEnter}, 1, 2},
      {"choice 0 starts on item 1", threeItems(), 0, {console::kKeyEnter}, 1, 2},
      {"choice -1 starts on item 1", threeItems(), -1, {console::kKeyEnter}, 1, 2},
      {"choice n + 1 starts on item 1", threeItems(), 4, {console::kKeyEnter}, 1, 2},
      {"choice n starts on item n", threeItems(), 3, {console::kKeyEnter}, 3, 4},
      {"down, down, Enter", threeItems(), 1, {console::kKeyDown, console::kKeyDown, console::kKeyEnter}, 3, 4},
      {"up on the first item", threeItems(), 1, {console::kKeyUp, console::kKeyEnter}, 1, 2},
      {"down on the last item", threeItems(), 3, {console::kKeyDown, console::kKeyEnter}, 3, 4},
      {"down then up", threeItems(), 1, {console::kKeyDown, console::kKeyUp, console::kKeyEnter}, 1, 2},
      {"hot key moves and chooses", threeItems(), 1, {'2'}, 2, 3},
      {"lower-case s is the hot key S", threeItems(), 1, {'s'}, 3, 4},
      {"Esc", threeItems(), 2, {console::kKeyEscape}, -1, 3},
      {"keys of no item and function keys do nothing", threeItems(), 1,
       {'x', console::kKeyF1, console::kKeyLeft, 255, 0x3000, console::kKeyEnter}, 1, 2},
      {"the second item starting 1. gets the full stop", {"1.  One", "1.  Other"}, 1, {'.'}, 2, 3},
  };
  for (const Case& c : cases) {
    VirtualConsole screen;
    MenuWindowSpec window;
    window.choice = c.choiceIn;
    for (std::uint16_t key : c.keys) screen.pushKey(key);
    ASSERT_TRUE(showMenuWindow(screen, window, c.items, "", "").ok) << c.name;
    EXPECT_EQ(window.choice, c.choiceOut) << c.name;
    // Every queued key must have been taken, so a loop that ends too early fails here even if its
    // choice happens to be right.
    EXPECT_EQ(screen.pendingKeys(), 0u) << c.name;
    EXPECT_EQ(screen.unexpectedWaits(), 0) << c.name;
    // With the default top and left of 1, items start on row 2 and their text in column 3. The
    // default highlight background is 0 and the item background 7, so the background alone tells
    // the two apart. Checking each item row also proves that the old highlight was removed.
    for (int row = 2; row <= static_cast<int>(c.items.size()) + 1; ++row) {
      bool highlighted = screen.cell(row, 3).background == 0;
      EXPECT_EQ(highlighted, row == c.highlightedRow) << c.name << " row " << row;
    }
  }
}

TEST(MenuWindow, WaitModeReturnsTheKeyCode) {
  VirtualConsole screen;
  MenuWindowSpec window;
  window.mode = 1;
  screen.pushKey(console::kKeyF2);
  ASSERT_TRUE(showMenuWindow(screen, window, threeItems(), "", "").ok);
  // `choice` is signed and key codes are unsigned, so the cast back compares the same 16 bits.
  EXPECT_EQ(static_cast<std::uint16_t>(window.choice), console::kKeyF2);
}

// Each description must fail with its own message before a key is read. The last two cases fail
// for want of a hot key: "   " has no character besides blanks, and for "AB", "BA", "ab" the first
// two items take A and B, which leaves the third nothing.
TEST(MenuWindow, DescriptionsThatEndTheProgram) {
  struct Case {
    std::vector<std::string> items;
    std::int16_t top, left, edgeType;
    const char* message;
  } cases[] = {
      {{}, 1, 1, 2, "Error: Windows - text array dimensioned incorrectly"},
      {{"1.  A", "2.  B"}, 23, 1, 2, "Error: Windows - part of window is off screen"},  // bottom 26
      {{"1.  A", "2.  B"}, 1, 76, 2, "Error: Windows - part of window is off screen"},  // right 81
      {{"1.  A"}, 0, 1, 2, "Error: Windows - part of window is off screen"},
      {{"1.  A"}, 1, 0, 2, "Error: Windows - part of window is off screen"},
      {{"1.  A"}, 1, 1, 3, "Error: Windows - Edge line type incorrect"},
      {{"1.  A"}, 1, 1, -1, "Error: Windows - Edge line type incorrect"},
      {{"1.  A", "   "}, 1, 1, 2, "Error: Windows - No unique character"},
      {{"AB", "BA", "ab"}, 1, 1, 2, "Error: Windows - No unique character"},
  };
  for (const Case& c : cases) {
    VirtualConsole screen;
    screen.moveTo(20, 1);
    MenuWindowSpec window;
    window.top = c.top;
    window.left = c.left;
    window.edgeType = c.edgeType;
    // This Enter is there to be left alone: if the menu reached its key loop it would take the
    // key, and the count at the end would be 0.
    screen.pushKey(console::kKeyEnter);
    host::Status status = showMenuWindow(screen, window, c.items, "", "");
    EXPECT_FALSE(status.ok) << c.message;
    EXPECT_EQ(status.message, c.message);
    std::vector<std::string> transcript = screen.transcript();
    ASSERT_FALSE(transcript.empty());
    // The message must be the last line written, also in the hot key cases, where the window is
    // drawn first.
    EXPECT_EQ(transcript.back(), c.message);
    EXPECT_EQ(screen.pendingKeys(), 1u) << c.message;  // no key read
  }
}

}  // namespace
}  // namespace flow
