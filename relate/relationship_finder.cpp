#include "relate/relationship_finder.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>
#include <unordered_set>

#include "report/family_lists.h"
#include "report/kinship.h"
#include "report/marriage_relatives.h"
#include "report/relationship_names.h"
#include "report/relatives_walk.h"
#include "text/text.h"

namespace relate {
namespace {

// The family links of a snapshot as the report's walks read them: a link
// counts only inside the usable counts, and a chain of marriages or
// children ends at a link already met in it (report/family_lists.h). Each
// record is decoded when first asked for.
class FamilyLinks {
 public:
  explicit FamilyLinks(const paf::Database& db) : db_(db), silent_(db, {}) {}

  const paf::Database& db() const { return db_; }
  report::ReportRun& run() { return silent_.run; }
  std::int32_t individualCount() const { return silent_.settings.individualCount; }

  const report::PersonLinks& person(std::int32_t rin) { return run().family.links(rin); }

  // The person's parents' marriage, or 0 when it is not a valid link.
  std::int32_t parentsMarriage(std::int32_t rin) {
    std::int32_t number = person(rin).parentsMarriage;
    return run().validMarriage(number) ? number : 0;
  }

  // Husband and wife of a marriage, each 0 when not a valid RIN.
  std::int32_t husband(std::int32_t number) {
    std::int32_t rin = run().family.marriage(number).husband;
    return run().validRin(rin) ? rin : 0;
  }
  std::int32_t wife(std::int32_t number) {
    std::int32_t rin = run().family.marriage(number).wife;
    return run().validRin(rin) ? rin : 0;
  }

  // The other party of each of the person's marriages, in chain order.
  std::vector<std::int32_t> spousesOf(std::int32_t rin) {
    std::vector<std::int32_t> spouses;
    report::MarriageList(run(), rin, false, firstChildren_, &marriages_);
    for (std::int32_t number : marriages_) {
      std::int32_t other = husband(number) == rin ? wife(number) : husband(number);
      if (other != 0 && other != rin) spouses.push_back(other);
    }
    return spouses;
  }

  // The first of the person's marriages, in chain order, with `other`; 0
  // when there is none.
  std::int32_t marriageWith(std::int32_t rin, std::int32_t other) {
    report::MarriageList(run(), rin, false, firstChildren_, &marriages_);
    for (std::int32_t number : marriages_) {
      if ((husband(number) == rin && wife(number) == other) ||
          (wife(number) == rin && husband(number) == other)) {
        return number;
      }
    }
    return 0;
  }

 private:
  const paf::Database& db_;
  report::PlacementRun silent_;  // its walks are never run: it lends its links
  std::vector<std::int32_t> firstChildren_;
  std::vector<std::int32_t> marriages_;
};

// Section and code of a relative `up` generations above and `down` below
// the common ancestors, as the walks name them.
// An ancestor's code follows the place in the marriage, everyone else's the
// sex.
void NameSectionAndCode(Relationship& r, bool male, bool husband) {
  char sex = (r.down == 0 ? husband : male) ? 'M' : 'F';
  report::Kinship kinship = report::BloodKinship(r.up, r.down, sex, r.half);
  r.section = report::KinshipSection(kinship);
  r.code = report::KinshipCode(kinship);
}

// The spouses named by a marriage, husband first.
std::vector<std::int32_t> CoupleOf(FamilyLinks& links, std::int32_t number) {
  std::vector<std::int32_t> couple;
  if (links.husband(number) != 0) couple.push_back(links.husband(number));
  if (links.wife(number) != 0) couple.push_back(links.wife(number));
  return couple;
}

// ---- Where the report prints the second person --------------------------

// Follows the report's own walks (without options, printing nothing) from
// the first person until they place `target`, keeping for each person
// placed whom it was reached from and how.
class ReportPlacement : public report::PlacementListener {
 public:
  ReportPlacement(FamilyLinks& links, std::int32_t first, std::int32_t target)
      : links_(links),
        first_(first),
        target_(target),
        placed_(static_cast<size_t>(links.individualCount()) + 1) {}

  std::optional<Relationship> run() {
    {
      report::PlacementRun walk(links_.db(), {}, &links_.run().family);
      walk.run.placements = this;
      walk.walk(first_);
    }
    if (placed_[static_cast<size_t>(target_)].from == 0) return std::nullopt;
    return relationship();
  }

