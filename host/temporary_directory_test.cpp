#include "host/temporary_directory.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <thread>

#include "host/interrupt.h"

namespace host {
namespace {

TEST(TemporaryDirectory, IsPrivateAndGoesWithTheObject) {
  Status status;
  std::string path;
  {
    std::unique_ptr<TemporaryDirectory> dir = TemporaryDirectory::create("kinfolio-test", status);
    ASSERT_NE(dir, nullptr) << status.message;
    path = dir->path();
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    std::filesystem::create_directory(path + "inner");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A child that makes a temporary directory, tells its path and ends as
// `end` ends it; the directory must be gone with it, and the child must
// end by `signal`.
void expectGoneWhenTheChildEnds(void (*end)(), int signal) {
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    catchInterruptions();
    Status status;
    std::unique_ptr<TemporaryDirectory> dir = TemporaryDirectory::create("kinfolio-test", status);
    std::string path = dir == nullptr ? std::string() : dir->path();
    ssize_t written = write(channel[1], path.c_str(), path.size() + 1);
    static_cast<void>(written);
    end();
    _exit(0);
  }
  close(channel[1]);
  char path[4096] = {};
  ssize_t got = read(channel[0], path, sizeof path - 1);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_GT(got, 1);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(TemporaryDirectory, IsRemovedWhenTheProcessEndsByAnInterruption) {
  expectGoneWhenTheChildEnds(
      [] {
        raise(SIGINT);
        if (interruptionSignal() != 0) endByInterruption();
      },
      SIGINT);
}

// Memory that cannot be had, thrown where nothing catches it, aborts the
// process without unwinding its stack.
TEST(TemporaryDirectory, IsRemovedWhenAnExceptionNobodyCatchesAbortsTheProcess) {
  expectGoneWhenTheChildEnds([] { std::thread([] { throw std::bad_alloc(); }).join(); }, SIGABRT);
}

// A crash or an abort runs no destructor and cannot stop for the program's
// checks: the directory goes in the signal's handler, and the signal then
// ends the process as it would have.
TEST(TemporaryDirectory, IsRemovedWhenTheProcessCrashesOrAborts) {
  struct Case {
    void (*end)();
    int signal;
  };
  const Case cases[] = {
      {[] { raise(SIGSEGV); }, SIGSEGV}, {[] { kill(getpid(), SIGBUS); }, SIGBUS},
      {[] { raise(SIGFPE); }, SIGFPE},   {[] { raise(SIGILL); }, SIGILL},
      {[] { std::abort(); }, SIGABRT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    expectGoneWhenTheChildEnds(c.end, c.signal);
  }
}

}  // namespace
}  // namespace host
