/*
 * Runs editField on a virtual console with scripted keys and checks the returned text, the exit,
 * the cursor, the tones and the cells left on the screen. The helper edit() queues a whole script
 * plus an exit key, makes one call and gathers the results, and the table of cases compares them
 * one by one. Each call gets a fresh console, so nothing carries over between cases. The screen
 * edge test sets up its own console because it needs another starting column.
 */
#include "flow/field_editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/virtual_console.h"
#include "testing/key_script.h"

namespace flow {
namespace {

using namespace console;

constexpr int kRow = 3;
constexpr int kColumn = 10;
// Neither this key nor the next is a character or a command of the editor: one lies above the
// range 32 to 255, the other below it, so both bounds are tried.
constexpr std::uint16_t kF3 = 0x3D00;
constexpr std::uint16_t kCtrlA = 1;

using testing_support::keyCodes;

struct Edited {
  std::string text;
  FieldExit exit = FieldExit::Next;
  int offset = 0;  // the cursor's column within the field when the exit key came
  int tones = 0;
  CursorShape shape;
  std::string field;  // the screen cells from the field's start to column 80
  int unexpectedWaits = 0;
};

// The keys are queued before the call because editField returns only on an exit key. A script must
// therefore hold no exit key of its own, or the keys after it would stay unread.
Edited edit(std::string entry, int maxLength, const std::vector<std::uint16_t>& script,
            std::uint16_t exitKey = kKeyEnter) {
  VirtualConsole screen;
  screen.moveTo(kRow, kColumn);
  for (std::uint16_t key : script) screen.pushKey(key);
  screen.pushKey(exitKey);
  Edited result;
  result.text = std::move(entry);
  result.exit = editField(screen, result.text, maxLength);
  // The editor places the cursor at the field's start plus its offset before each wait and does
  // not redraw on exit, so the subtraction gives the final offset: column 12 means offset 2.
  result.offset = screen.cursorColumn() - kColumn;
  result.tones = static_cast<int>(screen.tones().size());
  for (const Tone& tone : screen.tones()) {
    // The literal numbers pin the pitch and length, since the editor's own constants are local to
    // its source file.
    EXPECT_EQ(tone, (Tone{999, 1}));
  }
  result.shape = screen.cursorShape();
  // Screen columns count from 1 and string positions from 0, so column 10 is position 9.
  result.field = screen.rowText(kRow).substr(kColumn - 1);
  result.unexpectedWaits = screen.unexpectedWaits();
  EXPECT_EQ(screen.cursorRow(), kRow);
  // Drawing hides the cursor while it writes the cells; this checks that it was shown again.
  EXPECT_TRUE(screen.cursorVisible());
  return result;
}

// `text` is what the caller gets back, without trailing blanks, while `offset` may count blanks
// still in the edit buffer.
struct EditCase {
  const char* what;
  std::string entry;
  int maxLength;
  std::vector<std::uint16_t> keys;  // Enter follows
  std::string text;
  int offset;
  int tones;
};

// Exactly as long as the 17 character limit used in most cases, so one more inserted character
// pushes out the Q.
const std::string kFull = "ABCDEFGHIJKLMNOPQ";  // 17 characters

// Some results depend on the blank that a removal appends. With "ABC", End and Backspace leave "AC
// " with the cursor at 1; the second End goes to 2, the blank, and "x" lands there, giving "ACx"
// and offset 3. Among the keys without a meaning, 0x3B is the plain character ';' (59), so four
// keys give three tones and one insertion.
TEST(EditField, EachKeyInBothModes) {
  const std::vector<EditCase> cases = {
      // Typing and the cursor's limits.
      {"typing into an empty field", "", 17, keyCodes({"ABC"}), "ABC", 3, 0},
      {"left onto the last character", "", 17, keyCodes({"ABC", kKeyLeft}), "ABC", 2, 0},
      {"right stops on the last character", "", 17, keyCodes({"ABC", kKeyLeft, kKeyRight}), "ABC",
       2, 0},
      {"right from the start", "ABC", 17, keyCodes({kKeyRight, kKeyRight, kKeyRight}), "ABC", 2, 0},
      {"left at the start", "ABC", 17, keyCodes({kKeyLeft}), "ABC", 0, 0},
      {"typing inserts at the cursor", "ABC", 17, keyCodes({kKeyRight, "x"}), "AxBC", 2, 0},
      {"home", "", 17, keyCodes({"ABC", kKeyHome}), "ABC", 0, 0},
      {"end in an empty field", "", 17, keyCodes({kKeyEnd}), "", 0, 0},
      {"end in ABC", "ABC", 17, keyCodes({kKeyEnd}), "ABC", 2, 0},
      {"backspace at the start", "ABC", 17, keyCodes({kKeyBackspace}), "ABC", 0, 0},
      {"backspace after ABC", "", 17, keyCodes({"ABC", kKeyBackspace}), "AB", 2, 0},
      {"backspace inside", "ABC", 17, keyCodes({kKeyRight, kKeyBackspace}), "BC", 0, 0},
      {"backspace keeps the length for the cursor", "ABC", 17,
       keyCodes({kKeyEnd, kKeyBackspace, kKeyEnd, "x"}), "ACx", 3, 0},
      {"delete under the cursor", "ABC", 17, keyCodes({kKeyDelete}), "BC", 0, 0},
      {"delete after the text", "", 17, keyCodes({"AB", kKeyDelete}), "AB", 2, 0},
      {"esc restores the entry text", "Jo", 17, keyCodes({kKeyEnd, "XYZ", kKeyEscape}), "Jo", 0, 0},
      {"after esc the restored length limits", "Jo", 17, keyCodes({"XYZ", kKeyEscape, kKeyEnd}),
       "Jo", 1, 0},
      {"esc switches insert on", "Jo", 17, keyCodes({kKeyInsert, kKeyEscape, "A"}), "AJo", 1, 0},
      {"a code page 437 letter", "", 17, keyCodes({0x81, 0x8E, 0xFF}), "\x81\x8E\xFF", 3, 0},
      {"keys without a meaning", "AB", 17, keyCodes({kF3, kCtrlA, 0x3B, 0x4400}), ";AB", 1, 3},
      // The maximum length.
      {"a full field: inserting inside drops the last", kFull, 17, keyCodes({"x"}),
       "x" + kFull.substr(0, 16), 1, 0},
      {"a full field: typing at its end is refused", "", 17, keyCodes({"ABCDEFGHIJKLMNOPQR"}),
       kFull, 17, 1},
      {"a longer entry text is cut to the field", "ABCDEFGH", 5, keyCodes({}), "ABCDE", 0, 0},
      {"sex field: m", "", 1, keyCodes({"m"}), "m", 1, 0},
      {"sex field: home, then f replaces", "", 1, keyCodes({"m", kKeyHome, "f"}), "f", 1, 0},
      {"sex field: a second letter at the end", "", 1, keyCodes({"m", "f"}), "m", 1, 1},
      // Words.
      {"ctrl-right to the next word", "John Henry Smith", 17, keyCodes({kKeyCtrlRight}),
       "John Henry Smith", 5, 0},
      {"ctrl-right past the last word", "John Henry Smith", 17,
       keyCodes({kKeyCtrlRight, kKeyCtrlRight, kKeyCtrlRight, kKeyCtrlRight}), "John Henry Smith",
       16, 0},
      {"ctrl-left from inside a word", "John Henry", 17, keyCodes({kKeyEnd, kKeyCtrlLeft}),
       "John Henry", 5, 0},
      {"ctrl-left word by word", "John Henry", 17,
       keyCodes({kKeyEnd, kKeyCtrlLeft, kKeyCtrlLeft, kKeyCtrlLeft}), "John Henry", 0, 0},
      // Overwrite mode.
      {"overwrite in an empty field", "", 17, keyCodes({kKeyInsert, "ab"}), "", 0, 2},
      {"overwrite replaces", "ABC", 17, keyCodes({kKeyInsert, "xy"}), "xyC", 2, 0},
      {"overwrite at the end of the text", "ABC", 17, keyCodes({kKeyInsert, "xyzw"}), "xyz", 3, 1},
      {"overwrite in a full field", kFull, 17, keyCodes({kKeyInsert, kKeyEnd, "x"}),
       kFull.substr(0, 16) + "x", 17, 0},
      {"overwrite: left, right, home, end", "ABC", 17,
       keyCodes({kKeyInsert, kKeyEnd, kKeyLeft, "x", kKeyRight, kKeyHome, "y"}), "yxC", 1, 0},
      {"overwrite: backspace", "ABC", 17, keyCodes({kKeyInsert, kKeyEnd, kKeyBackspace}), "AC", 1,
       0},
      {"overwrite: delete", "ABC", 17, keyCodes({kKeyInsert, kKeyDelete, "x"}), "xC", 1, 0},
      {"overwrite: esc", "ABC", 17, keyCodes({kKeyInsert, "xy", kKeyEscape}), "ABC", 0, 0},
      {"overwrite: words", "John Henry", 17,
       keyCodes({kKeyInsert, kKeyCtrlRight, "X", kKeyCtrlLeft, kKeyCtrlLeft, "Y"}), "Yohn Xenry", 1,
       0},
      {"overwrite: keys without a meaning", "AB", 17, keyCodes({kKeyInsert, kF3, kCtrlA}), "AB", 0,
       2},
      {"insert twice is insert again", "AB", 17, keyCodes({kKeyInsert, kKeyInsert, "x"}), "xAB", 1,
       0},
  };
  for (const EditCase& c : cases) {
    Edited result = edit(c.entry, c.maxLength, c.keys);
    EXPECT_EQ(result.text, c.text) << c.what;
    EXPECT_EQ(result.offset, c.offset) << c.what;
    EXPECT_EQ(result.tones, c.tones) << c.what;
    EXPECT_EQ(result.exit, FieldExit::Next) << c.what;
    EXPECT_EQ(result.unexpectedWaits, 0) << c.what;
    // The field shows the text and blanks to its width; nothing beyond it.
    std::string shown = c.text;
    // Padding the trimmed text gives the same cells as the buffer with its own trailing blanks, so
    // deleted characters must have been wiped from the screen too.
    shown.resize(static_cast<std::size_t>(c.maxLength), ' ');
    // From column 10 to 80 there are 71 cells; a field of 17 leaves 54 that must still be blank.
    EXPECT_EQ(result.field, shown + std::string(80 - kColumn + 1 - shown.size(), ' ')) << c.what;
  }
}

// The shape is read after the last draw, so it shows the mode in force when the exit key came. The
// last line covers Esc, which restores insert mode along with the text.
TEST(EditField, CursorShapeFollowsTheMode) {
  EXPECT_EQ(edit("AB", 17, {}).shape.startLine, 6);
  EXPECT_EQ(edit("AB", 17, {}).shape.endLine, 7);
  EXPECT_EQ(edit("AB", 17, keyCodes({kKeyInsert})).shape.startLine, 1);
  EXPECT_EQ(edit("AB", 17, keyCodes({kKeyInsert})).shape.endLine, 7);
  EXPECT_EQ(edit("AB", 17, keyCodes({kKeyInsert, kKeyInsert})).shape.startLine, 6);
  EXPECT_EQ(edit("AB", 17, keyCodes({kKeyInsert, kKeyEscape})).shape.startLine, 6);
}

TEST(EditField, ExitKeysEndTheEditWithoutTrailingBlanks) {
  struct ExitCase {
    std::uint16_t key;
    FieldExit exit;
    int value;
  };
  const std::vector<ExitCase> cases = {
      {kKeyEnter, FieldExit::Next, 0},         {kKeyTab, FieldExit::Next, 0},
      {kKeyShiftTab, FieldExit::Previous, -2}, {kKeyUp, FieldExit::Up, 1},
      {kKeyDown, FieldExit::Down, -1},         {kKeyF1, FieldExit::Search, 100},
      {kKeyF2, FieldExit::Quit, -100},
  };
  for (const ExitCase& c : cases) {
    // End puts the cursor on the second trailing blank, offset 4, so "C " makes "A B C" followed
    // by two blanks. Only those go; the blanks between the letters stay.
    Edited result = edit("A B  ", 17, keyCodes({kKeyEnd, "C "}), c.key);
    EXPECT_EQ(result.exit, c.exit) << c.key;
    // Checks the number as well as the name, so that changing an enumerator's value fails here.
    EXPECT_EQ(static_cast<int>(result.exit), c.value) << c.key;
    EXPECT_EQ(result.text, "A B C") << c.key;
  }
  // A text of nothing but blanks comes back empty.
  EXPECT_EQ(edit("   ", 17, {}).text, "");
}

// From column 75 only 81 - 75 = 6 cells remain, so the field of 17 is drawn as six.
TEST(EditField, NeverWritesPastTheScreenEdge) {
  VirtualConsole screen;
  screen.moveTo(5, 75);
  screen.pushText("ABCDEFGH");
  screen.pushKey(kKeyEnter);
  std::string text;
  EXPECT_EQ(editField(screen, text, 17), FieldExit::Next);
  // The limit on drawing does not shorten the text: G and H have no cell but are still returned.
  EXPECT_EQ(text, "ABCDEFGH");
  EXPECT_EQ(screen.rowText(5).substr(74), "ABCDEF");
  // Cells written past column 80 could have wrapped, so the next row must still be blank.
  EXPECT_EQ(screen.rowText(6), std::string(80, ' '));
}

}  // namespace
}  // namespace flow