  bool placed(const report::ReportRun&, std::int32_t rin, report::Reached reached,
              report::Relation) override {
    placed_[static_cast<size_t>(rin)] = reached;
    return rin == target_;
  }

 private:
  // The target's relationship, its path the chain of persons it was reached
  // through.
  Relationship relationship() {
    std::vector<std::int32_t> chain;  // target back to the first person
    for (std::int32_t rin = target_; rin != first_; rin = placed_[static_cast<size_t>(rin)].from) {
      chain.push_back(rin);
    }
    chain.push_back(first_);
    // Generations up and down, step by step from the first person: a
    // parent is one more up, a sibling one more up and one down, a child one
    // more down (a plain walk takes no other step).
    Relationship r;
    for (auto rin = chain.rbegin() + 1; rin != chain.rend(); ++rin) {
      switch (placed_[static_cast<size_t>(*rin)].step) {
        case report::Step::Parent:
          ++r.up;
          break;
        case report::Step::Sibling:
          ++r.up;
          r.down = 1;
          break;
        default:
          ++r.down;
          break;
      }
    }
    // The chain runs down the collateral line to its top, then up the
    // ancestors to the first person.
    auto top = chain.begin() + r.down;  // the person the top was reached from
    r.downPath.assign(chain.begin(), top);
    std::reverse(r.downPath.begin(), r.downPath.end());
    if (r.up == 0) {
      r.ancestors = {first_};
    } else if (r.down == 0) {
      r.ancestors = {target_};
      r.upPath.assign(chain.begin() + 1, chain.end());
    } else {
      r.marriage = links_.parentsMarriage(*top);
      r.ancestors = CoupleOf(links_, r.marriage);
      r.upPath.assign(top, chain.end());
    }
    std::reverse(r.upPath.begin(), r.upPath.end());
    std::int32_t child = r.upPath.empty() ? first_ : r.upPath.back();
    bool husband = r.down == 0 && links_.husband(links_.parentsMarriage(child)) == target_;
    NameSectionAndCode(r, links_.person(target_).sex == 'M', husband);
    return r;
  }

