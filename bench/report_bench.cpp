// The relationship report on the largest database PAF 2 can hold, 32,767
// individuals, in two shapes: all descended from one couple in generation
// order, so a report from the middle generation reaches every one of them
// (testing/large_family.h); and a family as people type theirs in
// (bench/entry_order_family.h).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/entry_order_family.h"
#include "bench/process_runs.h"
#include "cli/report_command.h"
#include "paf/database_writer.h"
#include "paf/file_names.h"
#include "report/index_of_names.h"
#include "store/record_array.h"
#include "store/store.h"
#include "testing/large_family.h"
#include "text/text.h"

namespace {

using bench_support::compareProcesses;
using bench_support::Comparison;
using bench_support::peakMegabytes;
using bench_support::readAll;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The floor the report is measured against: reading the three database
// files and writing a file of the report's size.
double baselineSeconds(const std::string& dir, size_t reportBytes) {
  double best = 1e9;
  std::string bytes(reportBytes, 'x');
  for (int i = 0; i < 3; ++i) {
    auto start = Clock::now();
    size_t total = readAll(dir + paf::kNameFile).size() +
                   readAll(dir + paf::kIndividualFile).size() +
                   readAll(dir + paf::kMarriageFile).size();
    std::ofstream out(dir + "BASELINE.TXT", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    best = std::min(best, secondsSince(start));
    if (total == 0) std::cerr << "empty database\n";
  }
  std::filesystem::remove(dir + "BASELINE.TXT");
  return best;
}

double runReports(const std::string& dir, const std::vector<std::string>& rins,
                  const std::string& output) {
  if (output != "/dev/null") std::filesystem::remove(output);
  cli::ReportCommandOptions options;
  options.database = dir;
  options.rins = rins;
  options.outputFile = output;
  options.date = {12, 20, 2026};
  return bench_support::reportCommandSeconds(options);
}

// The index entries of a report file: the lines after its title.
std::vector<std::string> indexLines(const std::string& reportText) {
  std::vector<std::string> lines;
  for (std::string_view line : text::splitLines(reportText)) lines.emplace_back(line);
  auto title = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Index of Names") != std::string::npos;
  });
  std::vector<std::string> entries;
  for (auto it = title == lines.end() ? title : title + 2; it < lines.end(); ++it) {
    entries.push_back(*it);
  }
  return entries;
}

// The part of the report that the index sort alone takes: the entries
// loaded into an expanded-memory array and sorted, as the index does.
double indexSortSeconds(const std::vector<std::string>& entries) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    store::Store arrays;
    store::ArrayRequest request;
    request.elementSize = 80;
    request.count = static_cast<std::uint32_t>(entries.size()) + 1;
    request.memoryKind = -1;
    report::IndexEntry element = report::MakeIndexElement("");
    int handle = store::CreateArray(arrays, request, element.data());
    for (std::uint32_t k = 1; k <= entries.size(); ++k) {
      element = report::MakeIndexElement(entries[k - 1]);
      if (store::PutElement(arrays, static_cast<store::RecordArray>(handle), k, element.data()) <
          0) {
        std::cerr << "put failed\n";
      }
    }
    store::ArrayRequest sort;
    sort.array = static_cast<store::RecordArray>(handle);
    sort.first = 1;
    sort.last = static_cast<std::uint32_t>(entries.size());
    sort.keyLength = 80;
    sort.keyType = 2;
    sort.caseSensitive = 1;
    auto start = Clock::now();
    if (store::SortArray(arrays, sort) < 0) std::cerr << "sort failed\n";
    best = std::min(best, secondsSince(start));
    static_cast<void>(store::FreeArray(arrays, static_cast<store::RecordArray>(handle)));
  }
  return best;
}

// One database of the benchmark: where it is, whom the full report starts
// from, and the process lines that make the report and its floor.
struct BenchDatabase {
  std::string dir;
  std::string start;
  size_t reportBytes = 0;
  std::vector<std::string> program;
  std::vector<std::string> floor;
  std::string processOutput;
};

BenchDatabase prepare(const char* name, const paf::NewDatabase& data, std::int32_t start) {
  BenchDatabase db;
  db.dir = bench_support::writeFamilyDatabase(name, data);
  if (db.dir.empty()) return db;
  db.start = std::to_string(start);
  std::string output = db.dir + "REPORT.TXT";
  runReports(db.dir, {db.start}, output);
  db.reportBytes = std::filesystem::file_size(output);
  db.processOutput = db.dir + "PROCESS.TXT";
  db.program = {KINFOLIO_PROGRAM, "report",         db.dir,   db.start,
                "--output",       db.processOutput, "--date", "12-20-2026"};
  db.floor = {REPORT_FLOOR, db.dir, std::to_string(db.reportBytes), db.dir + "FLOOR.TXT"};
  return db;
}

}  // namespace

