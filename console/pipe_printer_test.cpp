#include "console/pipe_printer.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace console {
namespace {

using testing_support::readBytes;
using testing_support::TempDir;

TEST(PipePrinter, PipesTheBytesToTheCommandAndStartsItAgainAfterFlush) {
  TempDir dir;
  std::string out = dir.file("printed");
  PipePrinter printer("cat >> '" + out + "'");
  EXPECT_TRUE(printer.flush().ok);  // nothing started yet
  std::string first("\x1B\x0Fline one\r\n\0\xFF", 14);
  ASSERT_TRUE(printer.send(first).ok);
  ASSERT_TRUE(printer.send("line two\r\n").ok);
  ASSERT_TRUE(printer.flush().ok);
  EXPECT_EQ(readBytes(out), first + "line two\r\n");
  ASSERT_TRUE(printer.send("\x0C\r\n").ok);
  ASSERT_TRUE(printer.flush().ok);
  EXPECT_EQ(readBytes(out), first + "line two\r\n\x0C\r\n");
  EXPECT_EQ(printer.destinationName(), "|cat >> '" + out + "'");
}

TEST(PipePrinter, TheCommandsExitStatusDecides) {
  TempDir dir;
  struct Case {
    std::string command;
    size_t bytes;  // more than a pipe holds, so the command stops reading early
    bool ok;
    std::string message;
  } cases[] = {
      {"exit 3", 10, false, "printer command |exit 3 ended with exit status 3"},
      {"exit 3", 1 << 20, false, "printer command |exit 3 ended with exit status 3"},
      {"head -c 1 > '" + dir.file("one") + "'", 1 << 20, true, ""},
      {"no-such-printer-command 2>/dev/null", 10, false,
       "printer command |no-such-printer-command 2>/dev/null ended with exit status 127"},
      {"kill -9 $$", 10, false, "printer command |kill -9 $$ was ended by signal 9"},
  };
  for (const Case& c : cases) {
    PipePrinter printer(c.command);
    EXPECT_TRUE(printer.send(std::string(c.bytes, 'x')).ok) << c.command;
    host::Status flushed = printer.flush();
    EXPECT_EQ(flushed.ok, c.ok) << c.command;
    EXPECT_EQ(flushed.message, c.message) << c.command;
  }
  EXPECT_EQ(readBytes(dir.file("one")), "x");
}

}  // namespace
}  // namespace console