  FamilyLinks& links_;
  std::int32_t first_;
  std::int32_t target_;
  std::vector<report::Reached> placed_;  // from 0: not placed
};

// ---- Every relationship -------------------------------------------------

// One line of ancestry from a person: the person it ends at, how many
// generations above the person that is, and the state one generation below
// (-1 for the person itself).
struct AncestorState {
  std::int32_t rin = 0;
  int gen = 0;
  int from = -1;
};

// Whether the person is on the line that ends at state `i`.
bool OnLine(const std::vector<AncestorState>& states, int i, std::int32_t rin) {
  for (; i >= 0; i = states[static_cast<size_t>(i)].from) {
    if (states[static_cast<size_t>(i)].rin == rin) return true;
  }
  return false;
}

// The lines a person's ways are sought in. Every line counts, not only every
// ancestor: an ancestor reached through two children is reached by two
// lines. Where cousins marry, the lines double with each generation while
// the ancestors do not, so the lines are followed generation by generation
// only while the person has at most kLinesPerPerson of them; a person with
// no pedigree collapse reaches 2 + 4 + ... + 1024 lines at ten generations,
// so at least ten whole generations are always followed.
constexpr size_t kLinesPerPerson = 2048;

struct AncestorLines {
  std::vector<AncestorState> states;
  // The last generation whose every line is in `states`; -1 when every line
  // of the person is (the person's known ancestry ends before the limit).
  int limit = -1;
};

// Every line of a person, by generation, within kLinesPerPerson. A line never
// passes the same person twice: damaged data with a cycle of parents gives
// no line round the cycle.
AncestorLines LinesOf(FamilyLinks& links, std::int32_t rin) {
  AncestorLines lines;
  lines.states = {{rin, 0, -1}};
  std::vector<AncestorState> next;
  for (size_t begin = 0, gen = 1;; ++gen) {
    size_t end = lines.states.size();
    next.clear();
    for (size_t i = begin; i < end; ++i) {
      std::int32_t number = links.parentsMarriage(lines.states[i].rin);
      if (number == 0) continue;
      for (std::int32_t parent : {links.husband(number), links.wife(number)}) {
        if (parent == 0 || OnLine(lines.states, static_cast<int>(i), parent)) continue;
        next.push_back({parent, static_cast<int>(gen), static_cast<int>(i)});
      }
    }
    if (next.empty()) return lines;
    if (end + next.size() > kLinesPerPerson) {
      lines.limit = static_cast<int>(gen) - 1;
      return lines;
    }
    lines.states.insert(lines.states.end(), next.begin(), next.end());
    begin = end;
  }
}

// One line to every ancestor at every distance at which it is one, each
// (ancestor, distance) once: the line met first, breadth first. Beyond the
// generations LinesOf follows whole this still reaches every ancestor, at a
// cost that grows with the ancestors, not with the lines. Damaged data with
// a cycle of parents would give distances without end; the states are
// capped well beyond any real family.
std::vector<AncestorState> FirstLines(FamilyLinks& links, std::int32_t rin) {
  std::vector<AncestorState> states = {{rin, 0, -1}};
  std::unordered_set<std::uint64_t> seen;  // ancestor << 32 | distance
  size_t cap = 4 * static_cast<size_t>(links.individualCount()) + 64;
  for (size_t i = 0; i < states.size() && states.size() < cap; ++i) {
    std::int32_t number = links.parentsMarriage(states[i].rin);
    if (number == 0) continue;
    int gen = states[i].gen + 1;
    for (std::int32_t parent : {links.husband(number), links.wife(number)}) {
      if (parent == 0) continue;
      if (!seen.insert(std::uint64_t(parent) << 32 | std::uint32_t(gen)).second) continue;
      states.push_back({parent, gen, static_cast<int>(i)});
    }
  }
  return states;
}

// The persons from a state down to the person the states start from.
std::vector<std::int32_t> PathDown(const std::vector<AncestorState>& states, int i) {
  std::vector<std::int32_t> path;
  for (; i >= 0; i = states[static_cast<size_t>(i)].from) {
    path.push_back(states[static_cast<size_t>(i)].rin);
  }
  return path;
}

// Whether two lines of states, each followed down to the person its states
// start from, share no one. The lines are followed a step each in turn and
// each person marked with the side that met it, so the first person met on
// both ends the test: two lines that meet again just below the common
// ancestors (as most pairs of lines through collapsed pedigrees do) cost a
// few steps, not the length of the lines.
class LineMeeting {
 public:
  explicit LineMeeting(std::int32_t individualCount)
      : marks_(static_cast<size_t>(individualCount) + 1) {}

  bool Disjoint(const std::vector<AncestorState>& aStates, int a,
                const std::vector<AncestorState>& bStates, int b) {
    ++test_;
    while (a >= 0 || b >= 0) {
      if (a >= 0 && Meets(aStates[static_cast<size_t>(a)].rin, 0)) return false;
      if (b >= 0 && Meets(bStates[static_cast<size_t>(b)].rin, 1)) return false;
      if (a >= 0) a = aStates[static_cast<size_t>(a)].from;
      if (b >= 0) b = bStates[static_cast<size_t>(b)].from;
    }
    return true;
  }

 private:
  // Marks the person for the side; true when the other side met it in the
  // same test.
  bool Meets(std::int32_t rin, int side) {
    std::array<std::uint32_t, 2>& mark = marks_[static_cast<size_t>(rin)];
    mark[static_cast<size_t>(side)] = test_;
    return mark[static_cast<size_t>(1 - side)] == test_;
  }

