#include "cli/pager.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "testing/temp_dir.h"

namespace cli {
namespace {

using testing_support::readBytes;
using testing_support::TempDir;

TEST(Pager, CommandIsThePagerVariableOrLess) {
  EXPECT_EQ(pagerCommand(nullptr), "less -FRX");
  EXPECT_EQ(pagerCommand(""), "");
  EXPECT_EQ(pagerCommand("cat"), "");
  EXPECT_EQ(pagerCommand("most -s"), "most -s");
}

std::string lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

TEST(Pager, EverythingWrittenReachesThePagerBeforeFinishReturns) {
  TempDir dir;
  std::string text = lines(20000);
  std::ostringstream errors;
  Pager pager(errors);
  ASSERT_TRUE(pager.start("cat > " + dir.file("paged")));
  EXPECT_EQ(pager.write(text), 0);
  EXPECT_EQ(pager.finish(), 0);
  EXPECT_EQ(readBytes(dir.file("paged")), text);
  EXPECT_EQ(errors.str(), "");
}

TEST(Pager, APagerThatQuitsEarlyClosesThePipe) {
  TempDir dir;
  signal(SIGPIPE, SIG_IGN);  // the test sees EPIPE instead of ending
  std::ostringstream errors;
  Pager pager(errors);
  ASSERT_TRUE(pager.start("head -c 10 > " + dir.file("paged")));
  EXPECT_EQ(pager.write(std::string(1 << 22, 'x')), EPIPE);
  EXPECT_EQ(pager.write("more"), EPIPE);
  EXPECT_EQ(pager.finish(), 0);
  EXPECT_EQ(readBytes(dir.file("paged")), std::string(10, 'x'));
  EXPECT_EQ(errors.str(), "") << "quitting the pager is no failure";
}

// A pager the shell cannot run: every byte goes to the direct output, in
// order, whether the failure shows at the end (a short text) or in the
// middle (more than the pipe holds), and it is said once.
TEST(Pager, APagerThatCannotRunLeavesTheTextToTheDirectOutput) {
  signal(SIGPIPE, SIG_IGN);
  TempDir dir;
  struct Case {
    std::string command;
    std::string text;
    int writes;
  } cases[] = {
      {"kinfolio-test-no-such-pager", "a short listing\n", 1},
      {"kinfolio-test-no-such-pager -x", lines(40000), 3},
      {dir.file("not-executable"), lines(3), 2},
  };
  testing_support::writeBytes(dir.file("not-executable"), "echo never\n");
  for (const Case& c : cases) {
    std::string direct = dir.file("direct");
    int fd = ::open(direct.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    std::ostringstream errors;
    {
      Pager pager(errors, fd);
      ASSERT_TRUE(pager.start(c.command));
      for (int k = 0; k < c.writes; ++k) EXPECT_EQ(pager.write(c.text), 0) << c.command;
      EXPECT_EQ(pager.finish(), 0);
    }
    ::close(fd);
    std::string expected;
    for (int k = 0; k < c.writes; ++k) expected += c.text;
    EXPECT_TRUE(readBytes(direct) == expected) << c.command;
    EXPECT_EQ(errors.str(), "kinfolio: the pager '" + c.command +
                                "' could not be run; the output follows without it\n");
  }
}

// less takes its options from LESS: set for the pager when the user has not
// set it, and never in the program's own environment.
TEST(Pager, LessOptionsForThePagerOnly) {
  TempDir dir;
  const char* before = std::getenv("LESS");
  std::string saved = before != nullptr ? before : "";
  unsetenv("LESS");
  std::ostringstream errors;
  Pager pager(errors);
  ASSERT_TRUE(pager.start("printf %s \"$LESS\" > " + dir.file("less") + "; cat > /dev/null"));
  EXPECT_EQ(pager.write("text\n"), 0);
  EXPECT_EQ(pager.finish(), 0);
  EXPECT_EQ(readBytes(dir.file("less")), "FRX");
  EXPECT_EQ(std::getenv("LESS"), nullptr);
  setenv("LESS", "-S", 1);
  Pager chosen(errors);
  ASSERT_TRUE(chosen.start("printf %s \"$LESS\" > " + dir.file("less") + "; cat > /dev/null"));
  EXPECT_EQ(chosen.finish(), 0);
  EXPECT_EQ(readBytes(dir.file("less")), "-S") << "the user's choice stands";
  if (before != nullptr) {
    setenv("LESS", saved.c_str(), 1);
  } else {
    unsetenv("LESS");
  }
}

}  // namespace
}  // namespace cli
