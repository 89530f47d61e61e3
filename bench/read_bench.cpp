// Reading a full database: every individual and marriage and both name forms
// of every individual, measured against reading the three files alone.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/real_file_system.h"
#include "paf/database.h"
#include "paf/database_writer.h"
#include "paf/name_table.h"

namespace {

constexpr int kIndividuals = 32767;
constexpr int kRepetitions = 9;

// 32,767 people in couples with two children each, drawing on a few hundred
// surnames and given names (so the name tree is deep) and some titles.
paf::NewDatabase sampleDatabase() {
  paf::NewDatabase db;
  const char* syllables[] = {"al", "ber", "cor", "dan", "el", "fin", "gar",
                             "hol", "is", "jen", "kel", "lin", "mor", "nes",
                             "ot", "par", "quin", "ros", "sten", "tor"};
  auto word = [&](int n) {
    std::string w = syllables[n % 20];
    w += syllables[(n / 20) % 20];
    w += syllables[(n / 400) % 20];
    w[0] = static_cast<char>(w[0] - 'a' + 'A');
    return w;
  };
  for (int i = 0; i < kIndividuals; ++i) {
    paf::NewIndividual p;
    p.surname = word(i / 4 * 7 % 4000 + 400);
    p.given1 = word(i * 13 % 300 + 400);
    if (i % 2) p.given2 = word(i * 17 % 200 + 800);
    if (i % 9 == 0) p.given3 = word(i % 50 + 1200);
    if (i % 31 == 0) p.title = "Jr";
    p.sex = i % 2 ? 'F' : 'M';
    p.birthDate = paf::encodeDate("12 JAN 1850");
    p.birthPlace = {word(i % 90 + 2000), "Utah"};
    db.individuals.push_back(std::move(p));
  }
  for (int husband = 1; husband + 3 <= kIndividuals; husband += 4) {
    db.marriages.push_back({husband, husband + 1, {husband + 2, husband + 3}});
  }
  return db;
}

std::string makeDirectory() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "read-bench-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) return "";
  return std::string(buffer.data()) + "/";
}

bool writeFile(host::FileSystem& files, const std::string& path,
               const std::string& bytes) {
  host::OpenResult out = files.openForWriting(path, host::WriteMode::Truncate,
                                              host::LinkPolicy::Follow);
  return out.status.ok && out.file->write(bytes).ok && out.file->close().ok;
}

template <typename Work>
double bestSeconds(Work work) {
  double best = 1e300;
  for (int i = 0; i < kRepetitions; ++i) {
    auto start = std::chrono::steady_clock::now();
    work();
    std::chrono::duration<double> took =
        std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

}  // namespace

int main() {
  paf::BuildResult built = paf::buildDatabaseFiles(sampleDatabase());
  if (!built.status.ok) {
    std::fprintf(stderr, "cannot build the database: %s\n",
                 built.status.message.c_str());
    return 1;
  }
  std::string dir = makeDirectory();
  host::RealFileSystem files;
  if (dir.empty() ||
      !writeFile(files, dir + "NAME2.DAT", built.files.names) ||
      !writeFile(files, dir + "INDIV2.DAT", built.files.individuals) ||
      !writeFile(files, dir + "MARR2.DAT", built.files.marriages)) {
    std::fprintf(stderr, "cannot write the database files\n");
    return 1;
  }

  std::size_t sink = 0;  // keeps the work from being optimised away
  double baseline = bestSeconds([&] {
    std::string bytes;
    for (const char* name : {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"}) {
      files.readFile(dir + name, bytes);
      sink += bytes.size();
    }
  });
  bool complete = true;
  double reading = bestSeconds([&] {
    paf::OpenDatabaseResult opened = paf::openDatabase(files, dir);
    const paf::Database& db = opened.database;
    paf::IndividualRecord person;
    paf::MarriageRecord marriage;
    std::string form;  // reused, as the report's line writer reuses its own
    int people = paf::usableIndividualCount(db);
    for (int rin = 1; rin <= people; ++rin) {
      paf::readIndividual(db, rin, person);
      form.clear();
      paf::appendDisplayName(db, person, form);
      sink += form.size();
      form.clear();
      paf::appendIndexName(db, person, form);
      sink += form.size();
    }
    int marriages = paf::usableMarriageCount(db);
    for (int n = 1; n <= marriages; ++n) {
      paf::readMarriage(db, n, marriage);
      sink += static_cast<std::size_t>(marriage.firstChild);
    }
    complete = complete && opened.status.ok && people == kIndividuals;
  });
  std::filesystem::remove_all(dir);
  if (!complete) {
    std::fprintf(stderr, "the database did not read back whole\n");
    return 1;
  }

  double ratio = reading / baseline;
  std::printf("read the three files, ms: measured %.3f\n", baseline * 1e3);
  std::printf("open, read all records and names, ms: measured %.3f\n",
              reading * 1e3);
  std::printf("read all records and names: measured %.2f, target 3, %s\n",
              ratio, ratio <= 3.0 ? "ok" : "FAIL");
  return sink == 0 ? 1 : 0;
}
