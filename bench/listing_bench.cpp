// `kinfolio check` and `kinfolio list --no-parents` over the largest
// database PAF 2 can hold, 32,767 individuals (testing/large_family.h), as
// whole processes against the floor: a process that reads the three files
// and writes as many bytes as the command prints.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/process_runs.h"
#include "testing/large_family.h"

namespace {

constexpr int kRounds = 15;

// The size of what the command prints, from one run of it into a file.
std::size_t outputBytes(const std::vector<std::string>& command, const std::string& file) {
  bench_support::ProcessRun run = bench_support::runProcess(command, file);
  std::size_t bytes = std::filesystem::file_size(file);
  std::filesystem::remove(file);
  return run.status == -1 ? 0 : bytes;
}

bool compare(const char* name, const std::vector<std::string>& command, const std::string& dir) {
  std::size_t bytes = outputBytes(command, dir + "OUTPUT.TXT");
  if (bytes == 0) {
    std::fprintf(stderr, "%s printed nothing\n", name);
    return false;
  }
  std::vector<std::string> floor = {REPORT_FLOOR, dir, std::to_string(bytes), "/dev/null"};
  bench_support::Comparison c = bench_support::compareProcesses(command, 1, floor, kRounds, "");
  std::printf("whole process: %s (%zu bytes printed), ms: median %.1f; floor %.2f\n", name, bytes,
              c.programSeconds * 1e3, c.floorSeconds * 1e3);
  std::string target = std::string("whole-process ") + name + " vs reading the database";
  bench_support::printTarget(target.c_str(), c.ratio, 3, "x");
  return true;
}

}  // namespace

int main() {
  testing_support::LargeFamily family = testing_support::buildLargeFamily();
  std::string dir = bench_support::writeFamilyDatabase("kinfolio-listing-bench", family);
  if (dir.empty()) return 1;
  bool ok = compare("check", {KINFOLIO_PROGRAM, "check", dir, "--no-pager"}, dir) &&
            compare("list --no-parents",
                    {KINFOLIO_PROGRAM, "list", dir, "--no-parents", "--no-pager"}, dir);
  std::filesystem::remove_all(dir);
  return ok ? 0 : 1;
}
