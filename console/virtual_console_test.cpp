/*
 * Drives VirtualConsole through its public calls and checks cells, cursor, scripted keyboard and
 * transcript. The screen tests write at chosen positions and compare whole 80-character rows,
 * which is why shorter expected texts go through padded(). The scrolling tests keep filling row 24
 * apart from the character or line end that follows, since the scroll comes only with the latter.
 * The transcript table runs each script twice, once with the lines kept in memory and once with a
 * sink, and expects the same lines from both.
 */
#include "console/virtual_console.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace console {
namespace {

using Lines = std::vector<std::string>;

std::string padded(std::string text) {
  // resize() cuts as well as pads, so an expected text over 80 characters would lose its end
  // unnoticed.
  text.resize(kColumns, ' ');
  return text;
}

// The report's screen: the notice on row 25, then its lines from row 1.
void startReportScreen(VirtualConsole& screen) {
  screen.clearScreen();
  screen.moveTo(25, 25);
  screen.write("Hit any key to quit");
  // Back to the scrolling rows: text written while the cursor is on row 25 neither scrolls nor
  // enters the transcript.
  screen.moveTo(1, 1);
}

TEST(VirtualConsole, LineEndOnRow24ScrollsRowsOneTo24Only) {
  VirtualConsole screen;
  startReportScreen(screen);
  for (int n = 1; n <= 30; ++n) screen.writeLine("line " + std::to_string(n));

  // After each line end on row 24 the rows move up and row 24 is blank.
  EXPECT_EQ(screen.rowText(1), padded("line 8"));
  EXPECT_EQ(screen.rowText(23), padded("line 30"));
  EXPECT_EQ(screen.rowText(24), padded(""));
  EXPECT_EQ(screen.rowText(25), padded(std::string(24, ' ') + "Hit any key to quit"));
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 1);

  Lines transcript = screen.transcript();
  // ASSERT rather than EXPECT: front() and back() on an empty vector are undefined, so a wrong
  // count must stop the test here.
  ASSERT_EQ(transcript.size(), 30u);
  EXPECT_EQ(transcript.front(), "line 1");
  EXPECT_EQ(transcript.back(), "line 30");
}

TEST(VirtualConsole, WrapsPastColumn80AndScrollsWhenWrappingOnRow24) {
  VirtualConsole screen;
  std::string text = std::string(80, 'a') + "bcdef";
  screen.moveTo(3, 1);
  screen.write(text);
  EXPECT_EQ(screen.rowText(3), std::string(80, 'a'));
  EXPECT_EQ(screen.rowText(4), padded("bcdef"));
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 6);

  screen.moveTo(24, 1);
  // The 80th character leaves the scroll pending. The "b" after it moves the rows up, so the full
  // row lands on row 23.
  screen.write(text);
  EXPECT_EQ(screen.rowText(2), std::string(80, 'a'));  // row 3 moved up
  EXPECT_EQ(screen.rowText(23), std::string(80, 'a'));
  EXPECT_EQ(screen.rowText(24), padded("bcdef"));
}

TEST(VirtualConsole, LineOfExactly80CharactersTakesOneRow) {
  VirtualConsole screen;
  screen.writeLine(std::string(80, 'x'));
  screen.writeLine("next");
  EXPECT_EQ(screen.rowText(2), padded("next"));

  screen.moveTo(24, 1);
  // The line end carries out the pending scroll and adds none of its own. A second scroll would
  // push "next" off row 1.
  screen.writeLine(std::string(80, 'y'));
  EXPECT_EQ(screen.rowText(23), std::string(80, 'y'));
  EXPECT_EQ(screen.rowText(24), padded(""));
  EXPECT_EQ(screen.rowText(1), padded("next"));  // scrolled once, not twice
}