  std::vector<std::array<std::uint32_t, 2>> marks_;  // the last test each side met
  std::uint32_t test_ = 0;
};

// A child of a marriage through which a line reaches it: the state of the
// child and the generations from the line's person up to the marriage.
struct Entry {
  int state;
  int gen;
};

// For each marriage above a person, the lines that reach it, each through
// the child it ends at.
std::map<std::int32_t, std::vector<Entry>> MarriageEntries(
    FamilyLinks& links, const std::vector<AncestorState>& states) {
  std::map<std::int32_t, std::vector<Entry>> entries;
  for (size_t i = 0; i < states.size(); ++i) {
    std::int32_t number = links.parentsMarriage(states[i].rin);
    if (number != 0) entries[number].push_back({static_cast<int>(i), states[i].gen + 1});
  }
  return entries;
}

// In the order of the report's sections; a half relationship after the full
// ones of its section.
bool Nearer(const Relationship& a, const Relationship& b) {
  return std::tie(a.up, a.down, a.half) < std::tie(b.up, b.down, b.half);
}

// Nearer, then a fixed order among ways at the same distances, so that a
// list comes out the same however it was found.
bool Before(const Relationship& a, const Relationship& b) {
  return std::tie(a.up, a.down, a.half, a.ancestors, a.upPath, a.downPath) <
         std::tie(b.up, b.down, b.half, b.ancestors, b.upPath, b.downPath);
}

bool SameWay(const Relationship& a, const Relationship& b) {
  return a.half == b.half && a.up == b.up && a.down == b.down && a.ancestors == b.ancestors &&
         a.upPath == b.upPath && a.downPath == b.downPath;
}

// How many ways relate lists at most, and how many pairs of lines it tests
// at most to find them. Where pedigrees collapse as in a family descended
// from one couple who all married within it, two people are related in
// millions of ways within ten generations; the ways are taken nearest
// first, by generations up plus down (each such step halves what a way
// adds to the coefficient), a whole number of generations at a time, as
// long as the list stays within kMostWays and the tests within
// kMostLineTests.
constexpr size_t kMostWays = 64;
constexpr long kMostLineTests = 200000;

// The ways between two sets of lines, one from each person: the second
// person at the end of a line of the first or the reverse; two lines that
// reach one marriage through two different children (through the couple);
// two lines that reach one person through two different marriages (half).
// A pair counts only when its lines share no one. `keep` decides, from the
// generations up and down, which ways to take. The ways are sought by
// generations up plus down, nearest first, each number of generations
// whole; the first that would go beyond the limits above is left out with
// all farther ones, and becomes `cutAt`.
template <typename Keep>
class WayJoin {
 public:
  WayJoin(FamilyLinks& links, std::int32_t first, std::int32_t second,
          const std::vector<AncestorState>& fromFirst, const std::vector<AncestorState>& fromSecond,
          LineMeeting& meeting, Keep keep, std::vector<Relationship>& found,
          bool nearestWhole = false)
      : nearestWhole_(nearestWhole),
        links_(links),
        first_(first),
        second_(second),
        fromFirst_(fromFirst),
        fromSecond_(fromSecond),
        meeting_(meeting),
        keep_(keep),
        found_(found) {}

  // The generations up plus down from which on ways were left out, or -1.
  int run() {
    index();
    std::vector<Group> groups = Groups();
    std::vector<Relationship> level;
    for (size_t i = 0; i < groups.size();) {
      int total = groups[i].up + groups[i].down;
      size_t first = i;
      level.clear();
      bool whole = true;
      for (; i < groups.size() && groups[i].up + groups[i].down == total; ++i) {
        if (whole) whole = join(groups[i], level);
      }
      if (!whole || found_.size() + level.size() > kMostWays) {
        if (!(nearestWhole_ && found_.empty())) return total;
        // The nearest ways are listed however many there are.
        level.clear();
        limited_ = false;
        for (size_t k = first; k < i; ++k) join(groups[k], level);
        limited_ = true;
        for (Relationship& r : level) found_.push_back(std::move(r));
        continue;
      }
      for (Relationship& r : level) found_.push_back(std::move(r));
    }
    return -1;
  }

 private:
  // Entries by generations up to the marriage.
  using ByGen = std::map<int, std::vector<Entry>>;
  // A marriage's entries from each side.
  struct Meeting {
    ByGen ups;
    ByGen downs;
  };
  // A parent's entries from each side, each with the marriage it is of.
  using HalfByGen = std::map<int, std::vector<std::pair<std::int32_t, Entry>>>;
  struct HalfMeeting {
    HalfByGen ups;
    HalfByGen downs;
  };
  // The pairs of lines of one kind with the same generations up and down:
  // through the couple of marriage `key`, through the parent `key` alone,
  // or (key 0) one person at the end of the other's line.
  enum class Kind { Couple, Half, Direct };
  struct Group {
    int up;
    int down;
    Kind kind;
    std::int32_t key;
  };

