// Reading a full database: every individual and marriage and both name forms
// of every individual, measured against reading the three files alone.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "host/real_file_system.h"
#include "paf/database.h"
#include "paf/database_writer.h"
#include "paf/file_names.h"
#include "paf/name_table.h"

namespace {

constexpr int kIndividuals = 32767;
constexpr int kRounds = 3;
constexpr int kRepetitions = 9;

// Draws from `count` texts, numbered from `first`, the way names are spread
// in a real population: the text of rank r comes up in proportion to 1 / r,
// so a few common names cover much of the database and most names are rare.
class NameDraw {
 public:
  NameDraw(int first, int count) : first_(first) {
    std::vector<double> weights;
    for (int rank = 1; rank <= count; ++rank) weights.push_back(1.0 / rank);
    ranks_ = std::discrete_distribution<int>(weights.begin(), weights.end());
  }
  std::string operator()(std::mt19937& random) {
    return bench_support::syllableWord(first_ + ranks_(random));
  }

 private:
  int first_;
  std::discrete_distribution<int> ranks_;
};

// 32,767 people as families of four: a couple, a son and a daughter. The
// children carry their father's surname, the wife her own; surnames come
// from 2,000, given names from 300 for men and 300 for women, birth towns
// from 200 in 10 counties, all drawn as above (a fixed seed, so every run
// builds the same database). Half the people have a second given name, one
// in ten a third, one son in ten the title Jr. About 2,500 distinct texts in
// all, each shared by many people, as in a real family database.
paf::NewDatabase sampleDatabase() {
  std::mt19937 random(1850);
  NameDraw surnames(0, 2000), men(2000, 300), women(2300, 300), towns(2600, 200),
      counties(2800, 10);
  std::string familySurname;
  paf::NewDatabase db;
  for (int i = 0; i < kIndividuals; ++i) {
    int place = i % 4;  // husband, wife, son, daughter
    paf::NewIndividual p;
    p.sex = place % 2 == 0 ? 'M' : 'F';
    NameDraw& given = p.sex == 'M' ? men : women;
    if (place == 0) familySurname = surnames(random);
    p.surname = place == 1 ? surnames(random) : familySurname;
    p.given1 = given(random);
    if (random() % 2 == 0) p.given2 = given(random);
    if (random() % 10 == 0) p.given3 = given(random);
    if (place == 2 && random() % 10 == 0) p.title = "Jr";
    p.birthDate = paf::encodeDate("12 JAN 1850");
    p.birthPlace = {towns(random), counties(random), "Utah"};
    db.individuals.push_back(std::move(p));
  }
  for (int husband = 1; husband + 3 <= kIndividuals; husband += 4) {
    db.marriages.push_back({husband, husband + 1, {husband + 2, husband + 3}});
  }
  return db;
}

std::string makeDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "read-bench-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) return "";
  return std::string(buffer.data()) + "/";
}

bool writeFile(host::FileSystem& files, const std::string& path, const std::string& bytes) {
  host::OpenResult out =
      files.openForWriting(path, host::WriteMode::Truncate, host::LinkPolicy::Follow);
  return out.status.ok && out.file->write(bytes).ok && out.file->close().ok;
}

}  // namespace

int main() {
  paf::BuildResult built = paf::buildDatabaseFiles(sampleDatabase());
  if (!built.status.ok) {
    std::fprintf(stderr, "cannot build the database: %s\n", built.status.message.c_str());
    return 1;
  }
  std::string dir = makeDirectory();
  host::RealFileSystem files;
  if (dir.empty() || !writeFile(files, dir + paf::kNameFile, built.files.names) ||
      !writeFile(files, dir + paf::kIndividualFile, built.files.individuals) ||
      !writeFile(files, dir + paf::kMarriageFile, built.files.marriages)) {
    std::fprintf(stderr, "cannot write the database files\n");
    return 1;
  }

  std::size_t sink = 0;  // keeps the work from being optimised away
  auto readFiles = [&] {
    std::string bytes;
    for (const char* name : paf::kDatabaseFiles) {
      if (files.readFile(dir + name, bytes).ok) sink += bytes.size();
    }
  };
  bool complete = true;
  auto readEverything = [&] {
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
  };
  // Each is timed in runs of its own (so neither finds the caches as the
  // other left them), the runs taking turns a few times so that both see
  // the machine at the same speed; the best time of each counts.
  double baseline = 1e300, reading = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    baseline = std::min(baseline, bench_support::bestSeconds(kRepetitions, readFiles));
    reading = std::min(reading, bench_support::bestSeconds(kRepetitions, readEverything));
  }
  std::filesystem::remove_all(dir);
  if (!complete) {
    std::fprintf(stderr, "the database did not read back whole\n");
    return 1;
  }

  // No target: copying the files in memory is not work of the same kind as
  // decoding every record and forming two names for each; the report's and
  // the search's whole-process lines carry the targets a user pays for.
  std::printf("read the three files, ms: measured %.3f\n", baseline * 1e3);
  std::printf("open, read all records and names, ms: measured %.3f (%.2fx reading the files)\n",
              reading * 1e3, reading / baseline);
  return sink == 0 ? 1 : 0;
}