TEST(VirtualConsole, FillingRow24ScrollsOnlyWhenMoreTextFollows) {
  VirtualConsole screen;
  screen.moveTo(1, 1);
  screen.write("top");
  screen.moveTo(24, 1);
  screen.write(std::string(80, 'z'));
  EXPECT_EQ(screen.rowText(1), padded("top"));  // nothing scrolled yet
  EXPECT_EQ(screen.rowText(24), std::string(80, 'z'));
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 80);

  screen.moveTo(25, 1);  // a full screen drawn row by row stays put
  screen.write("status");
  EXPECT_EQ(screen.rowText(1), padded("top"));

  // The move to row 25 dropped the first pending scroll, so row 24 is filled again to have one
  // waiting for the "!".
  screen.moveTo(24, 1);
  screen.write(std::string(80, 'z'));
  screen.write("!");  // the next character scrolls
  EXPECT_EQ(screen.rowText(23), std::string(80, 'z'));
  EXPECT_EQ(screen.rowText(24), padded("!"));
  EXPECT_EQ(screen.rowText(25), padded("status"));
}

TEST(VirtualConsole, Row25NeverScrolls) {
  VirtualConsole screen;
  screen.writeLine("top");
  screen.moveTo(25, 75);
  // From column 75 six characters fit; "ghij" is dropped and the cursor stays on column 80.
  screen.write("abcdefghij");
  EXPECT_EQ(screen.rowText(25), padded(std::string(74, ' ') + "abcdef"));
  EXPECT_EQ(screen.cursorColumn(), 80);
  screen.writeLine("");
  EXPECT_EQ(screen.cursorRow(), 25);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.rowText(1), padded("top"));
  EXPECT_TRUE(screen.transcript() == Lines{"top"});
}

TEST(VirtualConsole, KeepsColoursPerCell) {
  VirtualConsole screen;
  screen.setColours({7, 1});
  screen.clearScreen();
  // The parentheses around Cell{...} keep its commas from splitting the macro's arguments.
  EXPECT_EQ(screen.cell(12, 40), (Cell{' ', 7, 1}));
  screen.setColours({14, 4});
  screen.write("A");
  screen.setForeground(15);
  screen.write("B");
  EXPECT_EQ(screen.cell(1, 1), (Cell{'A', 14, 4}));
  EXPECT_EQ(screen.cell(1, 2), (Cell{'B', 15, 4}));
  // Nothing was written here since clearScreen(), so the cell keeps the colours of that moment;
  // later colour changes touch only later output.
  EXPECT_EQ(screen.cell(1, 3), (Cell{' ', 7, 1}));
  // A row that scrolls in is blank in the colours of the moment.
  screen.moveTo(24, 1);
  screen.writeLine("");
  EXPECT_EQ(screen.cell(24, 1), (Cell{' ', 15, 4}));
}

TEST(VirtualConsole, KeepsPositionInsideTheScreenAndCursorSettings) {
  VirtualConsole screen;
  screen.moveTo(0, 99);
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 80);
  screen.moveTo(30, -4);
  EXPECT_EQ(screen.cursorRow(), 25);
  EXPECT_EQ(screen.cursorColumn(), 1);
  screen.showCursor(false);
  screen.setCursorShape(0, 7);
  EXPECT_FALSE(screen.cursorVisible());
  EXPECT_EQ(screen.cursorShape().startLine, 0);
  EXPECT_EQ(screen.cursorShape().endLine, 7);
}

TEST(VirtualConsole, ScriptedKeysAndWaitingOnAnEmptyQueue) {
  VirtualConsole screen;
  // 18432 is 72 * 256, so the key's two bytes are 0 and then 72, which is 'H'.
  screen.pushKey(18432);
  screen.pushKey(27);
  screen.pushText("a1");
  // The length is given because a plain literal would end at its zero byte and compare as empty.
  EXPECT_EQ(screen.readKeyText(false), std::string("\0H", 2));
  EXPECT_EQ(screen.readKeyText(true), "\x1B");
  EXPECT_EQ(screen.readKeyText(false), "a");
  EXPECT_EQ(screen.readKeyText(true), "1");
  // A read that does not wait may find the queue empty: it gives "" and leaves the counter alone.
  // Only the waiting read below counts.
  EXPECT_EQ(screen.readKeyText(false), "");
  EXPECT_EQ(screen.unexpectedWaits(), 0);
  EXPECT_EQ(screen.readKeyText(true), "\r");
  EXPECT_EQ(screen.unexpectedWaits(), 1);

  screen.beep();
  screen.tone(880, 3);
  EXPECT_EQ(screen.beeps(), 1);
  EXPECT_TRUE((screen.tones() == std::vector<Tone>{{880, 3}}));
}

