#include "cli/list_command.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cli/ends_of_lines_output.h"
#include "cli/exit_status.h"
#include "cli/person_lines.h"
#include "cli/program_message.h"
#include "forms/json_report.h"
#include "paf/living.h"
#include "paf/name_table.h"

namespace cli {
namespace {

// Matches exactly, so "Name" or an empty word gives no order and ends as a usage error.
std::optional<ListOrder> orderOf(const std::string& sort) {
  if (sort == "rin") return ListOrder::Rin;
  if (sort == "name") return ListOrder::Name;
  if (sort == "birth") return ListOrder::Birth;
  return std::nullopt;
}

// Whether the record names no parent: no parents' marriage the file holds,
// or one that names neither a husband nor a wife who is there.
bool hasNoParents(const paf::Database& db, const paf::IndividualRecord& person) {
  paf::MarriageRecord family;
  // The range is tested first, so readMarriage is not asked for number 0, which stands for no
  // marriage, or for one beyond the file.
  if (person.parentsMarriage < 1 || person.parentsMarriage > paf::usableMarriageCount(db) ||
      !paf::readMarriage(db, person.parentsMarriage, family)) {
    return true;
  }
  for (std::int32_t parent : {std::int32_t{family.husband}, std::int32_t{family.wife}}) {
    // One usable parent is enough. A deleted parent is not usable, so a couple who are both
    // deleted count as none.
    if (paf::checkRin(db, parent) == paf::RinCheck::Usable) return false;
  }
  return true;
}

// The birth date as a sort key: year, month, day; a person without a year
// sorts after every year.
std::tuple<int, int, int> birthKey(const paf::IndividualRecord& person) {
  // Decided by the year alone: a birth date without one gives way to the christening date.
  bool born = paf::dateYear(person.birthDate) != 0;
  paf::DateParts date = paf::decodeDate(born ? person.birthDate : person.christeningDate);
  // 12 JAN 1850 gives {1850, 1, 12}. A bare 1850 has zeros for month and day and so sorts before
  // it. With no year the first part is 65,536.
  return {date.year == 0 ? 1 << 16 : date.year, date.month, date.day};
}

void sortPeople(const paf::Database& db, std::vector<std::int32_t>& rins, ListOrder order) {
  if (order == ListOrder::Rin) return;
  paf::IndividualRecord person;
  if (order == ListOrder::Name) {
    // Every index name in one text, each found by where it ends: no string
    // of its own for each person.
    std::string names;
    std::vector<std::size_t> ends;
    ends.reserve(rins.size());
    for (std::int32_t rin : rins) {
      paf::appendIndexName(db, paf::personNames(db, rin), names);
      ends.push_back(names.size());
    }
    auto nameOf = [&](std::size_t k) {
      std::size_t begin = k == 0 ? 0 : ends[k - 1];
      return std::string_view(names).substr(begin, ends[k] - begin);
    };
    // Sorted by the first 32 bytes as four numbers, which hold most names
    // whole (a surname, a comma and two given names): two names that fit
    // and agree there are the same text, so that only longer names are read
    // again. The whole text and then the RIN decide the rest, as comparing
    // the texts byte by byte would; the people come in RIN order, so their
    // places stand for their RINs.
    constexpr std::size_t kHeld = 32;
    struct Keyed {
      std::array<std::uint64_t, kHeld / 8> prefix;
      std::uint32_t at;
      std::uint32_t length;
    };
    std::vector<Keyed> byName(rins.size());
    for (std::size_t k = 0; k < byName.size(); ++k) {
      std::string_view name = nameOf(k);
      Keyed& keyed = byName[k];
      keyed.prefix = {};
      for (std::size_t i = 0; i < kHeld; ++i) {
        auto byte = i < name.size() ? static_cast<unsigned char>(name[i]) : 0u;
        keyed.prefix[i / 8] = keyed.prefix[i / 8] << 8 | byte;
      }
      keyed.at = static_cast<std::uint32_t>(k);
      keyed.length = static_cast<std::uint32_t>(name.size());
    }
    std::sort(byName.begin(), byName.end(), [&](const Keyed& a, const Keyed& b) {
      for (std::size_t word = 0; word < a.prefix.size(); ++word) {
        if (a.prefix[word] != b.prefix[word]) return a.prefix[word] < b.prefix[word];
      }
      if (a.length > kHeld || b.length > kHeld) {
        int byText = nameOf(a.at).compare(nameOf(b.at));
        if (byText != 0) return byText < 0;
      } else if (a.length != b.length) {
        return a.length < b.length;
      }
      return a.at < b.at;
    });
    std::vector<std::int32_t> sorted(rins.size());
    for (std::size_t k = 0; k < byName.size(); ++k) sorted[k] = rins[byName[k].at];
    rins = std::move(sorted);
    return;
  }
  std::vector<std::pair<std::tuple<int, int, int>, std::int32_t>> keyed;
  keyed.reserve(rins.size());
  for (std::int32_t rin : rins) {
    paf::readIndividual(db, rin, person);
    keyed.emplace_back(birthKey(person), rin);
  }
  std::sort(keyed.begin(), keyed.end());
  for (std::size_t i = 0; i < rins.size(); ++i) rins[i] = keyed[i].second;
}

void writeJson(const paf::Database& db, const std::vector<std::int32_t>& rins, std::ostream& out) {
  nlohmann::ordered_json people = nlohmann::ordered_json::array();
  paf::IndividualRecord person;
  for (std::int32_t rin : rins) {
    paf::readIndividual(db, rin, person);
    people.push_back(forms::JsonPerson(db, rin, person));
  }
  nlohmann::ordered_json document;
  document["people"] = std::move(people);
  out << document.dump() << "\n";
  out.flush();
}

// Everyone the filters let through, in RIN order, chosen by what the
// database holds.
std::vector<std::int32_t> chosenPeople(const paf::Database& db, const ListCommandOptions& options) {
  std::vector<std::int32_t> rins;
  paf::IndividualRecord person;
  const std::int32_t count = paf::usableIndividualCount(db);
  std::vector<std::uint8_t> living;
  if (options.onlyLiving) {
    living = paf::livingPeople(db, options.privacy.thisYear, options.privacy.years);
  }
  for (std::int32_t rin = 1; rin <= count; ++rin) {
    if (paf::readSex(db, rin) == 'D') continue;
    if (options.noParents) {
      paf::readIndividual(db, rin, person);
      if (!hasNoParents(db, person)) continue;
    }
    if (options.onlyLiving && !living[static_cast<std::size_t>(rin)]) continue;
    rins.push_back(rin);
  }
  return rins;
}

}  // namespace

int runListCommand(const ListCommandOptions& options, host::FileSystem& files, std::ostream& out,
                   std::ostream& errors) {
  std::optional<ListOrder> order = orderOf(options.sort);
  if (!order) {
    sayToUser(errors, "--sort wants rin, name or birth, not '" + options.sort + "'");
    return kExitUsage;
  }
  std::optional<paf::Database> db = openForListing(files, options.database, errors);
  if (!db) return kExitUsage;
  if (!options.endsOfLines.empty()) {
    paf::applyPrivacy(*db, options.privacy);
    return runEndsOfLines(options, *db, out, errors);
  }
  std::vector<std::int32_t> rins = chosenPeople(*db, options);
  paf::applyPrivacy(*db, options.privacy);
  sortPeople(*db, rins, *order);
  if (options.json) {
    writeJson(*db, rins, out);
  } else if (!rins.empty()) {
    writePersonLines(*db, rins, out);
  }
  return rins.empty() ? nobodyFound(errors) : kExitOk;
}

}  // namespace cli