  // Files every line's entry into the marriage above its end, and under
  // each parent of that marriage; keeps only marriages and parents both
  // sides reach.
  void index() {
    auto firstEntries = MarriageEntries(links_, fromFirst_);
    auto secondEntries = MarriageEntries(links_, fromSecond_);
    for (const auto& [number, ups] : firstEntries) {
      auto downs = secondEntries.find(number);
      if (downs == secondEntries.end()) continue;
      Meeting& m = meetings_[number];
      for (const Entry& e : ups) m.ups[e.gen].push_back(e);
      for (const Entry& e : downs->second) m.downs[e.gen].push_back(e);
    }
    std::map<std::int32_t, HalfMeeting> byParent;
    for (const auto& [number, list] : firstEntries) {
      for (std::int32_t parent : CoupleOf(links_, number)) {
        for (const Entry& e : list) byParent[parent].ups[e.gen].emplace_back(number, e);
      }
    }
    for (const auto& [number, list] : secondEntries) {
      for (std::int32_t parent : CoupleOf(links_, number)) {
        auto half = byParent.find(parent);
        if (half == byParent.end()) continue;
        for (const Entry& e : list) half->second.downs[e.gen].emplace_back(number, e);
      }
    }
    for (auto& [parent, half] : byParent) {
      if (!half.downs.empty()) halves_.emplace(parent, std::move(half));
    }
  }

  // Every group, by generations up plus down.
  std::vector<Group> Groups() {
    std::vector<Group> groups;
    for (const auto& [number, m] : meetings_) {
      for (const auto& up : m.ups) {
        for (const auto& down : m.downs) {
          if (keep_(up.first, down.first)) {
            groups.push_back({up.first, down.first, Kind::Couple, number});
          }
        }
      }
    }
    for (const auto& [parent, half] : halves_) {
      for (const auto& up : half.ups) {
        for (const auto& down : half.downs) {
          if (keep_(up.first, down.first)) {
            groups.push_back({up.first, down.first, Kind::Half, parent});
          }
        }
      }
    }
    std::set<std::pair<int, int>> direct;
    for (const AncestorState& s : fromFirst_) {
      if (s.rin == second_ && s.gen > 0 && keep_(s.gen, 0)) direct.insert({s.gen, 0});
    }
    for (const AncestorState& s : fromSecond_) {
      if (s.rin == first_ && s.gen > 0 && keep_(0, s.gen)) direct.insert({0, s.gen});
    }
    for (auto [up, down] : direct) groups.push_back({up, down, Kind::Direct, 0});
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.up + a.down < b.up + b.down; });
    return groups;
  }

  void add(Relationship r, bool husband, std::vector<Relationship>& level) {
    NameSectionAndCode(r, links_.person(second_).sex == 'M', husband);
    level.push_back(std::move(r));
  }

  // The ways of one group; false when the limits were reached.
  bool join(const Group& g, std::vector<Relationship>& level) {
    switch (g.kind) {
      case Kind::Direct:
        return direct(g.up, g.down, level);
      case Kind::Couple: {
        const Meeting& m = meetings_.at(g.key);
        for (const Entry& u : m.ups.at(g.up)) {
          for (const Entry& d : m.downs.at(g.down)) {
            if (!meet(g.key, u, d, g.key, 0, level)) return false;
          }
        }
        return true;
      }
      case Kind::Half: {
        const HalfMeeting& m = halves_.at(g.key);
        for (const auto& [upNumber, u] : m.ups.at(g.up)) {
          for (const auto& [downNumber, d] : m.downs.at(g.down)) {
            if (upNumber == downNumber) continue;
            if (!meet(upNumber, u, d, 0, g.key, level)) return false;
          }
        }
        return true;
      }
    }
    return true;
  }

