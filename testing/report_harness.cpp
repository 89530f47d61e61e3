// The shared helpers of the report tests, compiled into the report test
// program only.
#include "testing/report_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <regex>

namespace testing_support {

// Carries the current section forward to the person lines that follow it, and once the index title
// is seen takes later lines as index entries. The order of the tests matters, since a line that no
// earlier test claims becomes a section heading.
ParsedReport ParseTranscript(const std::vector<std::string>& lines) {
  static const std::regex personLine(R"(^ *(\d+)\.  (.*)$)");
  ParsedReport report;
  std::string section;
  bool inIndex = false;
  for (const std::string& line : lines) {
    std::smatch match;
    // A blank line gives npos, which the clamp to the line's size turns into an empty string;
    // substr would throw on npos itself.
    std::string trimmed = line.substr(std::min(line.find_first_not_of(' '), line.size()));
    if (trimmed.empty()) continue;
    if (report.heading.empty() && trimmed.rfind("Relatives of ", 0) == 0) {
      report.heading = line;
    } else if (trimmed == "Index of Names") {
      report.hasIndexTitle = true;
      inIndex = true;
    } else if (inIndex) {
      report.index.push_back(line);
    } else if (std::regex_match(line, match, personLine)) {
      report.people.push_back({std::stoi(match[1]), match[2], section});
    } else if (trimmed.rfind("There are ", 0) == 0) {
      report.countLines.push_back(line);
    } else {
      // Kept with its centring blanks. ByMarriageSection looks at how a name begins, so it needs
      // the Trimmed form of this.
      section = line;
    }
  }
  return report;
}

// A random family of six generations in which people marry across
// generations, within their own family (cousins, uncle and niece, a
// brother's wife's sister), a second and third time, and sometimes with no
// recorded husband: the pedigree collapses in every way the walks must get
// right.
testing_support::FamilyBuilder CollapsedFamily(unsigned seed) {
  // Every draw comes from this one engine in a fixed order, so adding, dropping or moving a draw
  // changes the family that a seed gives.
  std::mt19937 random(seed);
  auto chance = [&](int percent) { return int(random() % 100) < percent; };
  testing_support::FamilyBuilder f;
  std::vector<std::vector<int>> generations(1);
  for (int i = 0; i < 8; ++i) {
    generations[0].push_back(f.person("F" + std::to_string(i), i % 2 == 0 ? 'M' : 'F'));
  }
  int serial = 0;
  for (int g = 1; g <= 5; ++g) {
    // Marriageable: this generation's parents' generation and, now and then,
    // the one before it.
    std::vector<int> pool = generations[static_cast<size_t>(g - 1)];
    if (g >= 2) {
      for (int rin : generations[static_cast<size_t>(g - 2)]) {
        if (chance(25)) pool.push_back(rin);
      }
    }
    std::vector<int> men, women;
    for (int rin : pool) (f.at(rin).sex == 'M' ? men : women).push_back(rin);
    std::shuffle(men.begin(), men.end(), random);
    std::shuffle(women.begin(), women.end(), random);
    std::vector<std::pair<int, int>> couples;
    // Whoever is left over in the longer list gets no spouse here, but can still be drawn for an
    // extra marriage below.
    for (size_t i = 0; i < std::min(men.size(), women.size()); ++i) {
      couples.emplace_back(men[i], women[i]);
      // A second marriage for either spouse, with someone drawn at random.
      if (chance(30)) couples.emplace_back(men[i], women[random() % women.size()]);
      if (chance(20)) couples.emplace_back(men[random() % men.size()], women[i]);
    }
    // Husband 0 stands for none recorded. The test for women comes first because the remainder
    // needs a size above zero.
    if (!women.empty() && chance(50)) couples.emplace_back(0, women[random() % women.size()]);
    generations.emplace_back();
    for (auto [husband, wife] : couples) {
      std::vector<int> children;
      int count = int(random() % 4);
      for (int c = 0; c < count; ++c) {
        int child = f.person("P" + std::to_string(serial++), chance(50) ? 'M' : 'F');
        children.push_back(child);
        generations.back().push_back(child);
      }
      f.marry(husband, wife, children);
    }
  }
  return f;
}

// `db` needs the path of `dir`, which works because `dir` is declared earlier in the class and so
// is made first.
ReportHarness::ReportHarness(const testing_support::FamilyBuilder& family)
    : db(family.database(dir.path())) {
  settings.individualCount = paf::usableIndividualCount(db);
  settings.marriageCount = paf::usableMarriageCount(db);
  settings.databaseDir = dir.path();
  settings.destination = report::OutputDestination::Screen;
}

report::ReportOutcome ReportHarness::run(int rin) {
  report::TextReport text(db, console ? *console : screen, &printer,
                          fileSystem ? *fileSystem : files, settings, {}, options.words);
  // The pair is built in either case, with the text as its own partner when there is no observer;
  // the environment then gets the text alone, so that nothing is told twice.
  ListenerPair both(text, observer != nullptr ? *observer : text);
  report::ReportEnvironment env{
      observer != nullptr ? static_cast<report::ReportListener&>(both) : text, store, date};
  env.options = options;
  paf::IndividualRecord individual;
  paf::MarriageRecord marriage;
  report::IndexEntry entry{};
  store::ArrayRequest request;
  return report::ReportRelatives(env, db, rin, individual, marriage, settings, entry, request);
}

// On failure the harness keeps the database it had. ADD_FAILURE does not end the test, so the
// caller must act on the result.
bool LoadSample(ReportHarness& h) {
  host::RealFileSystem files;
  paf::OpenDatabaseResult opened = paf::openDatabase(files, "sample/");
  if (!opened.status.ok) {
    ADD_FAILURE() << opened.status.message << " (the sample is built into the build directory)";
    return false;
  }
  h.db = std::move(opened.database);
  // The counts must follow the database just moved in; until here they are those of the family the
  // harness was built with.
  h.settings.individualCount = paf::usableIndividualCount(h.db);
  h.settings.marriageCount = paf::usableMarriageCount(h.db);
  return true;
}

std::string MarkupDecoded(std::string text) {
  // The ampersand's escape comes last: decoded first, "&amp;lt;" would turn into "&lt;" and then
  // into "<", though it stands for the text "&lt;".
  static const std::pair<const char*, const char*> kEscapes[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [escape, character] : kEscapes) {
    size_t at = 0;
    while ((at = text.find(escape, at)) != std::string::npos) {
      text.replace(at, std::string_view(escape).size(), character);
      // Steps past the decoded character, so that a decoded ampersand is not joined with what
      // follows it into a new escape.
      at += 1;
    }
  }
  return text;
}

std::vector<std::int32_t> UsableRins(const paf::Database& db) {
  std::vector<std::int32_t> rins;
  for (std::int32_t rin = 1; rin <= paf::usableIndividualCount(db); ++rin) {
    if (paf::checkRin(db, rin) == paf::RinCheck::Usable) rins.push_back(rin);
  }
  return rins;
}

std::vector<std::int32_t> SpreadRins(std::int32_t individualCount) {
  std::vector<std::int32_t> rins;
  // A count of 20 gives 1, 8 and 15. No record is looked at, so a RIN that UsableRins leaves out
  // can be among them.
  for (std::int32_t rin = 1; rin <= individualCount; rin += 7) rins.push_back(rin);
  return rins;
}

int TimesTold(const RecordingListener& seen, std::int32_t rin) {
  return static_cast<int>(std::count_if(seen.people.begin(), seen.people.end(),
                                        [&](const ObservedPerson& p) { return p.rin == rin; }));
}

bool ByMarriageSection(const std::string& section) {
  return section.starts_with("Spouses") || section.find("-in-law") != std::string::npos ||
         section.starts_with("Step");
}

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

}  // namespace testing_support
