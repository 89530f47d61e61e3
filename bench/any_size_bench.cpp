// Trees of every size users hold, each a .ged file read directly: 100 to
// 1,000,000 people of a family historian's shape (testing/realistic_gedcom.h).
// At each size, as whole processes taking turns with their floors:
// - the full report of a middle-generation person to `-o FILE`, against a
//   floor that reads and splits the file's lines and writes the report's
//   bytes durably (import_floor FILE OUTPUT BYTES), and its peak memory per
//   person in the file;
// - `find`, `list` and `check`, against the program's own opening of the
//   file (reading it into the family model and nothing else, timed here);
// - `relate`: the slowest of 100 random pairs, searched on the opened file,
//   with the opening, against the opening alone;
// - the opening against the floor that only reads and splits the lines.
// Every figure is printed for every size, so growth can be read; the
// targets are those of the largest file. Its runs are few: one round.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/process_runs.h"
#include "host/real_file_system.h"
#include "inputs/database_opening.h"
#include "paf/database.h"
#include "relate/relationship_finder.h"
#include "testing/realistic_gedcom.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSizes[] = {100, 1000, 10000, 100000, 1000000};
constexpr int kLargest = 1000000;
constexpr int kPairs = 100;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

int roundsFor(int people) { return people >= kLargest ? 1 : people >= 100000 ? 3 : 5; }

// A person with parents, children and grandchildren, the first such from
// the middle of the file on: someone of a middle generation.
std::int32_t middlePerson(const paf::Database& db) {
  std::int32_t count = paf::usableIndividualCount(db);
  paf::IndividualRecord person, child;
  paf::MarriageRecord marriage;
  for (std::int32_t rin = std::max(1, count / 2); rin <= count; ++rin) {
    paf::readIndividual(db, rin, person);
    if (person.parentsMarriage == 0 || person.ownMarriage == 0) continue;
    paf::readMarriage(db, person.ownMarriage, marriage);
    if (marriage.firstChild == 0) continue;
    paf::readIndividual(db, marriage.firstChild, child);
    if (child.ownMarriage == 0) continue;
    paf::readMarriage(db, child.ownMarriage, marriage);
    if (marriage.firstChild != 0) return rin;
  }
  return 1;
}

struct Opening {
  double seconds = 0;
  inputs::OpenedDatabase opened;
};

// The best of `rounds` openings; the last opened database is kept.
Opening openFile(const std::string& path, int rounds) {
  Opening best;
  best.seconds = 1e300;
  host::RealFileSystem files;
  for (int round = 0; round < rounds; ++round) {
    best.opened = {};
    auto start = Clock::now();
    best.opened = inputs::openDatabaseDirectory(files, path);
    best.seconds = std::min(best.seconds, secondsSince(start));
  }
  return best;
}

// The slowest of the pairs: every way by blood, and the marriages that link
// two people when there is none, as `relate` searches them.
double slowestPairSeconds(const paf::Database& db) {
  std::mt19937 random(34);
  std::int32_t count = paf::usableIndividualCount(db);
  double slowest = 0;
  for (int pair = 0; pair < kPairs; ++pair) {
    auto first = static_cast<std::int32_t>(1 + random() % static_cast<unsigned>(count));
    auto second = static_cast<std::int32_t>(1 + random() % static_cast<unsigned>(count));
    auto start = Clock::now();
    std::vector<relate::Relationship> ways = relate::FindRelationships(db, first, second);
    if (ways.empty()) static_cast<void>(relate::FindInLawLinks(db, first, second));
    slowest = std::max(slowest, secondsSince(start));
  }
  return slowest;
}

// One process, best of `rounds`, its exit status 0 or 1 (nobody found).
double processSeconds(const std::vector<std::string>& program, int rounds) {
  double best = 1e300;
  for (int round = 0; round < rounds; ++round) {
    bench_support::ProcessRun run = bench_support::runProcess(program, "/dev/null");
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) > 1) {
      std::fprintf(stderr, "a run failed: status %d\n", run.status);
    }
    best = std::min(best, run.seconds);
  }
  return best;
}

struct Figures {
  double reportRatio = 0;
  double bytesPerPerson = 0;
  double openingRatio = 0;
  double relateRatio = 0;
  double findRatio = 0;
  double listRatio = 0;
  double checkRatio = 0;
};

