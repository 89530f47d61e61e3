// The import, the export and the report's output file under what an unlucky
// or hostile run meets: a limit on the size of files, and signals.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host/real_file_system.h"
#include "testing/large_family.h"
#include "testing/run_program.h"
#include "testing/temp_dir.h"

// POSIX leaves this declaration to the program itself. spawnQuietly hands it to posix_spawn, so
// the child runs in this process's own environment.
extern char** environ;

namespace {

using testing_support::directorySnapshot;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

const std::string kSample = KINFOLIO_SAMPLE;
const std::string kSampleGedcom = KINFOLIO_SAMPLE_GEDCOM;

// The program run with files limited to `bytes` (ulimit -f), as a child of
// this process, which lowers its own soft limit only for the spawn.
testing_support::ProgramRun runWithFileSizeLimit(rlim_t bytes,
                                                 const std::vector<std::string>& arguments,
                                                 const std::string& directory) {
  // A child inherits its resource limits through fork and exec, so lowering them here is what
  // limits the program. Only rlim_cur changes: an unprivileged process may raise its soft limit
  // again up to the hard one, but could not restore a lowered hard limit.
  rlimit saved{};
  EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  limited.rlim_cur = bytes;
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  testing_support::ProgramRun run =
      testing_support::runProgram(KINFOLIO_PROGRAM, arguments, "", directory);
  // Restored before returning, because until then this process is bound by the limit too, and a
  // larger file written by the test itself would fail.
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  return run;
}

// Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default kills the process. Status 1 with the
// text "File too large" therefore also shows that the program outlives the signal and reports the
// failed write.
TEST(HostileRun, AFileSizeLimitIsAFailedWriteThatLeavesNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    // In bytes. It must stay below what the run would write, or the run succeeds and the status
    // check fails.
    rlim_t limit;
  } cases[] = {
      {"import", {"import", kSampleGedcom, "new/DB"}, 5000},
      {"export", {"export", kSample, "out.ged"}, 1000},
      {"report replacing a file", {"report", kSample, "39", "-o", "old.txt"}, 2000},
      {"report into a new file", {"report", kSample, "39", "-o", "new.txt"}, 2000},
      {"report appending", {"report", kSample, "39", "-o", "old.txt", "--append"}, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh directory for each case, with old.txt in it even where the arguments do not name it.
    // The snapshots then have to agree on both counts: nothing new left over and the earlier
    // report unchanged.
    TempDir here;
    writeBytes(here.file("old.txt"), "an earlier report\r\n");
    auto before = directorySnapshot(here.path());
    testing_support::ProgramRun run = runWithFileSizeLimit(c.limit, c.arguments, here.path());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    EXPECT_EQ(directorySnapshot(here.path()), before);
  }
}

// A run of the program whose output goes nowhere, to be signalled.
pid_t spawnQuietly(const std::vector<std::string>& arguments) {
  std::vector<std::string> words = arguments;
  // The program's name goes in before any pointer is taken, since an insertion moves the strings.
  // `words` owns the text that argv points into and so has to live until posix_spawn returns.
  words.insert(words.begin(), KINFOLIO_PROGRAM);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With no pipe to drain, the child cannot block on its output while the test sleeps.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawn returns the error number instead of setting errno, and takes argv[0] as a path
  // without searching PATH.
  EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Returns the raw wait status, to be taken apart with WIFSIGNALED, WIFEXITED and their kin. A wait
// cut short by a signal to this process is begun again.
int waitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// The 32,767-person family as a database and as the GEDCOM its export
// writes: an import or export long enough to be caught mid-run.
struct LargeInputs {
  TempDir dir;
  LargeInputs() {
    host::RealFileSystem files;
    EXPECT_TRUE(paf::writeDatabase(files, dir.file("db"), testing_support::buildLargeFamily().data)
                    .status.ok);
    // The program's own uninterrupted export makes large.ged, so a later export that finishes can
    // be compared with it byte for byte.
    testing_support::ProgramRun run = testing_support::runProgram(
        KINFOLIO_PROGRAM, {"export", dir.file("db"), dir.file("large.ged")});
    EXPECT_EQ(run.status, 0) << run.err;
  }
};

TEST(HostileRun, ImportAndExportStoppedBySignalsLeaveNothingHalfWritten) {
  LargeInputs inputs;
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
  struct Command {
    const char* what;
    // The lambdas capture nothing and so convert to plain function pointers. They join the name
    // straight on to `target`, which relies on TempDir::path() ending in a separator.
    std::vector<std::string> (*arguments)(const LargeInputs&, const std::string& target);
    std::size_t entriesWhenDone;
  } commands[] = {
      {"import",
       [](const LargeInputs& in, const std::string& target) {
         return std::vector<std::string>{"import", in.dir.file("large.ged"), target + "DB"};
       },
       1},
      {"export",
       [](const LargeInputs& in, const std::string& target) {
         return std::vector<std::string>{"export", in.dir.file("db"), target + "out.ged"};
       },
       1},
  };
  for (const Command& command : commands) {
    int interrupted = 0;
    for (int round = 0; round < 12; ++round) {
      // Twelve rounds give each signal four turns, at delays that grow with the square of the
      // round: 0, 2, 8, 18 and so on up to 242 ms, closest together near the start of the run.
      int number = signals[round % 3];
      SCOPED_TRACE(std::string(command.what) + ", round " + std::to_string(round) + ", " +
                   strsignal(number));
      TempDir target;
      pid_t pid = spawnQuietly(command.arguments(inputs, target.path()));
      std::this_thread::sleep_for(std::chrono::milliseconds(round * round * 2));
      ::kill(pid, number);
      // The child is reaped only after the signal is sent. Until then a finished child keeps its
      // pid, so kill cannot reach an unrelated process.
      int status = waitFor(pid);
      auto left = directorySnapshot(target.path());
      // The program has to die of the signal itself. An ordinary exit with 128 + n would land in
      // the other branch and fail its assertion.
      if (WIFSIGNALED(status)) {
        ++interrupted;
        EXPECT_EQ(WTERMSIG(status), number);
        // The message is evaluated only on failure, so begin() is not dereferenced on an empty
        // map.
        EXPECT_TRUE(left.empty()) << left.begin()->first;
      } else {
        // Done before the signal came: the whole database or file.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(left.size(), command.entriesWhenDone);
        if (std::string(command.what) == "import") {
          EXPECT_EQ(directorySnapshot(target.file("DB")).size(), 3u);
        } else {
          EXPECT_EQ(readBytes(target.file("out.ged")), readBytes(inputs.dir.file("large.ged")));
        }
      }
    }
    // Without this, a machine fast enough to finish every round early would pass without testing
    // an interruption.
    EXPECT_GT(interrupted, 0) << command.what;
  }
}

}  // namespace
