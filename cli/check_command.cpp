#include "cli/check_command.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <vector>

#include "cli/exit_status.h"
#include "cli/person_lines.h"
#include "console/cp437.h"
#include "paf/database_check.h"

namespace cli {
namespace {

// "38 individuals, 12 marriages and 50 names"
std::string sizes(const paf::Database& db) {
  return std::to_string(paf::usableIndividualCount(db)) + " individuals, " +
         std::to_string(paf::usableMarriageCount(db)) + " marriages and " +
         std::to_string(paf::namesInFile(db)) + " names";
}

void writeText(const paf::Database& db, const std::vector<paf::Damage>& found, std::ostream& out) {
  int kinds = 0;
  for (std::size_t i = 0; i < found.size();) {
    std::size_t end = i;
    while (end < found.size() && found[end].kind == found[i].kind) ++end;
    out << (kinds++ == 0 ? "" : "\n") << paf::damageTitle(found[i].kind) << ": " << end - i << "\n";
    for (; i < end; ++i) {
      out << "  " << paf::damagedRecordName(found[i]) << ": "
          << console::cp437ToUtf8(found[i].detail) << "\n";
    }
  }
  if (found.empty()) {
    out << "Nothing wrong found in " << sizes(db) << ".\n";
  } else {
    out << "\n"
        << found.size() << (found.size() == 1 ? " problem" : " problems") << " of " << kinds
        << (kinds == 1 ? " kind" : " kinds") << " in " << sizes(db) << ".\n";
  }
}

void writeJson(const paf::Database& db, const std::vector<paf::Damage>& found, std::ostream& out) {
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
                        {"detail", console::cp437ToUtf8(d.detail)}});
  }
  document["counts"] = std::move(kinds);
  document["problems"] = std::move(problems);
  out << document.dump() << "\n";
}

}  // namespace

int runCheckCommand(const CheckCommandOptions& options, host::FileSystem& files, std::ostream& out,
                    std::ostream& errors) {
  std::optional<paf::Database> db = openForListing(files, options.database, errors);
  if (!db) return kExitUsage;
  std::vector<paf::Damage> found = paf::checkDatabase(*db, options.privacy);
  if (options.json) {
    writeJson(*db, found, out);
  } else {
    writeText(*db, found, out);
  }
  out.flush();
  return found.empty() ? kExitOk : kExitSomeFailed;
}

}  // namespace cli