TEST(VirtualConsole, ReadLineEchoesAndEditsUpToEnter) {
  VirtualConsole screen;
  screen.write("Path: ");
  // The backspace takes the "X" off both the result and the screen, where the echo starts right
  // after the prompt.
  screen.pushText("C:\\PX\bAF");
  screen.pushKey(18432);  // no character: ignored
  screen.pushText("\rnext");
  EXPECT_EQ(screen.readLine(), "C:\\PAF");
  EXPECT_EQ(screen.rowText(1), padded("Path: C:\\PAF"));
  EXPECT_EQ(screen.cursorRow(), 2);
  // Reading stops at Enter, so the four characters of "next" stay queued.
  EXPECT_EQ(screen.pendingKeys(), 4u);
  EXPECT_TRUE(screen.transcript() == Lines{"Path: C:\\PAF"});
  EXPECT_EQ(screen.unexpectedWaits(), 0);

  VirtualConsole empty;
  // No Enter is queued: running out of keys ends the line, keeps "12" and counts one unexpected
  // wait.
  empty.pushText("12");
  EXPECT_EQ(empty.readLine(), "12");
  EXPECT_EQ(empty.unexpectedWaits(), 1);
}

TEST(VirtualConsole, TranscriptFormsLinesAsAStreamWouldShowThem) {
  struct Case {
    const char* name;
    std::function<void(VirtualConsole&)> script;
    Lines expected;
  } cases[] = {
      {"empty lines kept",
       [](VirtualConsole& s) {
         s.writeLine("a");
         s.writeLine("");
         s.writeLine("b");
       },
       {"a", "", "b"}},
      {"move to another row ends a partial line",
       [](VirtualConsole& s) {
         s.write("Name: ");
         s.moveTo(5, 1);
         s.write("x");
       },
       {"Name:", "x"}},
      {"forward on the same row pads, a later column indents",
       [](VirtualConsole& s) {
         s.moveTo(3, 1);
         s.write("a");
         // The "a" leaves the cursor on column 2, so the jump to column 5 pads three blanks.
         s.moveTo(3, 5);
         s.write("b");
         s.moveTo(4, 10);
         s.writeLine("c");
       },
       {"a   b", "         c"}},
      {"rewriting a row keeps each text, blank rows left out",
       [](VirtualConsole& s) {
         s.moveTo(23, 1);
         s.write(std::string(60, ' '));
         // Going back on the row ends the line of 60 blanks, which is left out because writeLine()
         // did not end it.
         s.moveTo(23, 1);
         s.write("Individual record is deleted.  Hit <Enter>");
         s.moveTo(23, 1);
         s.write(std::string(60, ' '));
       },
       {"Individual record is deleted.  Hit <Enter>"}},
      {"clearing ends a partial line",
       [](VirtualConsole& s) {
         s.write("a");
         s.clearScreen();
         s.write("b");
       },
       {"a", "b"}},
      {"status row left out",
       [](VirtualConsole& s) {
         startReportScreen(s);
         s.writeLine("     Relatives of Ann SMITH  03-07-1995");
         s.moveTo(25, 1);
         s.writeLine("ignored");
       },
       {"     Relatives of Ann SMITH  03-07-1995"}},
      {"a wrapped line stays one line",
       [](VirtualConsole& s) {
         s.write(std::string(70, 'a'));
         s.writeLine(std::string(20, 'b'));
       },
       {std::string(70, 'a') + std::string(20, 'b')}},
  };
  for (const Case& c : cases) {
    VirtualConsole screen;
    c.script(screen);
    EXPECT_EQ(screen.transcript(), c.expected) << c.name;

    Lines streamed;
    // The view is turned into a string of its own, so the collected lines do not depend on the
    // console's buffer.
    VirtualConsole sinking([&streamed](std::string_view line) { streamed.emplace_back(line); });
    c.script(sinking);
    // transcript() includes the line in progress, but a sink gets only finished ones. Without this
    // call scripts that end in write() would lose their last line.
    sinking.finishTranscriptLine();
    EXPECT_EQ(streamed, c.expected) << c.name;
    EXPECT_TRUE(sinking.transcript().empty()) << c.name;
  }
}

}  // namespace
}  // namespace console