int main() {
  testing_support::LargeFamily family = testing_support::buildLargeFamily();
  BenchDatabase descended =
      prepare("kinfolio-report-bench", family.data, testing_support::largeFamilyMiddleRin(family));
  bench_support::EntryOrderFamily entered = bench_support::buildEntryOrderFamily();
  BenchDatabase typedIn = prepare("kinfolio-report-bench-entry", entered.data, entered.middleRin);
  if (descended.dir.empty() || typedIn.dir.empty()) return 1;
  const std::string& dir = descended.dir;
  const std::string& start = descended.start;

  // In-process figures, without targets: the report as the command runs it
  // against reading the files in the same process, round by round.
  for (const BenchDatabase* db : {&descended, &typedIn}) {
    std::string file = db->dir + "REPORT.TXT";
    size_t lines = 0;
    for (char c : readAll(file)) lines += c == '\n';
    double best = 1e9;
    double baseline = 1e9;
    for (int round = 0; round < 9; ++round) {
      baseline = std::min(baseline, baselineSeconds(db->dir, db->reportBytes));
      best = std::min(best, runReports(db->dir, {db->start}, file));
    }
    std::printf(
        "in process, %s: report of RIN %s (%zu lines, %zu bytes), ms: measured %.1f; reading "
        "the database and writing its size %.2f (%.1fx)\n",
        db == &descended ? "descended family" : "entry-order family", db->start.c_str(), lines,
        db->reportBytes, best * 1e3, baseline * 1e3, best / baseline);
  }
  // The file holds the index sorted; the report sorts it in walk order, which
  // is as good as shuffled.
  for (const BenchDatabase* db : {&descended, &typedIn}) {
    std::vector<std::string> entries = indexLines(readAll(db->dir + "REPORT.TXT"));
    std::shuffle(entries.begin(), entries.end(), std::mt19937(7));
    double sortSeconds = indexSortSeconds(entries);
    std::printf("index sort alone, %s (%zu shuffled entries, expanded memory), ms: measured %.2f\n",
                db == &descended ? "descended family" : "entry-order family", entries.size(),
                sortSeconds * 1e3);
  }

  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  bench_support::printTarget("report peak resident memory",
                             static_cast<double>(usage.ru_maxrss) / 1024.0, 64, " MB");

  std::vector<std::string> list;
  for (int i = 0; i < 200; ++i) {
    const std::vector<int>& gen = family.generations[static_cast<size_t>(3 + i % 10)];
    list.push_back(std::to_string(gen[static_cast<size_t>(i * 37) % gen.size()]));
  }
  // The list's 200 reports go to /dev/null as their output file: the same
  // writes, without filling the disk with 360 MB of repeated reports.
  double listSeconds = runReports(dir, list, "/dev/null");
  std::printf("report per RIN of a 200-RIN list: measured %.1f ms\n", listSeconds / 200 * 1e3);

  // Whole processes, as a user pays for them: each family's full report to
  // --output against the floor program, all started afresh each round; the
  // first also as typed at a terminal, which then shows one line.
  std::vector<Comparison> whole =
      compareProcesses({{descended.program, 1, descended.floor, descended.processOutput, ""},
                        {typedIn.program, 1, typedIn.floor, typedIn.processOutput, ""},
                        {descended.program, 1, descended.floor, descended.processOutput, "", true}},
                       21);
  std::printf("whole process: report of RIN %s to --output, ms: median %.1f; floor %.2f\n",
              start.c_str(), whole[0].programSeconds * 1e3, whole[0].floorSeconds * 1e3);
  bench_support::printTarget("whole-process full report vs the floor", whole[0].ratio, 3, "x");
  std::printf(
      "whole process: entry-order family, report of RIN %s to --output, ms: median %.1f; floor "
      "%.2f\n",
      typedIn.start.c_str(), whole[1].programSeconds * 1e3, whole[1].floorSeconds * 1e3);
  bench_support::printTarget("whole-process entry-order family full report vs the floor",
                             whole[1].ratio, 3, "x");
  std::printf(
      "whole process: report of RIN %s to --output from a terminal, ms: median %.1f; floor %.2f\n",
      start.c_str(), whole[2].programSeconds * 1e3, whole[2].floorSeconds * 1e3);
  bench_support::printTarget("whole-process full report to --output from a terminal vs the floor",
                             whole[2].ratio, 3, "x");
  bench_support::printTarget(
      "whole-process report peak resident memory",
      peakMegabytes(PEAK_MEMORY, descended.program, descended.processOutput, dir + "PEAK.TXT"), 32,
      " MB");
  bench_support::printTarget(
      "whole-process entry-order family report peak resident memory",
      peakMegabytes(PEAK_MEMORY, typedIn.program, typedIn.processOutput, typedIn.dir + "PEAK.TXT"),
      32, " MB");

  std::string listFile = dir + "LIST.RIN";
  {
    std::ofstream out(listFile, std::ios::binary);
    for (const std::string& rin : list) out << rin << "\r\n";
  }
  std::vector<std::string> listRun = {KINFOLIO_PROGRAM, "report", dir,
                                      "--rin-file",     listFile, "--output",
                                      "/dev/null",      "--date", "12-20-2026"};
  Comparison perReport = compareProcesses({{listRun, 200, descended.floor, "", ""}}, 5)[0];
  std::printf("whole process: 200-RIN list, ms per report: median %.1f; floor %.2f\n",
              perReport.programSeconds * 1e3, perReport.floorSeconds * 1e3);
  bench_support::printTarget("whole-process 200-RIN list per report vs the floor", perReport.ratio,
                             3, "x");

  // The same report as a web page, against the text report to --output:
  // the two processes take turns, and the page is written afresh each time.
  std::string pageOutput = dir + "PAGE.HTML";
  std::vector<std::string> page = {KINFOLIO_PROGRAM, "report",   dir,      start,       "--html",
                                   "--output",       pageOutput, "--date", "12-20-2026"};
  Comparison html = compareProcesses(page, 1, descended.program, 21, pageOutput);
  std::printf("whole process: web page of RIN %s (%ju bytes), ms: median %.1f; text %.1f\n",
              start.c_str(), static_cast<std::uintmax_t>(std::filesystem::file_size(pageOutput)),
              html.programSeconds * 1e3, html.floorSeconds * 1e3);
  bench_support::printTarget("whole-process web page vs the text report", html.ratio, 1.5, "x");
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(typedIn.dir);
  return 0;
}
