#include "console/line_console.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "text/cp437.h"

namespace console {
namespace {

TEST(LineConsole, WritesTheReportAsPlainLinesWithoutTheStatusRow) {
  std::ostringstream out;
  {
    LineConsole screen(out);
    screen.clearScreen();
    screen.moveTo(25, 25);
    screen.write("Hit any key to quit");
    screen.moveTo(1, 1);
    screen.writeLine("Relatives of Ann SMITH");
    screen.writeLine("");
    screen.write("    12.  ");
    screen.write("Bo M\x94ller");
    screen.moveTo(10, 1);      // a partial line ends when the cursor leaves it
    EXPECT_EQ(out.str(), "");  // lines are collected until a flush
    screen.flush();
    EXPECT_EQ(out.str(), "Relatives of Ann SMITH\n\n    12.  Bo M\u00F6ller\n");
    screen.write("Hit <Enter>");
  }
  EXPECT_EQ(out.str(), "Relatives of Ann SMITH\n\n    12.  Bo M\u00F6ller\nHit <Enter>\n");
}

TEST(LineConsole, ConvertsToUtf8UnlessAskedForRawBytes) {
  std::ostringstream utf8;
  std::ostringstream raw;
  {
    LineConsole converting(utf8);
    LineConsole keeping(raw, LineEncoding::RawCp437);
    for (Console* screen : {static_cast<Console*>(&converting), static_cast<Console*>(&keeping)}) {
      screen->writeLine("\xC9\xCD\xBB \x18\x19");
    }
  }
  EXPECT_EQ(utf8.str(), "\u2554\u2550\u2557 \u2191\u2193\n");
  EXPECT_EQ(raw.str(), "\xC9\xCD\xBB \x18\x19\n");
}

// The plain-text check goes eight bytes at a time: a byte that needs
// converting is found wherever it lies in the line, and the edges of the
// printable range pass through unchanged.
TEST(LineConsole, ConvertsALineWhateverPlaceItsOneGlyphHas) {
  for (char glyph : {'\x1F', '\x7F', '\x80', '\xFF'}) {
    for (size_t at = 0; at < 19; ++at) {
      std::string line(19, ' ');
      line[0] = '~';
      line[18] = '!';
      line[at] = glyph;
      std::ostringstream out;
      {
        LineConsole screen(out);
        screen.writeLine(line);
      }
      EXPECT_EQ(out.str(), text::cp437ToUtf8(line, text::ControlBytes::Glyphs) + "\n")
          << "byte " << static_cast<int>(static_cast<unsigned char>(glyph)) << " at " << at;
    }
  }
  std::ostringstream plain;
  {
    LineConsole screen(plain);
    screen.writeLine(" ~ ~ ~ ~ ~ ~ ~ ~ ~");
  }
  EXPECT_EQ(plain.str(), " ~ ~ ~ ~ ~ ~ ~ ~ ~\n");
}

TEST(LineConsole, HasNoKeyboard) {
  std::ostringstream out;
  {
    LineConsole screen(out);
    EXPECT_EQ(screen.readKeyText(false), "");
    EXPECT_EQ(screen.readKeyText(true), "\r");
    screen.write("RIN: ");
    EXPECT_EQ(screen.readLine(), "");
    screen.writeLine("next");
    screen.beep();
    screen.tone(440, 2);
  }
  EXPECT_EQ(out.str(), "RIN:\nnext\n");
}

TEST(LineConsole, ReportsAFailedWriteUnlessAPagerMayHaveBeenQuit) {
  // A pipe whose reader is gone, as after `| head` or a quit pager.
  void (*previous)(int) = signal(SIGPIPE, SIG_IGN);
  for (bool mayLeave : {false, true}) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ::close(ends[0]);
    {
      LineConsole screen(ends[1]);
      screen.setReaderMayLeave(mayLeave);
      screen.writeLine("a line nobody reads");
      screen.flush();
      EXPECT_EQ(screen.outputStatus().ok, mayLeave);
      if (!mayLeave) {
        EXPECT_EQ(screen.outputStatus().message, "cannot write to standard output: Broken pipe");
      }
    }
    ::close(ends[1]);
  }
  signal(SIGPIPE, previous);
}

}  // namespace
}  // namespace console
