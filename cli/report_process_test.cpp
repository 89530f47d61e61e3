// The report command run as the user runs it: as a process of its own, with
// real standard streams, signals and other processes beside it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/real_file_system.h"
#include "testing/large_family.h"
#include "testing/temp_dir.h"

extern char** environ;

namespace {

using testing_support::directorySnapshot;
using testing_support::readBytes;
using testing_support::TempDir;

// One run of the program. Standard output goes to a pipe the test reads (or
// to `stdoutPath` when set); standard error is kept in a file.
class Child {
 public:
  // `temporary`, when set, is the program's $TMPDIR.
  explicit Child(std::vector<std::string> args, const std::string& stdoutPath = "",
                 const std::string& temporary = "")
      : args_(std::move(args)) {
    for (char** variable = environ; *variable != nullptr; ++variable) {
      if (temporary.empty() || std::strncmp(*variable, "TMPDIR=", 7) != 0) {
        environment_.emplace_back(*variable);
      }
    }
    if (!temporary.empty()) environment_.push_back("TMPDIR=" + temporary);
    args_.insert(args_.begin(), KINFOLIO_PROGRAM);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutPath.empty()) {
      int ends[2];
      EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
      out_ = ends[0];
      posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
      spawn(actions);
      ::close(ends[1]);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
      spawn(actions);
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (out_ >= 0) ::close(out_);
    if (pid_ > 0) wait();
  }

  // Reads standard output until `bytes` have come (or it ends).
  std::string read(size_t bytes) {
    std::string got;
    char buffer[4096];
    while (got.size() < bytes) {
      ssize_t n = ::read(out_, buffer, std::min(sizeof buffer, bytes - got.size()));
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }
  std::string readAll() { return read(static_cast<size_t>(-1)); }
  void closeOutput() {
    ::close(out_);
    out_ = -1;
  }
  void signal(int number) { ::kill(pid_, number); }
  // The wait status.
  int wait() {
    if (out_ >= 0) readAll();
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    status_ = status;
    return status;
  }
  // The wait status, without reading standard output, once the program
  // has ended; -1 (and the program killed) when it is still running after
  // five seconds.
  int waitWithoutReading() {
    int status = 0;
    for (int tries = 0; tries < 500; ++tries) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
      usleep(10 * 1000);
    }
    ::kill(pid_, SIGKILL);
    wait();
    return -1;
  }
  std::string errors() const { return readBytes(errorsFile_.file("stderr")); }

 private:
  void spawn(posix_spawn_file_actions_t& actions) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile_.file("stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (std::string& arg : args_) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment_) envp.push_back(variable.data());
    envp.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
  }

