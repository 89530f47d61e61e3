// The import, the export and the report's output file under what an unlucky
// or hostile run meets: a limit on the size of files, and signals.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "host/real_file_system.h"
#include "paf/database_writer.h"
#include "testing/large_family.h"
#include "testing/realistic_gedcom.h"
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

// A run of the program with standard input from a pipe the test writes to
// (or /dev/null) and its output nowhere, $TMPDIR set to `temporary`.
struct Spawned {
  pid_t pid = -1;
  int input = -1;  // the pipe's writing end, when standard input is one
};

Spawned spawnFed(const std::vector<std::string>& arguments, const std::string& directory,
                 const std::string& temporary, bool piped) {
  std::vector<std::string> words = arguments;
  words.insert(words.begin(), KINFOLIO_PROGRAM);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::strncmp(*variable, "TMPDIR=", 7) != 0) variables.emplace_back(*variable);
  }
  variables.push_back("TMPDIR=" + temporary);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  Spawned spawned;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int ends[2] = {-1, -1};
  if (piped) {
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  EXPECT_EQ(posix_spawn(&spawned.pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  if (piped) {
    ::close(ends[0]);
    spawned.input = ends[1];
  }
  return spawned;
}

// Writes `start` and then `again` over and over to the pipe until the
// reader has gone.
std::thread feedWithoutEnd(int pipe, std::string start, std::string again) {
  return std::thread([pipe, start = std::move(start), again = std::move(again)] {
    // A write to a pipe whose reader was killed fails (EPIPE) instead of
    // ending the test.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
    auto all = [pipe](const std::string& bytes) {
      for (std::size_t at = 0; at < bytes.size();) {
        ssize_t put = ::write(pipe, bytes.data() + at, bytes.size() - at);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        at += static_cast<std::size_t>(put);
      }
      return true;
    };
    if (all(start)) {
      while (all(again)) {
      }
    }
    ::close(pipe);
  });
}

// How long a whole run of the program takes, in microseconds, so that the
// signals of a test can fall all over one; its status is the run's.
long long timedRun(const std::vector<std::string>& arguments, const std::string& directory,
                   int& status) {
  auto started = std::chrono::steady_clock::now();
  status = testing_support::runProgram(KINFOLIO_PROGRAM, arguments, "", directory).status;
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               started)
      .count();
}

// Waits a moment somewhere within `span` microseconds.
void sleepWithin(std::mt19937& random, long long span) {
  std::this_thread::sleep_for(
      std::chrono::microseconds(random() % static_cast<unsigned long long>(span + 1)));
}

// The signals of the trials in turn: the three an interruption is, and the
// one nothing can catch.
constexpr int kTrialSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGKILL};

// Standard input that never ends, a piece at a time with no bound on its
// memory, as a file is: a signal at any moment ends the run by that signal
// (SIGKILL included), and nothing is left, not even the copy kept of it.
TEST(HostileRun, StandardInputWithoutEndStopsAtAnySignalAndLeavesNothing) {
  struct Command {
    const char* what;
    std::vector<std::string> arguments;
    std::string start, again;  // what standard input holds: start, then again without end
  } commands[] = {
      // A header without CHAR: the whole input is read to choose the set.
      {"import, one note continued",
       {"import", "-", "DB"},
       "0 HEAD\n0 @N1@ NOTE a\n",
       "1 CONC " + std::string(120, 'n') + "\n"},
      {"import, notes", {"import", "-", "DB"}, "0 HEAD\n1 CHAR UTF-8\n", "0 NOTE marker\n"},
      {"report, one entry", {"report", kSample, "--rin-file", "-"}, "39 ", std::string(64, '7')},
  };
  std::mt19937 random(29);
  for (const Command& command : commands) {
    for (int trial = 0; trial < 28; ++trial) {
      int number = kTrialSignals[trial % 4];
      SCOPED_TRACE(std::string(command.what) + ", trial " + std::to_string(trial) + ", " +
                   strsignal(number));
      TempDir here, temporary;
      Spawned run = spawnFed(command.arguments, here.path(), temporary.path(), true);
      std::thread feeder = feedWithoutEnd(run.input, command.start, command.again);
      sleepWithin(random, 150000);
      ::kill(run.pid, number);
      int status = waitFor(run.pid);
      feeder.join();
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << status;
      EXPECT_TRUE(directorySnapshot(here.path()).empty());
      EXPECT_TRUE(directorySnapshot(temporary.path()).empty());
    }
  }
}

