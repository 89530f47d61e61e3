/*
 * Finds the ways two people are related by plain enumeration, up to a limit of generations. Links
 * reads parents and couples from the database, and Paths climbs from each person, keeping every
 * route it passes. EnumerateWays then pairs the routes of both people that end at the same person
 * and share nobody below. A set gathers the results, which drops duplicates and puts them in
 * order.
 */
#include "testing/way_enumeration.h"

#include <algorithm>
#include <set>

namespace testing_support {
namespace {

struct Links {
  const paf::Database& db;
  std::int32_t people = paf::usableIndividualCount(db);
  std::int32_t marriages = paf::usableMarriageCount(db);

  bool validRin(std::int32_t rin) const { return rin >= 1 && rin <= people; }

  std::int32_t parentsMarriage(std::int32_t rin) const {
    paf::IndividualRecord record;
    paf::readIndividual(db, rin, record);
    return record.parentsMarriage >= 1 && record.parentsMarriage <= marriages
               ? record.parentsMarriage
               : 0;
  }

  // Husband then wife, those that are valid.
  std::vector<std::int32_t> couple(std::int32_t number) const {
    paf::MarriageRecord record;
    paf::readMarriage(db, number, record);
    std::vector<std::int32_t> spouses;
    if (validRin(record.husband)) spouses.push_back(record.husband);
    if (validRin(record.wife)) spouses.push_back(record.wife);
    return spouses;
  }
};

// Every path up from the person (the person first), none through anyone
// twice, at most `generations` steps.
void Paths(const Links& links, std::vector<std::int32_t>& path, int generations,
           std::vector<std::vector<std::int32_t>>& out) {
  out.push_back(path);
  // A path of n people has n - 1 steps, so a limit of 2 stops at three people. The path was kept
  // before this test, so the person alone counts as a route of no steps.
  if (static_cast<int>(path.size()) > generations) return;
  std::int32_t number = links.parentsMarriage(path.back());
  if (number == 0) return;
  for (std::int32_t parent : links.couple(number)) {
    if (std::find(path.begin(), path.end(), parent) != path.end()) continue;
    path.push_back(parent);
    Paths(links, path, generations, out);
    path.pop_back();
  }
}

}  // namespace

std::vector<EnumeratedWay> EnumerateWays(const paf::Database& db, std::int32_t first,
                                         std::int32_t second, int generations) {
  Links links{db};
  std::vector<std::vector<std::int32_t>> fromFirst, fromSecond;
  std::vector<std::int32_t> path = {first};
  Paths(links, path, generations, fromFirst);
  path = {second};
  Paths(links, path, generations, fromSecond);
  std::set<EnumeratedWay> ways;
  for (const auto& a : fromFirst) {
    for (const auto& b : fromSecond) {
      std::int32_t top = a.back();
      if (b.back() != top) continue;
      // Routes that meet below the top are dropped: for two siblings, both climbing through their
      // father to his father adds nothing to the way through the father himself.
      bool shared = std::any_of(a.begin(), a.end() - 1, [&](std::int32_t rin) {
        return std::find(b.begin(), b.end() - 1, rin) != b.end() - 1;
      });
      if (shared) continue;
      EnumeratedWay way;
      way.up = static_cast<int>(a.size()) - 1;
      way.down = static_cast<int>(b.size()) - 1;
      way.upPath.assign(a.begin(), a.end() - 1);
      way.downPath.assign(b.rbegin() + 1, b.rend());
      way.ancestors = {top};
      if (way.up > 0 && way.down > 0) {
        // Compares the marriages that the top's two children on the routes come from. The same
        // marriage makes both spouses the ancestors, so the routes through husband and wife give
        // equal ways and the set keeps one.
        std::int32_t marriage = links.parentsMarriage(a[a.size() - 2]);
        if (marriage == links.parentsMarriage(b[b.size() - 2])) {
          way.ancestors = links.couple(marriage);
        } else {
          way.half = true;
        }
      }
      ways.insert(way);
    }
  }
  return {ways.begin(), ways.end()};
}

}  // namespace testing_support
