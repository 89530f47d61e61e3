/*
 * Uses real shell commands as printers and judges them by the files they write and the messages
 * they lead to. Commands that read everything and then fail are kept apart from one that leaves
 * early, because an unread pipe is reported as an incomplete printout and hides the exit status.
 */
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
  // The command appends because it is started twice; with a single '>' the second start would wipe
  // the first printout.
  PipePrinter printer("cat >> '" + out + "'");
  EXPECT_TRUE(printer.flush().ok);  // nothing started yet
  // The length keeps the zero byte, which would end a plain literal: 2 control bytes, 8 of text, 2
  // for the line end and the last 2 make 14.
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
  // Each command reads all it is sent before it ends.
  struct Case {
    std::string command;
    // 127 is the shell's status for a command it cannot find, and $$ is the shell itself, so the
    // kill ends the very process being waited for.
    std::string message;
  } cases[] = {
      {"cat >/dev/null; exit 3",
       "printer command |cat >/dev/null; exit 3 ended with exit status 3"},
      {"cat >/dev/null; no-such-printer-command 2>/dev/null",
       "printer command |cat >/dev/null; no-such-printer-command 2>/dev/null ended with exit "
       "status 127"},
      {"cat >/dev/null; kill -9 $$",
       "printer command |cat >/dev/null; kill -9 $$ was ended by signal 9"},
  };
  for (const Case& c : cases) {
    PipePrinter printer(c.command);
    // Sending succeeds since cat takes the ten bytes; the failure can be known only once the
    // command has ended.
    EXPECT_TRUE(printer.send(std::string(10, 'x')).ok) << c.command;
    host::Status flushed = printer.flush();
    EXPECT_FALSE(flushed.ok) << c.command;
    EXPECT_EQ(flushed.message, c.message) << c.command;
  }
}

TEST(PipePrinter, ACommandThatStopsReadingLeavesThePrintoutIncomplete) {
  TempDir dir;
  // More than a pipe holds, so the command is gone before it has all.
  PipePrinter printer("head -c 1 > '" + dir.file("one") + "'");
  host::Status sent = printer.send(std::string(1 << 20, 'x'));
  EXPECT_FALSE(sent.ok);
  EXPECT_EQ(sent.kind, host::StatusKind::IoError);
  EXPECT_NE(sent.message.find("the printout is incomplete"), std::string::npos) << sent.message;
  // Refused without another write, as the earlier broken pipe is remembered until the flush.
  EXPECT_FALSE(printer.send("more").ok);
  host::Status flushed = printer.flush();
  EXPECT_FALSE(flushed.ok);
  EXPECT_NE(flushed.message.find("the printout is incomplete"), std::string::npos);
  EXPECT_EQ(readBytes(dir.file("one")), "x");
  // The next report starts the command afresh.
  EXPECT_TRUE(printer.send("y").ok);
}

}  // namespace
}  // namespace console
