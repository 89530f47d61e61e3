// How two people are related, on the largest database PAF 2 can hold: the
// slowest of 100 random pairs, each a whole `relate` as the command runs it
// (opening the database, the search, the printed answer), against reading
// the three database files once. The two take turns in the same rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "console/line_console.h"
#include "flow/database_opening.h"
#include "flow/relate_command.h"
#include "host/real_file_system.h"
#include "paf/file_names.h"
#include "testing/large_family.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

size_t readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str().size();
}

double baselineSeconds(const std::string& dir) {
  auto start = Clock::now();
  size_t total = readAll(dir + paf::kNameFile) + readAll(dir + paf::kIndividualFile) +
                 readAll(dir + paf::kMarriageFile);
  double seconds = secondsSince(start);
  if (total == 0) std::cerr << "empty database\n";
  return seconds;
}

double openSeconds(const std::string& dir) {
  host::RealFileSystem files;
  auto start = Clock::now();
  flow::OpenedDatabase opened = flow::openDatabaseDirectory(files, dir);
  double seconds = secondsSince(start);
  if (opened.failure != flow::OpenFailure::None) std::cerr << "cannot open\n";
  return seconds;
}

double relateSeconds(const std::string& dir, int first, int second, size_t& lines) {
  host::RealFileSystem files;
  std::ostringstream text;
  std::ostringstream errors;
  auto start = Clock::now();
  int status;
  {
    console::LineConsole screen(text);
    status = flow::runRelateCommand({dir, std::to_string(first), std::to_string(second)}, files,
                                    screen, errors);
  }
  double seconds = secondsSince(start);
  if (status != 0) std::cerr << "relate failed: " << errors.str();
  std::string printed = text.str();
  lines = static_cast<size_t>(std::count(printed.begin(), printed.end(), '\n'));
  return seconds;
}

}  // namespace

int main() {
  testing_support::LargeFamily family = testing_support::buildLargeFamily();
  std::string dir = bench_support::writeFamilyDatabase("kinfolio-relate-bench", family);
  if (dir.empty()) return 1;
  host::RealFileSystem files;
  int count = static_cast<int>(family.data.individuals.size());
  std::mt19937 random(14);
  std::uniform_int_distribution<int> rin(1, count);

  double baseline = 1e9;
  double slowest = 0;
  double total = 0;
  int slowestFirst = 0, slowestSecond = 0;
  size_t slowestLines = 0;
  for (int pair = 0; pair < 100; ++pair) {
    int first = rin(random);
    int second = rin(random);
    // Each pair's time is its best of three runs, each run after a baseline
    // run, so a pair is not slow only because the machine was busy.
    double best = 1e9;
    size_t lines = 0;
    for (int run = 0; run < 3; ++run) {
      baseline = std::min(baseline, baselineSeconds(dir));
      best = std::min(best, relateSeconds(dir, first, second, lines));
    }
    total += best;
    if (best > slowest) {
      slowest = best;
      slowestFirst = first;
      slowestSecond = second;
      slowestLines = lines;
    }
  }
  std::printf(
      "relate, 100 random pairs of %d people, ms: mean %.2f, slowest %.2f (%d to %d, %zu "
      "lines)\n",
      count, total / 100 * 1e3, slowest * 1e3, slowestFirst, slowestSecond, slowestLines);
  double open = 1e9;
  for (int run = 0; run < 5; ++run) open = std::min(open, openSeconds(dir));
  std::printf("reading the database once, ms: measured %.2f\n", baseline * 1e3);
  std::printf("opening it as relate does (snapshot, name index, settings), ms: measured %.2f\n",
              open * 1e3);
  double ratio = slowest / baseline;
  std::printf("slowest relate vs reading the database: measured %.2fx, target 5x, %s\n", ratio,
              ratio <= 5 ? "ok" : "FAIL");
  std::filesystem::remove_all(dir);
  return 0;
}
