// `kinfolio find` on the largest database PAF 2 can hold, 32,767 individuals,
// measured against reading that database once (the files and the snapshot
// built from them) in the same run.
//
// With a directory as its argument the program writes the database there and
// stops, so that whole `kinfolio find` processes can be timed on it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "cli/find_command.h"
#include "host/real_file_system.h"
#include "paf/database.h"
#include "paf/database_writer.h"
#include "paf/packed_date.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kIndividuals = 32767;
constexpr int kRounds = 5;
constexpr int kRepetitions = 5;

// Syllables, two with accented letters, so that many names need folding.
constexpr const char* kAccentedSyllables[20] = {
    "al",  "ber", "cor",    "dan", "el", "fin", "gar",  "hol", "is",      "jen",
    "kel", "lin", "m\x81l", "nes", "ot", "par", "quin", "ros", "st\x82n", "tor"};

std::string word(int n) { return bench_support::syllableWord(n, kAccentedSyllables); }

// 32,767 people: surnames from 2,000, given names from 600, birth towns from
// 200, each drawn with the text of rank r coming up in proportion to 1 / r, as
// names are spread in a real population (a fixed seed: every run builds the
// same database).
paf::NewDatabase sampleDatabase() {
  std::mt19937 random(1850);
  auto zipf = [](int count) {
    std::vector<double> weights;
    for (int rank = 1; rank <= count; ++rank) weights.push_back(1.0 / rank);
    return std::discrete_distribution<int>(weights.begin(), weights.end());
  };
  auto surnames = zipf(2000), given = zipf(600), towns = zipf(200);
  paf::NewDatabase db;
  for (int i = 0; i < kIndividuals; ++i) {
    paf::NewIndividual p;
    p.sex = i % 2 == 0 ? 'M' : 'F';
    p.surname = word(surnames(random));
    p.given1 = word(2000 + given(random));
    if (random() % 2 == 0) p.given2 = word(2000 + given(random));
    if (random() % 10 == 0) p.title = "Jr";
    p.birthDate =
        paf::encodeDate(std::to_string(1 + i % 28) + " JAN " + std::to_string(1700 + i % 250));
    p.birthPlace = {word(2600 + towns(random)), "Utah"};
    db.individuals.push_back(std::move(p));
  }
  return db;
}

}  // namespace

int main(int argc, char** argv) {
  bool keep = argc > 1;
  std::string dir =
      keep ? std::string(argv[1]) + "/"
           : (std::filesystem::temp_directory_path() / "kinfolio-find-bench/").string();
  if (!keep) std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  host::RealFileSystem files;
  paf::WriteResult written = paf::writeDatabase(files, dir, sampleDatabase());
  if (!written.status.ok) {
    std::fprintf(stderr, "cannot write the database: %s\n", written.status.message.c_str());
    return 1;
  }
  if (keep) return 0;

  // The commonest given name and the commonest surname, as a person would
  // type them: hundreds of people found (the words also start longer names),
  // every line written.
  cli::FindCommandOptions options;
  options.database = dir;
  options.words = {word(2000), word(0)};
  std::size_t lines = 0;
  bool ok = true;
  auto find = [&] {
    std::ostringstream out, errors;
    ok = ok && cli::runFindCommand(options, files, out, errors) == 0;
    std::string text = out.str();
    lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  };
  std::size_t records = 0;
  auto readOnce = [&] {
    paf::OpenDatabaseResult opened = paf::openDatabase(files, dir);
    ok = ok && opened.status.ok;
    records = static_cast<std::size_t>(paf::usableIndividualCount(opened.database));
  };
  // The two take turns, so that both see the machine at the same speed; the
  // best time of each counts.
  double baseline = 1e300, finding = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    baseline = std::min(baseline, bench_support::bestSeconds(kRepetitions, readOnce));
    finding = std::min(finding, bench_support::bestSeconds(kRepetitions, find));
  }
  std::filesystem::remove_all(dir);
  if (!ok || records != static_cast<std::size_t>(kIndividuals) || lines == 0) {
    std::fprintf(stderr, "the find did not run as it should\n");
    return 1;
  }
  std::printf("read the database once (%zu individuals), ms: measured %.3f\n", records,
              baseline * 1e3);
  std::printf("find '%s %s' (%zu lines), ms: measured %.3f\n", options.words[0].c_str(),
              options.words[1].c_str(), lines, finding * 1e3);
  bench_support::printTarget("find over 32,767 individuals vs reading the database once",
                             finding / baseline, 3);
  return 0;
}
