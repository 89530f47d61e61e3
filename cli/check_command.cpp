#include "cli/check_command.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <vector>

#include "cli/database_for_command.h"
#include "cli/exit_status.h"
#include "cli/person_lines.h"
#include "gedcom/database_import.h"
#include "paf/database_check.h"
#include "text/cp437.h"

namespace cli {
namespace {

// "38 individuals, 12 marriages and 50 names"
std::string sizes(const paf::Database& db) {
  auto counted = [](std::int32_t n, const char* one, const char* many) {
    return std::to_string(n) + (n == 1 ? one : many);
  };
  return counted(paf::usableIndividualCount(db), " individual, ", " individuals, ") +
         counted(paf::usableMarriageCount(db), " marriage and ", " marriages and ") +
         counted(paf::namesInFile(db), " name", " names");
}

// The faults a .ged file's reading left out, before what is wrong with the
// family read from it: "... own ancestor, dropped: 2 (first at line 8)".
long writeReadingFaults(const std::vector<gedcom::ReadingFault>& faults, std::ostream& out) {
  if (faults.empty()) return 0;
  long total = 0;
  out << "Faults of the GEDCOM file, left out when it was read: " << faults.size() << "\n";
  for (const gedcom::ReadingFault& fault : faults) {
    out << "  " << gedcom::countedText(fault.what, fault.count) << "\n";
    total += fault.count.count;
  }
  out << "\n";
  return total;
}

void writeText(const paf::Database& db, const std::vector<paf::Damage>& found,
               const std::vector<gedcom::ReadingFault>& faults, std::ostream& out) {
  long leftOut = writeReadingFaults(faults, out);
  int kinds = 0;
  for (std::size_t i = 0; i < found.size();) {
    std::size_t end = i;
    while (end < found.size() && found[end].kind == found[i].kind) ++end;
    out << (kinds++ == 0 ? "" : "\n") << paf::damageTitle(found[i].kind) << ": " << end - i << "\n";
    for (; i < end; ++i) {
      out << "  " << paf::damagedRecordName(found[i]) << ": " << text::cp437ToUtf8(found[i].detail)
          << "\n";
    }
  }
  if (found.empty() && leftOut == 0) {
    out << "Nothing wrong found in " << sizes(db) << ".\n";
  } else if (found.empty()) {
    out << "Nothing wrong found in " << sizes(db) << " as read, after leaving out " << leftOut
        << (leftOut == 1 ? " fault" : " faults") << " of the file (above).\n";
  } else {
    out << "\n"
        << found.size() << (found.size() == 1 ? " problem" : " problems") << " of " << kinds
        << (kinds == 1 ? " kind" : " kinds") << " in " << sizes(db) << ".\n";
  }
}

// "individual 25", "marriage 3"
std::string doubtRecord(const paf::Doubt& doubt) {
  return (doubt.marriage ? "marriage " : "individual ") + std::to_string(doubt.number);
}

constexpr std::size_t kPiece = 64 * 1024;

void writeDoubts(const paf::Database& db, const std::vector<paf::Doubt>& doubts,
                 const paf::PlausibilityLimits& limits, std::ostream& out) {
  if (doubts.empty()) return;
  int kinds = 0;
  std::string text;
  text.reserve(kPiece + 1024);
  std::string detail;
  for (std::size_t i = 0; i < doubts.size();) {
    std::size_t end = i;
    while (end < doubts.size() && doubts[end].kind == doubts[i].kind) ++end;
    ++kinds;
    text += "\n" + paf::doubtTitle(doubts[i].kind, limits) + ": " + std::to_string(end - i) + "\n";
    for (; i < end; ++i) {
      text += doubts[i].marriage ? "  marriage " : "  individual ";
      text += std::to_string(doubts[i].number);
      text += ": ";
      detail.clear();
      paf::appendDoubtDetail(db, doubts[i], detail);
      text::appendCp437AsUtf8(text, detail);
      text += '\n';
      // Written a piece at a time: a long list costs the memory of a piece.
      if (text.size() >= kPiece) {
        out << text;
        text.clear();
      }
    }
  }
  text += "\n" + std::to_string(doubts.size()) +
          (doubts.size() == 1 ? " doubtful fact" : " doubtful facts") + " of " +
          std::to_string(kinds) + (kinds == 1 ? " kind" : " kinds") + ".\n";
  out << text;
}

nlohmann::ordered_json jsonDoubts(const paf::Database& db, const std::vector<paf::Doubt>& doubts,
                                  const paf::PlausibilityLimits& limits) {
  nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
  nlohmann::ordered_json listed = nlohmann::ordered_json::array();
  for (const paf::Doubt& d : doubts) {
    std::string key(paf::doubtKey(d.kind));
    kinds[key] = kinds.value(key, 0) + 1;
    std::string detail;
    paf::appendDoubtDetail(db, d, detail);
    listed.push_back({{"kind", key},
                      {"title", paf::doubtTitle(d.kind, limits)},
                      {"record", doubtRecord(d)},
                      {"number", d.number},
                      {"detail", text::cp437ToUtf8(detail)}});
  }
  nlohmann::ordered_json plausibility;
  plausibility["counts"] = std::move(kinds);
  plausibility["doubts"] = std::move(listed);
  return plausibility;
}

void writeJson(const paf::Database& db, const std::vector<paf::Damage>& found,
               const std::vector<gedcom::ReadingFault>& faults, const paf::Database& facts,
               const std::vector<paf::Doubt>& doubts, const paf::PlausibilityLimits& limits,
               std::ostream& out) {
  nlohmann::ordered_json document;
  document["individuals"] = paf::usableIndividualCount(db);
  document["marriages"] = paf::usableMarriageCount(db);
  document["names"] = paf::namesInFile(db);
  nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
  nlohmann::ordered_json problems = nlohmann::ordered_json::array();
  for (const paf::Damage& d : found) {
    std::string key(paf::damageKey(d.kind));
    kinds[key] = kinds.value(key, 0) + 1;
    problems.push_back({{"kind", key},
                        {"record", paf::damagedRecordName(d)},
                        {"number", d.number},
                        {"detail", text::cp437ToUtf8(d.detail)}});
  }
  document["counts"] = std::move(kinds);
  document["problems"] = std::move(problems);
  nlohmann::ordered_json reading = nlohmann::ordered_json::array();
  for (const gedcom::ReadingFault& fault : faults) {
    reading.push_back({{"fault", fault.what},
                       {"count", fault.count.count},
                       {"firstLine", fault.count.firstLine}});
  }
  document["reading"] = std::move(reading);
  document["plausibility"] = jsonDoubts(facts, doubts, limits);
  out << document.dump() << "\n";
}

}  // namespace

int runCheckCommand(const CheckCommandOptions& options, host::FileSystem& files, std::ostream& out,
                    std::ostream& errors) {
  std::optional<inputs::OpenedDatabase> opened =
      openDatabaseOrSayWhy(files, options.database, errors);
  if (!opened) return kExitUsage;
  const std::vector<gedcom::ReadingFault>& faults = opened->readingFaults;
  std::optional<paf::Database> db = std::move(opened->database);
  std::vector<paf::Damage> found = paf::checkDatabase(*db, options.privacy);
  // Doubtful facts are looked for in what is shown: a living person kept
  // private shows no dates to doubt.
  std::optional<paf::Database> shown;
  if (options.privacy.mode != paf::LivingMode::Show) {
    shown = *db;
    paf::applyPrivacy(*shown, options.privacy);
  }
  const paf::Database& facts = shown ? *shown : *db;
  std::vector<paf::Doubt> doubts = paf::checkPlausibility(facts, options.limits);
  if (options.json) {
    writeJson(*db, found, faults, facts, doubts, options.limits, out);
  } else {
    writeText(*db, found, faults, out);
    writeDoubts(facts, doubts, options.limits, out);
  }
  out.flush();
  return found.empty() && faults.empty() ? kExitOk : kExitSomeFailed;
}

}  // namespace cli
