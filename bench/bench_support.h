#pragma once

// What the benchmarks share: generated name texts, best-of timing, and the
// one line each target prints ("NAME: measured X, target Y, ok" or FAIL).

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/report_command.h"
#include "console/line_console.h"
#include "host/real_file_system.h"
#include "paf/database_writer.h"
#include "testing/large_family.h"
#include "testing/syllable_words.h"

namespace bench_support {

using testing_support::kSyllables;
using testing_support::syllableWord;

// The shortest of `repetitions` runs of the work, in seconds.
template <typename Work>
double bestSeconds(int repetitions, Work work) {
  double best = 1e300;
  for (int i = 0; i < repetitions; ++i) {
    auto start = std::chrono::steady_clock::now();
    work();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

// The same, with `prepare` run before each run and not timed (putting back
// what the previous run changed).
template <typename Prepare, typename Work>
double bestSeconds(int repetitions, Prepare prepare, Work work) {
  double best = 1e300;
  for (int i = 0; i < repetitions; ++i) {
    prepare();
    best = std::min(best, bestSeconds(1, work));
  }
  return best;
}

// One run of the report command, its screen lines sent where a batch run's
// standard output goes when redirected away: its seconds. A failure is said
// on standard error.
inline double reportCommandSeconds(const cli::ReportCommandOptions& options) {
  host::RealFileSystem files;
  std::ofstream sink("/dev/null");
  console::LineConsole screen(sink);
  std::ostringstream errors;
  auto start = std::chrono::steady_clock::now();
  int status = cli::runReportCommand(options, files, screen, errors);
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (status != 0) std::cerr << "report failed: " << errors.str();
  return took.count();
}

inline void printTarget(const char* name, double measured, double target, const char* unit = "") {
  std::printf("%s: measured %.2f%s, target %g%s, %s\n", name, measured, unit, target, unit,
              measured <= target ? "ok" : "FAIL");
}

// Writes the database into a fresh directory named for the benchmark and the
// process under the system's temporary directory, so that benchmarks run at
// the same time from other checkouts never share it; the directory, or ""
// after a message on standard error.
inline std::string writeFamilyDatabase(const char* benchName, const paf::NewDatabase& data) {
  std::string dir = (std::filesystem::temp_directory_path() /
                     (std::string(benchName) + "-" + std::to_string(getpid()) + "/"))
                        .string();
  std::filesystem::remove_all(dir);
  host::RealFileSystem files;
  paf::WriteResult written = paf::writeDatabase(files, dir, data);
  if (!written.status.ok) {
    std::fprintf(stderr, "%s\n", written.status.message.c_str());
    return "";
  }
  return dir;
}

inline std::string writeFamilyDatabase(const char* benchName,
                                       const testing_support::LargeFamily& family) {
  return writeFamilyDatabase(benchName, family.data);
}

}  // namespace bench_support
