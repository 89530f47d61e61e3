/*
 * Runs real shell commands as pagers and reads the files they write, to check that finish() waits
 * for the child and that an early exit reaches the writer as EPIPE.
 */
#include "flow/pager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "testing/temp_dir.h"

namespace flow {
namespace {

using testing_support::readBytes;
using testing_support::TempDir;

TEST(Pager, CommandIsThePagerVariableOrLess) {
  EXPECT_EQ(pagerCommand(nullptr), "less -FRX");
  EXPECT_EQ(pagerCommand(""), "");
  EXPECT_EQ(pagerCommand("cat"), "");
  EXPECT_EQ(pagerCommand("most -s"), "most -s");
}

// Writes everything, or until the pager stops reading; the errno of the
// write that failed, or 0.
int writeAll(int fd, const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    // A pipe may take only part of the text, so each turn goes on after the bytes already taken;
    // empty text makes no call and gives 0.
    ssize_t put = ::write(fd, text.data() + at, text.size() - at);
    if (put < 0) return errno;
    at += static_cast<std::size_t>(put);
  }
  return 0;
}

TEST(Pager, EverythingWrittenReachesThePagerBeforeFinishReturns) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\n";
  Pager pager;
  ASSERT_TRUE(pager.start("cat > " + dir.file("paged")));
  EXPECT_EQ(writeAll(pager.input(), text), 0);
  pager.finish();
  EXPECT_EQ(readBytes(dir.file("paged")), text);
}

TEST(Pager, APagerThatQuitsEarlyClosesThePipe) {
  TempDir dir;
  signal(SIGPIPE, SIG_IGN);  // the test sees EPIPE instead of ending
  Pager pager;
  ASSERT_TRUE(pager.start("head -c 10 > " + dir.file("paged")));
  // These 4 MiB are more than a pipe usually holds, so the writes must meet the closed end once
  // head has taken its 10 bytes.
  EXPECT_EQ(writeAll(pager.input(), std::string(1 << 22, 'x')), EPIPE);
  pager.finish();
  EXPECT_EQ(readBytes(dir.file("paged")), std::string(10, 'x'));
}

}  // namespace
}  // namespace flow