  // The second person as an ancestor of the first (`up` generations), or
  // the first of the second (`down`).
  bool direct(int up, int down, std::vector<Relationship>& level) {
    if (up > 0) {
      for (size_t i = 1; i < fromFirst_.size(); ++i) {
        if (fromFirst_[i].rin != second_ || fromFirst_[i].gen != up) continue;
        Relationship r;
        r.up = up;
        r.ancestors = {second_};
        r.upPath = PathDown(fromFirst_, fromFirst_[i].from);
        std::reverse(r.upPath.begin(), r.upPath.end());
        add(r, links_.husband(links_.parentsMarriage(r.upPath.back())) == second_, level);
        if (found_.size() + level.size() > kMostWays && limited_) return false;
      }
      return true;
    }
    for (size_t i = 1; i < fromSecond_.size(); ++i) {
      if (fromSecond_[i].rin != first_ || fromSecond_[i].gen != down) continue;
      Relationship r;
      r.down = down;
      r.ancestors = {first_};
      r.downPath = PathDown(fromSecond_, fromSecond_[i].from);
      add(r, false, level);
      if (found_.size() + level.size() > kMostWays && limited_) return false;
    }
    return true;
  }

  // Adds the way of the two lines if they share no one; false when the
  // limits were reached.
  bool meet(std::int32_t upNumber, const Entry& up, const Entry& down, std::int32_t marriage,
            std::int32_t single, std::vector<Relationship>& level) {
    if (++tests_ > kMostLineTests && limited_) return false;
    if (!meeting_.Disjoint(fromFirst_, up.state, fromSecond_, down.state)) return true;
    // A line above a cycle of parents may reach the common ancestor again.
    std::vector<std::int32_t> top =
        marriage != 0 ? CoupleOf(links_, upNumber) : std::vector<std::int32_t>{single};
    for (std::int32_t ancestor : top) {
      if (OnLine(fromFirst_, up.state, ancestor) || OnLine(fromSecond_, down.state, ancestor)) {
        return true;
      }
    }
    std::vector<std::int32_t> upPath = PathDown(fromFirst_, up.state);
    Relationship r;
    r.up = up.gen;
    r.down = down.gen;
    r.half = marriage == 0;
    r.marriage = marriage;
    r.ancestors = std::move(top);
    std::reverse(upPath.begin(), upPath.end());  // first person up to the child
    r.upPath = std::move(upPath);
    r.downPath = PathDown(fromSecond_, down.state);  // the child down to the second
    add(std::move(r), false, level);
    return found_.size() + level.size() <= kMostWays || !limited_;
  }

  bool nearestWhole_;  // the nearest ways are listed whatever the limits
  FamilyLinks& links_;
  std::int32_t first_;
  std::int32_t second_;
  const std::vector<AncestorState>& fromFirst_;
  const std::vector<AncestorState>& fromSecond_;
  LineMeeting& meeting_;
  Keep keep_;
  std::vector<Relationship>& found_;
  std::map<std::int32_t, Meeting> meetings_;
  std::map<std::int32_t, HalfMeeting> halves_;
  long tests_ = 0;
  bool limited_ = true;  // the limits hold (not while the nearest are listed whole)
};

// Every way within the generations whose lines both people's searches
// follow whole; beyond them (for a person with more lines than that), the
// ways of the first line met to each ancestor, which finds the nearest
// relationship however far up it is. Both as far as the limits on the ways
// allow.
FoundWays AllWays(FamilyLinks& links, std::int32_t first, std::int32_t second) {
  FoundWays result;
  AncestorLines fromFirst = LinesOf(links, first);
  AncestorLines fromSecond = LinesOf(links, second);
  result.upLimit = fromFirst.limit;
  result.downLimit = fromSecond.limit;
  LineMeeting meeting(links.individualCount());
  auto all = [](int, int) { return true; };
  result.cutAt =
      WayJoin(links, first, second, fromFirst.states, fromSecond.states, meeting, all, result.ways)
          .run();
  if (result.cutAt >= 0 && !result.ways.empty()) {
    std::sort(result.ways.begin(), result.ways.end(), Before);
    return result;
  }
  if (result.cutAt < 0 && result.upLimit < 0 && result.downLimit < 0) {
    std::sort(result.ways.begin(), result.ways.end(), Before);
    return result;
  }
  // Beyond the generations followed whole, or (when even the nearest ways
  // of all lines were too many to list) everywhere: the first line to each
  // ancestor, its nearest ways listed whatever their number.
  std::vector<AncestorState> firstLines = FirstLines(links, first);
  std::vector<AncestorState> secondLines = FirstLines(links, second);
  int upLimit = result.upLimit;
  int downLimit = result.downLimit;
  bool everywhere = result.cutAt >= 0;
  auto beyond = [&](int up, int down) {
    return everywhere || (upLimit >= 0 && up > upLimit) || (downLimit >= 0 && down > downLimit);
  };
  int cutAt = WayJoin(links, first, second, firstLines, secondLines, meeting, beyond, result.ways,
                      everywhere)
                  .run();
  if (!everywhere) result.cutAt = cutAt;
  std::sort(result.ways.begin(), result.ways.end(), Before);
  return result;
}