  std::vector<std::string> args_;
  std::vector<std::string> environment_;
  TempDir errorsFile_;
  pid_t pid_ = -1;
  int out_ = -1;
  int status_ = 0;
};

bool exitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

// The 32,767-person family written once for all tests of this program.
struct LargeDatabase {
  TempDir dir;
  testing_support::LargeFamily family = testing_support::buildLargeFamily();
  LargeDatabase() {
    host::RealFileSystem files;
    EXPECT_TRUE(paf::writeDatabase(files, dir.path(), family.data).status.ok);
  }
  std::string middle() const {
    return std::to_string(testing_support::largeFamilyMiddleRin(family));
  }
  std::string early() const { return std::to_string(family.generations[3][5]); }
};

const LargeDatabase& largeDatabase() {
  static LargeDatabase database;
  return database;
}

std::vector<std::string> reportArgs(const std::string& db, const std::string& rin,
                                    const std::string& output) {
  return {"report", db, rin, "--output", output, "--append", "--date", "12-20-2026"};
}

TEST(ReportProcess, TwoReportsAtOnceInOneDirectoryEachAsAlone) {
  const LargeDatabase& db = largeDatabase();
  TempDir out;
  auto before = directorySnapshot(db.dir.path());
  const std::string rins[2] = {db.middle(), db.early()};
  std::string alone[2];
  for (int k = 0; k < 2; ++k) {
    Child run(reportArgs(db.dir.path(), rins[k], out.file("alone" + std::to_string(k))),
              out.file("screen-alone" + std::to_string(k)));
    ASSERT_TRUE(exitedWith(run.wait(), 0)) << run.errors();
    alone[k] = readBytes(out.file("alone" + std::to_string(k)));
  }
  ASSERT_GT(alone[0].size(), 1000000u);
  for (int round = 0; round < 3; ++round) {
    std::string names[2] = {out.file("together0-" + std::to_string(round)),
                            out.file("together1-" + std::to_string(round))};
    Child first(reportArgs(db.dir.path(), rins[0], names[0]), names[0] + ".screen");
    Child second(reportArgs(db.dir.path(), rins[1], names[1]), names[1] + ".screen");
    ASSERT_TRUE(exitedWith(first.wait(), 0)) << first.errors();
    ASSERT_TRUE(exitedWith(second.wait(), 0)) << second.errors();
    for (int k = 0; k < 2; ++k) {
      EXPECT_TRUE(readBytes(names[k]) == alone[k]) << "round " << round << ", report " << k;
      EXPECT_EQ(readBytes(names[k] + ".screen"),
                readBytes(out.file("screen-alone" + std::to_string(k))));
    }
  }
  EXPECT_EQ(directorySnapshot(db.dir.path()), before);
}

TEST(ReportProcess, StandardOutputThatCannotBeWritten) {
  const LargeDatabase& db = largeDatabase();
  TempDir out;
  std::string output = out.file("OUT.TXT");
  // A full disk: a message and status 1.
  {
    Child run(reportArgs(db.dir.path(), db.middle(), output), "/dev/full");
    EXPECT_TRUE(exitedWith(run.wait(), 1));
    EXPECT_NE(run.errors().find("cannot write to standard output: No space left on device"),
              std::string::npos)
        << run.errors();
  }
  // A closed standard output: found before anything is written.
  {
    std::remove(output.c_str());
    std::string command = std::string("exec ") + KINFOLIO_PROGRAM + " report " + db.dir.path() +
                          " " + db.middle() + " --output " + output + " >&-";
    int status = std::system(("sh -c '" + command + " 2>" + out.file("err") + "'").c_str());
    EXPECT_TRUE(exitedWith(status, 1)) << status;
    EXPECT_NE(readBytes(out.file("err")).find("standard output is closed"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(output));
  }
  // A reader that went away: no message, and the status of SIGPIPE.
  {
    Child run(reportArgs(db.dir.path(), db.middle(), output));
    EXPECT_FALSE(run.read(100).empty());
    run.closeOutput();
    int status = run.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
    EXPECT_EQ(run.errors(), "");
  }
}

TEST(ReportProcess, InterruptedReportLeavesNothingAndEndsByTheSignal) {
  const LargeDatabase& db = largeDatabase();
  TempDir out;
  TempDir temporary;  // the program's $TMPDIR
  std::string output = out.file("OUT.TXT");
  testing_support::writeBytes(output, "an earlier report\r\n");
  auto before = directorySnapshot(db.dir.path());
  for (int number : {SIGINT, SIGTERM, SIGPIPE}) {
    Child run(reportArgs(db.dir.path(), db.middle(), output), "", temporary.path());
    // Lines have come, and the rest waits on the pipe: the report is mid-run.
    EXPECT_EQ(run.read(20000).size(), 20000u);
    if (number == SIGPIPE) {
      run.closeOutput();
    } else {
      run.signal(number);
    }
    int status = run.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number)
        << strsignal(number) << ": " << status;
    EXPECT_EQ(readBytes(output), "an earlier report\r\n") << strsignal(number);
    EXPECT_EQ(directorySnapshot(db.dir.path()), before) << strsignal(number);
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path())) << strsignal(number);
  }
  // The next run is the run that was never interrupted.
  Child whole(reportArgs(db.dir.path(), db.middle(), out.file("whole")), "/dev/null");
  ASSERT_TRUE(exitedWith(whole.wait(), 0)) << whole.errors();
  Child again(reportArgs(db.dir.path(), db.middle(), output), "/dev/null");
  ASSERT_TRUE(exitedWith(again.wait(), 0)) << again.errors();
  EXPECT_TRUE(readBytes(output) == "an earlier report\r\n" + readBytes(out.file("whole")));
}

