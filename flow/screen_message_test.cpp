/*
 * Checks the wrapping on a table of texts and the alert on a virtual console, whose transcript
 * keeps what was shown after the screen has been blanked.
 */
#include "flow/screen_message.h"

#include <gtest/gtest.h>

#include "console/virtual_console.h"

namespace flow {
namespace {

TEST(WrappedLines, BreaksAtBlanksAndElidesTheMiddleWhenTooLong) {
  struct Case {
    const char* name;
    const char* text;
    std::size_t width, maxLines;
    std::vector<std::string> lines;
  } cases[] = {
      {"fits", "short", 10, 2, {"short"}},
      {"empty", "", 10, 2, {""}},
      {"at the last blank", "one two three", 8, 2, {"one two", "three"}},
      {"a word longer than a line is cut", "abcdefghijkl x", 5, 4, {"abcde", "fghij", "kl x"}},
      {"start and end kept", "begin 1234567890 reason", 10, 2, {"begin 12..", ".90 reason"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrappedLines(c.text, c.width, c.maxLines), c.lines) << c.name;
  }
}

TEST(AlertUntilKey, ShowsHostTextInTheCodePageUntilAKeyThenBlanks) {
  console::VirtualConsole screen;
  // Queued beforehand, so that the wait for a key finds one.
  screen.pushKey('x');
  // Gives three lines, the name, 79 letters and the one left over, which just fill rows 23 to 25.
  alertUntilKey(screen, 23, "M\xC3\xBCller " + std::string(80, 'a'));
  // The key was taken only after the message stood; the transcript has it.
  std::vector<std::string> lines = screen.transcript();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "M\x81ller");
  EXPECT_EQ(lines[1], std::string(79, 'a'));
  // Background 1 belongs to the normal colours; the alert's is 4.
  EXPECT_EQ(screen.cell(23, 1).background, 1) << "blanked in the normal colours";
  EXPECT_EQ(screen.rowText(24), std::string(80, ' '));
  // The alert must take the one key.
  EXPECT_EQ(screen.pendingKeys(), 0u);
}

}  // namespace
}  // namespace flow