FoundWays FindBloodWays(FamilyLinks& links, std::int32_t first, std::int32_t second) {
  if (first == second) return {};
  FoundWays found = AllWays(links, first, second);
  if (found.ways.empty()) return found;
  // The way the report prints the second person by is marked; it is one of
  // the list unless the data's links disagree with each other or it lies
  // beyond the generations searched whole.
  std::optional<Relationship> reported = ReportPlacement(links, first, second).run();
  if (!reported) return found;
  reported->reported = true;
  auto same = std::find_if(found.ways.begin(), found.ways.end(),
                           [&](const Relationship& r) { return SameWay(r, *reported); });
  if (same != found.ways.end()) {
    same->reported = true;
  } else {
    found.ways.insert(std::upper_bound(found.ways.begin(), found.ways.end(), *reported, Before),
                      std::move(*reported));
  }
  return found;
}

}  // namespace

std::vector<Relationship> FindRelationships(const paf::Database& db, std::int32_t first,
                                            std::int32_t second) {
  FamilyLinks links(db);
  return FindBloodWays(links, first, second).ways;
}

FoundWays FindWays(const paf::Database& db, std::int32_t first, std::int32_t second) {
  FamilyLinks links(db);
  return FindBloodWays(links, first, second);
}

namespace {

// Where the report of the first person with half relatives, spouses,
// in-laws and step-relatives lists the second, if it does: the section and
// code, and whom and how the walks reached him or her from.
struct ReportPlace {
  bool listed = false;
  std::string section;
  std::string code;
  std::int32_t from = 0;
  bool fromByMarriage = false;  // `from` is listed by marriage too
};

class ReportPlaceSearch : public report::PlacementListener {
 public:
  ReportPlaceSearch(std::int32_t target, std::int32_t individualCount)
      : target_(target), byMarriage_(static_cast<size_t>(individualCount) + 1, 0) {}

  bool placed(const report::ReportRun& run, std::int32_t rin, report::Reached reached,
              report::Relation relation) override {
    byMarriage_[static_cast<size_t>(rin)] = reached.step == report::Step::ByMarriage;
    if (rin != target_) return false;
    listing = {true, run.section.name, std::string(relation.code), reached.from,
               byMarriage_[static_cast<size_t>(reached.from)] != 0};
    return true;
  }

  bool wantsNames() const override { return true; }

  ReportPlace listing;

 private:
  std::int32_t target_;
  std::vector<std::uint8_t> byMarriage_;
};

ReportPlace FindReportPlace(FamilyLinks& links, std::int32_t first, std::int32_t second) {
  report::ReportOptions options;
  options.half = true;
  options.spouses = true;
  options.inLaws = true;
  options.steps = true;
  ReportPlaceSearch search(second, links.individualCount());
  report::PlacementRun walk(links.db(), options, &links.run().family);
  walk.run.placements = &search;
  walk.walk(first);
  return search.listing;
}

// The relationship under which the report lists the relative whose spouses
// make `section` ("Spouses of First Cousins"), the reported one first.
Relationship RelationshipOfSection(std::vector<Relationship> found, const std::string& section) {
  auto same = std::find_if(found.begin(), found.end(), [&](const Relationship& r) {
    return report::SpousesOfSection(r.section) == section;
  });
  return same == found.end() ? found.front() : *same;
}

}  // namespace

