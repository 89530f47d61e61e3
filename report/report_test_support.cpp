// The shared helpers of the report tests, compiled into the report test
// program only.
#include <regex>

#include "report/report_test_support.h"

namespace report {

// The tests run in a fixed order and a line takes the first meaning that fits; one that fits none
// becomes the section of the people after it.
ParsedReport ParseTranscript(const std::vector<std::string>& lines) {
  static const std::regex personLine(R"(^ *(\d+)\.  (.*)$)");
  ParsedReport report;
  std::string section;
  bool inIndex = false;
  for (const std::string& line : lines) {
    std::smatch match;
    // For a line of blanks only, find_first_not_of returns npos; the min turns that into the
    // line's length, so substr gives an empty string instead of throwing.
    std::string trimmed = line.substr(std::min(line.find_first_not_of(' '), line.size()));
    if (trimmed.empty()) continue;
    if (report.heading.empty() && trimmed.rfind("Relatives of ", 0) == 0) {
      report.heading = line;
    } else if (trimmed == "Index of Names") {
      report.hasIndexTitle = true;
      inIndex = true;
    } else if (inIndex) {
      // After the index title even a line shaped like a person line or a count is kept as an index
      // entry.
      report.index.push_back(line);
    } else if (std::regex_match(line, match, personLine)) {
      report.people.push_back({std::stoi(match[1]), match[2], section});
    } else if (trimmed.rfind("There are ", 0) == 0) {
      report.countLines.push_back(line);
    } else {
      section = line;
    }
  }
  return report;
}

ReportHarness::ReportHarness(const testing_support::FamilyBuilder& family)
    : db(family.database(dir.path())) {
  settings.individualCount = paf::usableIndividualCount(db);
  settings.marriageCount = paf::usableMarriageCount(db);
  settings.databaseDir = dir.path();
  settings.destination = report::OutputDestination::Screen;
}

ReportOutcome ReportHarness::run(int rin) {
  ReportEnvironment env{console ? *console : screen, &printer,
                        fileSystem ? *fileSystem : files, store, date};
  // The records are new for each call, while db, settings and store carry over from one run to the
  // next.
  paf::IndividualRecord individual;
  paf::MarriageRecord marriage;
  IndexEntry entry{};
  store::ArrayRequest request;
  return ReportRelatives(env, db, rin, individual, marriage, settings, entry, request);
}

}  // namespace report
