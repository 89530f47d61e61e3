// GEDCOM files far larger than any database PAF 2 holds, read by the program
// as a process of its own under a limit on its address space: what it keeps
// follows the database and one record, not the size of the file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KINFOLIO_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KINFOLIO_ADDRESS_SANITIZER 1
#endif

namespace {

using testing_support::TempDir;

// Far below what holding a 100 MB file, let alone its lines, would take.
constexpr rlim_t kAddressSpace = 64 << 20;
constexpr std::size_t kMegabyte = 1 << 20;

struct LimitedRun {
  int status = -1;  // the exit status; 128 + n after signal n
  std::string out;
};

// The program with the arguments under the address-space limit; standard
// output and error both into `outputFile`, read back.
LimitedRun runLimited(const std::vector<std::string>& arguments, const std::string& outputFile) {
  std::vector<std::string> args = arguments;
  args.insert(args.begin(), KINFOLIO_PROGRAM);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    struct rlimit limit {
      kAddressSpace, kAddressSpace
    };
    int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (setrlimit(RLIMIT_AS, &limit) != 0 || out < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) {
      _exit(126);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  LimitedRun run;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = testing_support::readBytes(outputFile);
  return run;
}

// Writes `head`, then `line` until the file has about `size` bytes, then
// `tail`; a megabyte at a time, so the test itself holds little.
void writeGedcom(const std::string& path, const std::string& head, const std::string& line,
                 std::size_t size, const std::string& tail) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::string block;
  while (block.size() + line.size() <= kMegabyte) block += line;
  bool written = std::fputs(head.c_str(), file) >= 0;
  for (std::size_t done = 0; written && done < size; done += block.size()) {
    written = std::fwrite(block.data(), 1, block.size(), file) == block.size();
  }
  written = written && std::fputs(tail.c_str(), file) >= 0;
  ASSERT_EQ(std::fclose(file), 0);
  ASSERT_TRUE(written);
}

const std::string kHead = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Lee/\n";
const std::string kTail = "0 @F1@ FAM\n1 WIFE @I1@\n0 TRLR\n";

struct LargeFile {
  const char* name;
  std::string head;      // after kHead
  std::string line;      // repeated under the one record
  std::string tail;      // before kTail
  std::size_t size;      // of the file, about
  bool report;           // read directly by the report rather than imported
  const char* expected;  // in what the program prints
};

TEST(BoundedMemory, AFileFarLargerThanADatabaseIsReadInLittleMemory) {
#if defined(KINFOLIO_ADDRESS_SANITIZER)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
  const std::string cut = "lines beyond what one record or one line is read for, dropped: ";
  const LargeFile cases[] = {
      {"short lines under one record", "", "1 FAMS @F1@\n", "", 100 * kMegabyte, false,
       "dropped: 87"},
      {"a note of 100 MB", "1 NOTE begins\n", "2 CONC " + std::string(92, 'x') + "\n", "",
       100 * kMegabyte, false, "individuals: 1 "},
      {"a name of 100 MB", "1 NAME Ann /Lee/ ", std::string(1000, 'y'), "\n", 100 * kMegabyte,
       false, "dropped: 1 (first at line 5)"},
      {"50 MB read directly by the report", "", "1 FAMS @F1@\n", "", 50 * kMegabyte, true, "LEE"},
      // Counted as millions of people, kept as one.
      {"one record over and over, read directly", "", "0 @I1@ INDI\n", "", 50 * kMegabyte, true,
       "LEE"},
  };
  for (const LargeFile& c : cases) {
    TempDir dir;
    std::string gedcom = dir.file("large.ged");
    writeGedcom(gedcom, kHead + c.head, c.line, c.size, c.tail + kTail);
    std::vector<std::string> arguments = {"import", gedcom, dir.file("db")};
    if (c.report) arguments = {"report", gedcom, "1", "-o", "-"};
    LimitedRun run = runLimited(arguments, dir.file("output.txt"));
    EXPECT_EQ(run.status, 0) << c.name << ":\n" << run.out;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.name << ":\n" << run.out;
  }
}

// A file read directly holds what the file holds: one of more people than
// the address space allows is refused with the status of a file that cannot
// be read, and says why, rather than ending by a failed allocation.
TEST(BoundedMemory, MorePeopleThanTheMemoryHoldsIsRefusedInWords) {
#if defined(KINFOLIO_ADDRESS_SANITIZER)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
  TempDir dir;
  std::string gedcom = dir.file("many.ged");
  writeGedcom(gedcom, "0 HEAD\n1 CHAR UTF-8\n", "0 INDI\n1 NAME Ann /Lee/\n", 40 * kMegabyte,
              "0 TRLR\n");
  LimitedRun run = runLimited({"report", gedcom, "1", "-o", "-"}, dir.file("output.txt"));
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_NE(run.out.find("many.ged: more than the memory this run may use can hold"),
            std::string::npos)
      << run.out;
}

}  // namespace