bool measure(int people, const std::string& work, Figures& figures) {
  std::string gedcom = work + "tree-" + std::to_string(people) + ".ged";
  if (!testing_support::writeRealisticGedcom(gedcom, people)) return false;
  int rounds = roundsFor(people);
  Opening opening = openFile(gedcom, rounds);
  if (opening.opened.failure != inputs::OpenFailure::None) {
    std::fprintf(stderr, "%s: %s\n", gedcom.c_str(), opening.opened.status.message.c_str());
    return false;
  }
  const paf::Database& db = opening.opened.database;
  std::string rin = std::to_string(middlePerson(db));
  double slowestPair = slowestPairSeconds(db);

  std::string output = work + "report.txt";
  std::vector<std::string> reportRun = {KINFOLIO_PROGRAM, "report", gedcom,      rin, "-o",
                                        output,           "--date", "01-02-2027"};
  if (!bench_support::succeeded(bench_support::runProcess(reportRun, "/dev/null"))) return false;
  std::string bytes = std::to_string(std::filesystem::file_size(output));
  std::vector<std::string> floorRun = {IMPORT_FLOOR, gedcom, work + "floor.txt", bytes};
  bench_support::Comparison report =
      bench_support::compareProcesses(reportRun, 1, floorRun, rounds, "");
  double lineFloor = processSeconds({IMPORT_FLOOR, gedcom}, rounds);
  double peak = bench_support::peakMegabytes(PEAK_MEMORY, reportRun, "", work + "peak.txt");

  double find = processSeconds({KINFOLIO_PROGRAM, "find", gedcom, "ber", "cor"}, rounds);
  double list = processSeconds({KINFOLIO_PROGRAM, "list", gedcom, "--sort", "name"}, rounds);
  double check = processSeconds({KINFOLIO_PROGRAM, "check", gedcom}, rounds);

  figures.reportRatio = report.ratio;
  figures.bytesPerPerson = peak * 1024 * 1024 / people;
  figures.openingRatio = opening.seconds / lineFloor;
  figures.relateRatio = (opening.seconds + slowestPair) / opening.seconds;
  figures.findRatio = find / opening.seconds;
  figures.listRatio = list / opening.seconds;
  figures.checkRatio = check / opening.seconds;
  std::printf(
      "%d people (%ju bytes, %d individuals): opening %.1f ms (line floor %.1f ms, %.2fx); "
      "report of %s %.1f ms (floor %.1f ms, %.2fx, %s bytes), peak %.1f MB (%.0f bytes a "
      "person); relate slowest pair %.2f ms (%.2fx the opening); find %.1f ms (%.2fx), list "
      "%.1f ms (%.2fx), check %.1f ms (%.2fx)\n",
      people, static_cast<std::uintmax_t>(std::filesystem::file_size(gedcom)),
      paf::usableIndividualCount(db), opening.seconds * 1e3, lineFloor * 1e3, figures.openingRatio,
      rin.c_str(), report.programSeconds * 1e3, report.floorSeconds * 1e3, report.ratio,
      bytes.c_str(), peak, figures.bytesPerPerson, slowestPair * 1e3, figures.relateRatio,
      find * 1e3, figures.findRatio, list * 1e3, figures.listRatio, check * 1e3,
      figures.checkRatio);
  std::fflush(stdout);
  std::filesystem::remove(gedcom);
  return !report.failed;
}

}  // namespace

int main() {
  std::string work = (std::filesystem::temp_directory_path() /
                      ("any-size-bench-" + std::to_string(std::random_device{}())))
                         .string() +
                     "/";
  std::filesystem::create_directories(work);
  Figures largest;
  bool ok = true;
  for (int people : kSizes) {
    Figures figures;
    ok = measure(people, work, figures) && ok;
    if (people == kLargest) largest = figures;
  }
  std::filesystem::remove_all(work);
  if (!ok) return 1;
  bench_support::printTarget(
      "1,000,000 people: report to -o FILE vs reading the lines and "
      "writing its bytes durably",
      largest.reportRatio, 3, "x");
  bench_support::printTarget("1,000,000 people: report peak memory a person in the file",
                             largest.bytesPerPerson, 250, " bytes");
  bench_support::printTarget("1,000,000 people: relate, slowest of 100 pairs, vs the opening",
                             largest.relateRatio, 1.5, "x");
  bench_support::printTarget("1,000,000 people: find vs the opening", largest.findRatio, 1.2, "x");
  bench_support::printTarget("1,000,000 people: list vs the opening", largest.listRatio, 1.5, "x");
  bench_support::printTarget("1,000,000 people: check vs the opening", largest.checkRatio, 1.5,
                             "x");
  bench_support::printTarget("1,000,000 people: the opening vs reading and splitting the lines",
                             largest.openingRatio, 2, "x");
  return 0;
}
