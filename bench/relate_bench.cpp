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
#include "cli/relate_command.h"
#include "cli/report_command.h"
#include "console/line_console.h"
#include "host/real_file_system.h"
#include "inputs/database_opening.h"
#include "paf/database_writer.h"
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
  inputs::OpenedDatabase opened = inputs::openDatabaseDirectory(files, dir);
  double seconds = secondsSince(start);
  if (opened.failure != inputs::OpenFailure::None) std::cerr << "cannot open\n";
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
    cli::RelateCommandOptions options;
    options.database = dir;
    options.first = std::to_string(first);
    options.second = std::to_string(second);
    status = cli::runRelateCommand(options, files, screen, errors);
  }
  double seconds = secondsSince(start);
  if (status != 0) std::cerr << "relate failed: " << errors.str();
  std::string printed = text.str();
  lines = static_cast<size_t>(std::count(printed.begin(), printed.end(), '\n'));
  return seconds;
}

// The worst shape for the search of every way two people are related: a
// brother and sister in each of 16,000 generations who marry each other, so
// that both lines of every ancestor meet at every marriage above. relate
// runs on the two youngest, and on the youngest and the eldest.
paf::NewDatabase siblingLadder(int generations) {
  paf::NewDatabase db;
  auto add = [&](char sex, int generation) {
    paf::NewIndividual p;
    p.surname = "Ladder";
    p.given1 = (sex == 'M' ? "Son" : "Daughter") + std::to_string(generation);
    p.sex = sex;
    db.individuals.push_back(p);
    return static_cast<std::int32_t>(db.individuals.size());
  };
  std::int32_t husband = add('M', 0);
  std::int32_t wife = add('F', 0);
  for (int g = 1; g < generations; ++g) {
    std::int32_t son = add('M', g);
    std::int32_t daughter = add('F', g);
    db.marriages.push_back({husband, wife, {son, daughter}});
    husband = son;
    wife = daughter;
  }
  return db;
}

// The report of the youngest on the ladder, as `kinfolio report` makes it
// with its lines sent nowhere: the work relate is measured against, since
// both follow every ancestor of the person.
double reportSeconds(const std::string& dir, int rin) {
  cli::ReportCommandOptions options;
  options.database = dir;
  options.rins = {std::to_string(rin)};
  options.outputFile = "/dev/null";
  return bench_support::reportCommandSeconds(options);
}

// The slowest relate on the ladder against the report of its youngest, best
// of three runs each, taking turns.
void ladderLine() {
  constexpr int kGenerations = 16000;
  std::string dir =
      bench_support::writeFamilyDatabase("kinfolio-relate-ladder", siblingLadder(kGenerations));
  if (dir.empty()) return;
  const int youngest = 2 * kGenerations - 1;
  double slowest = 0;
  double report = 1e9;
  for (std::pair<int, int> pair : {std::pair{youngest, youngest + 1}, std::pair{youngest, 1}}) {
    double best = 1e9;
    size_t lines = 0;
    for (int run = 0; run < 3; ++run) {
      report = std::min(report, reportSeconds(dir, youngest));
      best = std::min(best, relateSeconds(dir, pair.first, pair.second, lines));
    }
    slowest = std::max(slowest, best);
  }
  std::printf(
      "relate on a %d-generation sibling ladder, ms: slowest %.2f; the report of its youngest "
      "%.2f\n",
      kGenerations, slowest * 1e3, report * 1e3);
  bench_support::printTarget("slowest relate on the sibling ladder vs the report", slowest / report,
                             2, "x");
  std::filesystem::remove_all(dir);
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
  ladderLine();
  return 0;
}
