// GEDCOM import and export as whole processes, as a user pays for them, on
// three files: the 32,767-person family as the program exports it, a file
// of the shape a family historian's database has (realistic_gedcom.h), and
// the corpus's royal92 (ANSEL) when the corpus is there. The import is
// measured against import_floor, a process that only reads the file, splits
// every line into its parts and writes three files of the database's sizes
// as durably as the import; the export against the import of the same
// file; the peak memory of each through the small launcher.

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/process_runs.h"
#include "bench/realistic_gedcom.h"
#include "testing/large_family.h"

namespace {

constexpr int kRounds = 15;
constexpr int kRealisticPeople = 32767;

struct GedcomFile {
  std::string label;
  std::string path;
};

bool writeText(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

// Import, then export of what was imported, for one file: each target's
// line; false when the processes could not be run.
bool measure(const GedcomFile& file, const std::string& work) {
  std::string db = work + "db";
  std::string again = work + "again.ged";
  std::string peakFile = work + "peak.txt";
  std::string floorDb = work + "floor-db";
  std::vector<std::string> import = {KINFOLIO_PROGRAM, "import", file.path, db};
  std::vector<std::string> exporting = {KINFOLIO_PROGRAM, "export", db, again};
  // One import first gives the sizes of the files the floor writes.
  std::filesystem::remove_all(db);
  if (!bench_support::succeeded(bench_support::runProcess(import, "/dev/null"))) return false;
  std::vector<std::string> floor = {IMPORT_FLOOR, file.path, floorDb};
  for (const char* name : {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"}) {
    floor.push_back(std::to_string(std::filesystem::file_size(db + "/" + name)));
  }

  bench_support::Comparison imported =
      bench_support::compareProcesses(import, 1, floor, kRounds, db, floorDb);
  double importPeak = bench_support::peakMegabytes(PEAK_MEMORY, import, db, peakFile);
  // The database of the last import stays for the export; the import, with
  // its directory removed before each run, is the export's yardstick.
  std::filesystem::remove_all(db);
  if (!bench_support::succeeded(bench_support::runProcess(import, "/dev/null"))) return false;
  bench_support::Comparison exported = bench_support::compareProcesses(
      exporting, 1, {KINFOLIO_PROGRAM, "import", file.path, work + "db2"}, kRounds, again,
      work + "db2");
  double exportPeak = bench_support::peakMegabytes(PEAK_MEMORY, exporting, again, peakFile);
  if (imported.failed || exported.failed) return false;

  std::uintmax_t size = std::filesystem::file_size(file.path);
  std::printf("%s (%ju bytes): import ms: median %.1f; floor %.1f; export ms: median %.1f\n",
              file.label.c_str(), size, imported.programSeconds * 1e3, imported.floorSeconds * 1e3,
              exported.programSeconds * 1e3);
  bench_support::printTarget(("import vs the floor, " + file.label).c_str(), imported.ratio, 3,
                             "x");
  bench_support::printTarget(("import peak resident memory, " + file.label).c_str(), importPeak, 16,
                             " MB");
  bench_support::printTarget(("export vs the import, " + file.label).c_str(), exported.ratio, 1,
                             "x");
  bench_support::printTarget(("export peak resident memory, " + file.label).c_str(), exportPeak, 16,
                             " MB");
  return true;  // a missed target is its FAIL line, not a broken benchmark
}

}  // namespace

int main() {
  std::string work = (std::filesystem::temp_directory_path() /
                      ("import-bench-" + std::to_string(std::random_device{}())))
                         .string() +
                     "/";
  std::filesystem::create_directories(work);

  // The largest family as the program itself exports it.
  testing_support::LargeFamily family = testing_support::buildLargeFamily();
  std::string familyDb = bench_support::writeFamilyDatabase("kinfolio-import-bench", family);
  GedcomFile largest{"32767-person family", work + "family.ged"};
  GedcomFile realistic{"realistic 32767 people", work + "realistic.ged"};
  bool ready = !familyDb.empty() &&
               bench_support::succeeded(bench_support::runProcess(
                   {KINFOLIO_PROGRAM, "export", familyDb, largest.path}, "/dev/null")) &&
               writeText(realistic.path, bench_support::realisticGedcom(kRealisticPeople));
  if (!familyDb.empty()) std::filesystem::remove_all(familyDb);
  bool measured = ready && measure(largest, work) && measure(realistic, work);
  // A file of another program's, in ANSEL, from the corpus kept beside the
  // project (never copied into it).
  GedcomFile royal{"royal92 (ANSEL)", std::string(GEDCOM_CORPUS) + "/royal92.ged"};
  if (measured && std::filesystem::exists(royal.path)) measured = measure(royal, work);
  std::filesystem::remove_all(work);
  if (!measured) {
    std::fprintf(stderr, "the benchmark could not run its processes\n");
    return 1;
  }
  return 0;
}