// The large family as a GEDCOM file, which every command reads by importing
// it into a private directory under $TMPDIR for the run.
const std::string& largeGedcom() {
  static TempDir dir;
  static std::string file = [] {
    std::string path = dir.file("large.ged");
    Child run({"export", largeDatabase().dir.path(), path}, "/dev/null");
    EXPECT_TRUE(exitedWith(run.wait(), 0)) << run.errors();
    return path;
  }();
  return file;
}

bool holdsAnything(const std::string& directory) {
  std::error_code error;
  return !std::filesystem::is_empty(directory, error) && !error;
}

TEST(CommandProcess, SignalWhileReadingAGedcomFileLeavesNoTemporaryDatabase) {
  const std::string& gedcom = largeGedcom();
  const LargeDatabase& db = largeDatabase();
  TempDir out;
  struct Case {
    std::vector<std::string> args;
    int signal;
  } cases[] = {
      {{"find", gedcom, "abbott"}, SIGTERM},
      {{"search", gedcom, "--surname", "baker"}, SIGINT},
      {{"relate", gedcom, db.middle(), db.early()}, SIGHUP},
      {{"export", gedcom, out.file("copy.ged")}, SIGTERM},
      {{"check", gedcom}, SIGINT},
      {{"list", gedcom, "--no-parents"}, SIGHUP},
  };
  for (const Case& c : cases) {
    TempDir temporary;
    Child run(c.args, "/dev/null", temporary.path());
    // The signal comes while the file is being imported for the run.
    while (!holdsAnything(temporary.path())) usleep(200);
    run.signal(c.signal);
    int status = run.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal)
        << c.args[0] << ": " << status << " " << run.errors();
    EXPECT_FALSE(holdsAnything(temporary.path())) << c.args[0];
  }
  EXPECT_FALSE(std::filesystem::exists(out.file("copy.ged")));
}

// A crash or an abort (here sent by kill to an export of the .ged file,
// whose write waits on a pipe that nobody reads) still removes the private
// database directory, and the signal ends the process as it would have.
TEST(CommandProcess, CrashOrAbortLeavesNoTemporaryDatabase) {
  const std::string& gedcom = largeGedcom();
  for (int number : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL}) {
    TempDir temporary;
    Child run({"export", gedcom, "-"}, "", temporary.path());
    // The export has begun, so the file was imported; then its write waits.
    EXPECT_EQ(run.read(1).size(), 1u) << strsignal(number);
    ASSERT_TRUE(holdsAnything(temporary.path())) << strsignal(number);
    usleep(200 * 1000);
    run.signal(number);
    int status = run.waitWithoutReading();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number)
        << strsignal(number) << ": " << status << " " << run.errors();
    EXPECT_FALSE(holdsAnything(temporary.path())) << strsignal(number);
  }
}

// Standard output a pipe that nobody reads: the write waits, and a signal
// still ends the process, by that signal.
TEST(CommandProcess, SignalEndsAWriteThatWaits) {
  const LargeDatabase& db = largeDatabase();
  const std::vector<std::string> cases[] = {
      {"report", db.dir.path(), db.middle(), "--output", "-"},
      {"report", db.dir.path(), db.middle(), "--json"},
      {"report", db.dir.path(), db.middle()},
      {"find", db.dir.path(), "abbott"},
  };
  for (const std::vector<std::string>& args : cases) {
    Child run(args);
    // The pipe is full: the program waits in a write.
    EXPECT_EQ(run.read(1).size(), 1u);
    usleep(300 * 1000);
    run.signal(SIGTERM);
    int status = run.waitWithoutReading();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
        << args[0] << " " << args.back() << ": " << status;
  }
  // A print command that never reads.
  Child printing({"report", db.dir.path(), db.middle(), "--printer=|sleep 8"}, "/dev/null");
  usleep(500 * 1000);
  printing.signal(SIGTERM);
  int status = printing.waitWithoutReading();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

}  // namespace
