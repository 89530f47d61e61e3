// Importing a GEDCOM file of 32,767 individuals (parse, character set, the
// mapping, the name tree, writing the three files), measured against reading
// the file once.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "gedcom/database_import.h"
#include "host/real_file_system.h"
#include "paf/file_names.h"

namespace {

constexpr int kIndividuals = 32767;
constexpr int kRounds = 3;
constexpr int kRepetitions = 5;

// Families of four (a couple, a son, a daughter) as a real export writes
// them: names from 2,000 surnames and 600 given names, each person born and
// most dead with a date and a three-level place, one in twenty names with an
// accented letter, FAMS, FAMC and CHIL links both ways, RIN tags.
std::string generatedGedcom() {
  std::mt19937 random(1850);
  std::string out =
      "0 HEAD\n1 SOUR BENCH\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
  std::string familySurname;
  const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  auto date = [&](int base) {
    return std::to_string(1 + random() % 28) + " " + months[random() % 12] + " " +
           std::to_string(base + static_cast<int>(random() % 40));
  };
  for (int i = 0; i < kIndividuals; ++i) {
    int place = i % 4;
    int family = i / 4 + 1;
    bool male = place % 2 == 0;
    if (place == 0) familySurname = bench_support::syllableWord(static_cast<int>(random() % 2000));
    std::string surname =
        place == 1 ? bench_support::syllableWord(static_cast<int>(random() % 2000)) : familySurname;
    std::string given = bench_support::syllableWord(2000 + static_cast<int>(random() % 600));
    if (random() % 20 == 0) given += "\xC3\xA9";  // é
    if (random() % 2 == 0)
      given += " " + bench_support::syllableWord(2000 + static_cast<int>(random() % 600));
    std::string rin = std::to_string(i + 1);
    out += "0 @I" + rin + "@ INDI\n1 RIN " + rin + "\n1 NAME " + given + " /" + surname + "/\n";
    out += std::string("1 SEX ") + (male ? "M" : "F") + "\n";
    out += "1 BIRT\n2 DATE " + date(1800) + "\n2 PLAC " +
           bench_support::syllableWord(2600 + static_cast<int>(random() % 200)) + ", " +
           bench_support::syllableWord(2800 + static_cast<int>(random() % 10)) + ", Utah\n";
    if (random() % 4 != 0)
      out += "1 DEAT\n2 DATE ABT " + std::to_string(1850 + random() % 60) + "\n";
    bool inFamily = family * 4 <= kIndividuals;
    if (inFamily && place < 2) out += "1 FAMS @F" + std::to_string(family) + "@\n";
    if (inFamily && place >= 2) out += "1 FAMC @F" + std::to_string(family) + "@\n";
  }
  for (int family = 1; family * 4 <= kIndividuals; ++family) {
    int husband = family * 4 - 3;
    std::string f = std::to_string(family);
    out += "0 @F" + f + "@ FAM\n1 RIN " + f + "\n1 HUSB @I" + std::to_string(husband) +
           "@\n1 WIFE @I" + std::to_string(husband + 1) + "@\n1 CHIL @I" +
           std::to_string(husband + 2) + "@\n1 CHIL @I" + std::to_string(husband + 3) + "@\n";
  }
  return out + "0 TRLR\n";
}

}  // namespace

int main() {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("import-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  std::string gedcomFile = (dir / "bench.ged").string();
  std::string target = (dir / "db").string() + "/";
  host::RealFileSystem files;
  {
    host::OpenResult out =
        files.openForWriting(gedcomFile, host::WriteMode::Truncate, host::LinkPolicy::Follow);
    if (!out.status.ok || !out.file->write(generatedGedcom()).ok || !out.file->close().ok) {
      std::fprintf(stderr, "cannot write %s\n", gedcomFile.c_str());
      return 1;
    }
  }

  std::size_t sink = 0;
  auto readOnce = [&] {
    std::string bytes;
    if (files.readFile(gedcomFile, bytes).ok) sink += bytes.size();
  };
  bool complete = true;
  // Each import needs a directory without a database; removing the last
  // one's is not part of the import.
  auto removeLast = [&] { std::filesystem::remove_all(target); };
  auto import = [&] {
    gedcom::DatabaseImport imported = gedcom::importIntoDirectory(files, gedcomFile, target);
    complete = complete && imported.status.ok && imported.individuals == kIndividuals;
    if (!imported.status.ok) std::fprintf(stderr, "%s\n", imported.status.message.c_str());
  };
  // The two take turns a few times so both see the machine at the same
  // speed; the best time of each counts.
  double baseline = 1e300, importing = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    baseline = std::min(baseline, bench_support::bestSeconds(kRepetitions, readOnce));
    importing = std::min(importing, bench_support::bestSeconds(kRepetitions, removeLast, import));
  }
  std::uintmax_t size = std::filesystem::file_size(gedcomFile);
  std::filesystem::remove_all(dir);
  if (!complete) {
    std::fprintf(stderr, "the import did not complete\n");
    return 1;
  }
  double ratio = importing / baseline;
  std::printf("read the GEDCOM file (%ju bytes), ms: measured %.3f\n", size, baseline * 1e3);
  std::printf("import 32767 individuals, ms: measured %.3f\n", importing * 1e3);
  bench_support::printTarget("import a GEDCOM file", ratio, 20);
  return sink == 0 ? 1 : 0;
}