// A report of a .ged file large enough to be read in parts by threads,
// interrupted at any moment of the run (the threads reading, the report
// being written): it ends by the signal, and leaves no file or directory
// of its own beside the output or in $TMPDIR, and no output unless whole.
TEST(HostileRun, ReportOfALargeGedcomFileStoppedAtAnyMomentLeavesNothing) {
  TempDir inputs;
  const std::string gedcom = inputs.file("large.ged");
  // Some megabytes: more than the reading looks at before it cuts parts.
  ASSERT_TRUE(testing_support::writeRealisticGedcom(gedcom, 20000));
  const std::vector<std::string> arguments = {"report", gedcom, "1", "-o", "out.txt"};
  long long span = 0;
  std::string whole;
  {
    TempDir here;
    int status = -1;
    span = timedRun(arguments, here.path(), status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(directorySnapshot(here.path()).size(), 1u);
    whole = readBytes(here.file("out.txt"));
  }
  const int signals[] = {SIGINT, SIGTERM};
  std::mt19937 random(11);
  int interrupted = 0;
  for (int trial = 0; trial < 24; ++trial) {
    int number = signals[trial % 2];
    SCOPED_TRACE("trial " + std::to_string(trial) + ", " + strsignal(number));
    TempDir here, temporary;
    Spawned run = spawnFed(arguments, here.path(), temporary.path(), false);
    sleepWithin(random, span);
    ::kill(run.pid, number);
    int status = waitFor(run.pid);
    auto left = directorySnapshot(here.path());
    if (WIFSIGNALED(status)) {
      ++interrupted;
      EXPECT_EQ(WTERMSIG(status), number);
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // Nothing, or (the signal came once it was written) the whole report.
    if (!left.empty() || !WIFSIGNALED(status)) {
      EXPECT_EQ(left.size(), 1u) << left.begin()->first;
      EXPECT_TRUE(left.count("out.txt") == 1 && readBytes(here.file("out.txt")) == whole);
    }
    EXPECT_TRUE(directorySnapshot(temporary.path()).empty());
  }
  EXPECT_GT(interrupted, 12);
}

// A listing read from a .ged file whose reader stops early (`| head`): the
// run ends as SIGPIPE ends it, saying nothing, and leaves no private copy
// of the database in $TMPDIR.
TEST(HostileRun, AListingWhoseReaderGoesAwayEndsQuietlyAndLeavesNothing) {
  TempDir here, temporary;
  const std::string gedcom = here.file("tree.ged");
  // Some hundred thousand bytes of each listing: more than a pipe holds.
  ASSERT_TRUE(testing_support::writeRealisticGedcom(gedcom, 6000));
  const std::vector<std::string> listings[] = {
      {"list", gedcom, "--sort", "name"}, {"check", gedcom}};
  for (const std::vector<std::string>& arguments : listings) {
    SCOPED_TRACE(arguments[0]);
    std::vector<std::string> words = arguments;
    words.insert(words.begin(), KINFOLIO_PROGRAM);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = {"TMPDIR=" + temporary.path(), "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    int output[2] = {-1, -1};
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, here.file("err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    char first[64];
    EXPECT_GT(::read(output[0], first, sizeof first), 0);
    ::close(output[0]);
    int status = waitFor(pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
    EXPECT_EQ(readBytes(here.file("err")), "");
    EXPECT_TRUE(directorySnapshot(temporary.path()).empty());
  }
}

// The report of each RIN alone, as --append adds it.
std::string reportText(const std::string& db, const std::string& rin) {
  TempDir dir;
  testing_support::ProgramRun run = testing_support::runProgram(
      KINFOLIO_PROGRAM, {"report", db, rin, "-o", dir.file("one"), "--date", "12-20-2026"});
  EXPECT_EQ(run.status, 0) << run.err;
  return readBytes(dir.file("one"));
}

// --append killed at any moment, by any signal: the file is as it was, or
// holds after it whole reports, never one cut short; only SIGKILL, which
// nothing can catch, may leave the private directory the reports were
// written in beside the file.
TEST(HostileRun, AppendingStoppedAtAnyMomentAddsOnlyWholeReports) {
  LargeInputs inputs;
  testing_support::LargeFamily family = testing_support::buildLargeFamily();
  const std::string db = inputs.dir.file("db");
  const std::vector<std::string> rins = {
      std::to_string(testing_support::largeFamilyMiddleRin(family)),
      std::to_string(family.generations[3][5]), std::to_string(family.generations[6][2])};
  std::vector<std::string> reports;
  for (const std::string& rin : rins) reports.push_back(reportText(db, rin));
  const std::string earlier = "an earlier report\r\n";
  std::vector<std::string> arguments = {"report", db};
  arguments.insert(arguments.end(), rins.begin(), rins.end());
  for (const char* word : {"-o", "out.txt", "--append", "--date", "12-20-2026"}) {
    arguments.push_back(word);
  }
  long long span = 0;
  {
    TempDir here;
    writeBytes(here.file("out.txt"), earlier);
    int status = -1;
    span = timedRun(arguments, here.path(), status);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(readBytes(here.file("out.txt")) == earlier + reports[0] + reports[1] + reports[2]);
  }
  std::mt19937 random(6);
  int cut = 0;
  for (int trial = 0; trial < 40; ++trial) {
    int number = kTrialSignals[trial % 4];
    SCOPED_TRACE("trial " + std::to_string(trial) + ", " + strsignal(number));
    TempDir here, temporary;
    writeBytes(here.file("out.txt"), earlier);
    Spawned run = spawnFed(arguments, here.path(), temporary.path(), false);
    sleepWithin(random, span);
    ::kill(run.pid, number);
    int status = waitFor(run.pid);
    std::string after = readBytes(here.file("out.txt"));
    std::string whole = earlier;
    std::size_t completed = 0;
    while (after != whole && completed < reports.size()) whole += reports[completed++];
    // Compared as a whole: the texts are megabytes, too long to show.
    EXPECT_TRUE(after == whole) << "a report cut short: " << after.size() << " bytes after "
                                << completed << " whole ones";
    if (WIFSIGNALED(status)) ++cut;
    auto left = directorySnapshot(here.path());
    left.erase("out.txt");
    if (number == SIGKILL) {
      for (const auto& entry : left) EXPECT_EQ(entry.first.rfind(".kinfolio-output-", 0), 0u);
    } else {
      EXPECT_TRUE(left.empty()) << left.begin()->first;
    }
  }
  EXPECT_GT(cut, 20);
}

// An import killed outright at any moment leaves the database whole or no
// database: never some of its files.
TEST(HostileRun, ImportKilledAtAnyMomentLeavesAWholeDatabaseOrNone) {
  LargeInputs inputs;
  long long span = 0;
  {
    TempDir target;
    int status = -1;
    span = timedRun({"import", inputs.dir.file("large.ged"), "DB"}, target.path(), status);
    ASSERT_EQ(status, 0);
  }
  std::mt19937 random(7);
  int none = 0;
  for (int trial = 0; trial < 30; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    TempDir target, temporary;
    Spawned run = spawnFed({"import", inputs.dir.file("large.ged"), "new/DB"}, target.path(),
                           temporary.path(), false);
    sleepWithin(random, span);
    ::kill(run.pid, SIGKILL);
    waitFor(run.pid);
    std::string db = target.file("new/DB");
    if (std::filesystem::exists(db)) {
      auto files = directorySnapshot(db);
      EXPECT_EQ(files.size(), 3u);
      for (const char* name : {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"}) {
        EXPECT_EQ(files.count(name), 1u) << name;
      }
    } else {
      ++none;
    }
  }
  EXPECT_GT(none, 0);
}

// A database whose INDIV2.DAT header promises 9,999,999,999 individuals:
// every form of the report sizes itself from the records the file holds.
TEST(HostileRun, AHeaderCountBeyondTheFileCostsNothing) {
  TempDir dir;
  std::filesystem::copy(kSample, dir.file("db"));
  std::string individuals = readBytes(dir.file("db/INDIV2.DAT"));
  individuals.replace(0, 11, " 9999999999");
  writeBytes(dir.file("db/INDIV2.DAT"), individuals);
  for (const char* form : {"--html", "--json", "--spouses"}) {
    SCOPED_TRACE(form);
    TempDir here;
    std::vector<std::string> arguments = {"report", dir.file("db"), "39", form};
    if (std::string(form) != "--json") {
      arguments.insert(arguments.end(), {"-o", "out"});
    }
    testing_support::ProgramRun run =
        testing_support::runProgram(KINFOLIO_PROGRAM, arguments, "", here.path());
    EXPECT_EQ(run.status, 0) << run.err;
    auto left = directorySnapshot(here.path());
    left.erase("out");
    EXPECT_TRUE(left.empty()) << left.begin()->first;
  }
}

// Destinations the user's own shell would refuse: a file he may not write
// (a rename would replace it all the same), and for -o and export alike a
// symbolic link that leads nowhere, neither written through nor replaced.
TEST(HostileRun, OddDestinationsAreRefusedBeforeAnythingIsWritten) {
  TempDir here;
  ASSERT_EQ(chmod(here.path().c_str(), 0777), 0);
  writeBytes(here.file("read-only.txt"), "kept\r\n");
  ASSERT_EQ(chmod(here.file("read-only.txt").c_str(), 0444), 0);
  ASSERT_EQ(symlink("nowhere/marker.txt", here.file("dangling").c_str()), 0);
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    bool asAnotherUser;  // as root, run as nobody: root may write anything
  } cases[] = {
      {"-o a read-only file", {"report", kSample, "39", "-o", "read-only.txt"}, true},
      {"--append to a read-only file",
       {"report", kSample, "39", "-o", "read-only.txt", "--append"},
       true},
      {"-o a dangling link", {"report", kSample, "39", "-o", "dangling"}, false},
      {"--append to a dangling link",
       {"report", kSample, "39", "-o", "dangling", "--append"},
       false},
      {"export to a dangling link", {"export", kSample, "dangling"}, false},
  };
  // The other user runs a copy of the program on a copy of the sample in a
  // directory anyone may enter: the build's own may lie under one only
  // root can (a checkout in a private temporary directory).
  TempDir reachable;
  std::string program = reachable.file("kinfolio");
  std::string sample = reachable.file("sample");
  if (geteuid() == 0) {
    ASSERT_EQ(chmod(reachable.path().c_str(), 0755), 0);
    std::filesystem::copy_file(KINFOLIO_PROGRAM, program);
    std::filesystem::copy(kSample, sample);
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    ASSERT_EQ(chmod(sample.c_str(), 0755), 0);
  }
  auto before = directorySnapshot(here.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int status = -1;
    if (c.asAnotherUser && geteuid() == 0) {
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        std::vector<std::string> words = c.arguments;
        std::replace(words.begin(), words.end(), kSample, sample);
        words.insert(words.begin(), program);
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet < 0 || dup2(quiet, STDOUT_FILENO) < 0 || dup2(quiet, STDERR_FILENO) < 0 ||
            chdir(here.path().c_str()) != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
          _exit(99);
        }
        execv(argv[0], argv.data());
        _exit(98);
      }
      int wait = waitFor(child);
      status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    } else {
      testing_support::ProgramRun run =
          testing_support::runProgram(KINFOLIO_PROGRAM, c.arguments, "", here.path());
      status = run.status;
      EXPECT_NE(run.err.find(c.asAnotherUser ? "ermission" : "leads nowhere"), std::string::npos)
          << run.err;
    }
    EXPECT_EQ(status, 2);
    EXPECT_EQ(directorySnapshot(here.path()), before);
  }
}

}  // namespace