std::optional<MarriageLink> FindMarriageLink(const paf::Database& db, std::int32_t first,
                                             std::int32_t second) {
  FamilyLinks links(db);
  ReportPlace listing = FindReportPlace(links, first, second);
  bool asSpouse = listing.listed && listing.code == report::kSpouseCode;
  std::vector<std::int32_t> ownSpouses = links.spousesOf(first);
  if (std::find(ownSpouses.begin(), ownSpouses.end(), second) != ownSpouses.end()) {
    MarriageLink link;
    link.through = second;
    link.marriage = links.marriageWith(first, second);
    link.section = report::kOwnSpousesSection;
    link.code = report::kSpouseCode;
    link.reported = asSpouse && listing.section == report::kOwnSpousesSection;
    return link;
  }
  // The report lists a spouse after the section of the first relative
  // married to him or her.
  if (asSpouse && listing.section != report::kOwnSpousesSection && !listing.fromByMarriage) {
    std::vector<Relationship> found = FindBloodWays(links, first, listing.from).ways;
    if (!found.empty()) {
      return MarriageLink{MarriageLink::Kind::SpouseOfRelative,
                          listing.from,
                          RelationshipOfSection(std::move(found), listing.section),
                          listing.section,
                          std::string(report::kSpouseCode),
                          true};
    }
  }
  std::optional<MarriageLink> best;
  for (std::int32_t spouse : links.spousesOf(second)) {
    std::vector<Relationship> found = FindBloodWays(links, first, spouse).ways;
    if (found.empty() || (best && !Nearer(found.front(), best->relationship))) continue;
    best = MarriageLink{MarriageLink::Kind::SpouseOfRelative, spouse, found.front(),
                        report::SpousesOfSection(found.front().section),
                        std::string(report::kSpouseCode)};
  }
  if (best) return best;
  for (std::int32_t spouse : ownSpouses) {
    std::vector<Relationship> found = FindBloodWays(links, spouse, second).ways;
    if (found.empty() || (best && !Nearer(found.front(), best->relationship))) continue;
    best = MarriageLink{MarriageLink::Kind::RelativeOfSpouse, spouse, found.front(), "", ""};
  }
  return best;
}

std::int32_t MarriageBetween(const paf::Database& db, std::int32_t first, std::int32_t second) {
  if (first == second) return 0;
  FamilyLinks links(db);
  return links.marriageWith(first, second);
}

namespace {

bool Has(const std::vector<std::int32_t>& list, std::int32_t rin) {
  return std::find(list.begin(), list.end(), rin) != list.end();
}

// The in-law and step sections of `first`'s report, in the report's order.
std::vector<report::MarriageSection> MarriageSections(FamilyLinks& links, std::int32_t first) {
  std::vector<report::MarriageSection> sections = report::InLawSections(links.run(), first);
  for (report::MarriageSection& section : report::StepSections(links.run(), first)) {
    sections.push_back(std::move(section));
  }
  return sections;
}

}  // namespace

std::vector<InLawLink> FindInLawLinks(const paf::Database& db, std::int32_t first,
                                      std::int32_t second) {
  if (first == second) return {};
  FamilyLinks links(db);
  std::vector<InLawLink> found;
  std::vector<std::int32_t> spousesOfSecond = links.spousesOf(second);
  for (const report::MarriageSection& section : MarriageSections(links, first)) {
    for (const auto& [rin, through] : section.people) {
      if (rin != second) continue;
      found.push_back(
          {section.kind, through, section.name, section.code(links.person(rin).sex), false, ""});
      break;
    }
    // The report lists the spouses of a section's people after it.
    for (const auto& [rin, through] : section.people) {
      if (rin == second || !Has(spousesOfSecond, rin) ||
          !FindBloodWays(links, first, rin).ways.empty())
        continue;
      std::vector<std::int32_t> path = through;
      path.push_back(rin);
      found.push_back({section.kind, path, report::SpousesOfSection(section.name),
                       std::string(report::kSpouseCode), true,
                       section.code(links.person(rin).sex)});
      break;
    }
  }
  // The way the report lists the second person by, when it does.
  ReportPlace listing = FindReportPlace(links, first, second);
  for (InLawLink& link : found) {
    if (listing.listed && link.section == listing.section && link.code == listing.code) {
      link.reported = true;
      break;
    }
  }
  return found;
}

std::string RelationshipTitle(const Relationship& r) {
  return report::KinshipTitle(report::BloodKinship(r.up, r.down, '?')) + (r.half ? " (half)" : "") +
         r.code;
}

}  // namespace relate
