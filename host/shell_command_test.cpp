#include "host/shell_command.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace host {
namespace {

std::string contentsOf(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whatever this program does with SIGPIPE, the command starts with the
// default action: a writer whose reader went away ends as in a shell.
TEST(ShellCommand, CommandGetsTheDefaultSigpipeAndItsInputFromThePipe) {
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &before);
  char directory[] = "/tmp/kinfolio-shell-XXXXXX";
  ASSERT_NE(mkdtemp(directory), nullptr);
  std::string out = std::string(directory) + "/out";
  // The shell's mask of ignored signals, then its input.
  ShellCommand started =
      startShellCommand("awk '/^SigIgn/ {print $2}' /proc/$$/status > " + out + "; cat >> " + out);
  ASSERT_TRUE(started.status.ok) << started.status.message;
  ASSERT_EQ(write(started.input, "piped\n", 6), 6);
  close(started.input);
  int status = waitForChild(started.child);
  sigaction(SIGPIPE, &before, nullptr);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::string text = contentsOf(out);
  unsigned long long ignored = std::stoull(text.substr(0, text.find('\n')), nullptr, 16);
  EXPECT_EQ(ignored & (1ULL << (SIGPIPE - 1)), 0u) << text;
  EXPECT_EQ(text.substr(text.find('\n') + 1), "piped\n");
  unlink(out.c_str());
  rmdir(directory);
}

}  // namespace
}  // namespace host
