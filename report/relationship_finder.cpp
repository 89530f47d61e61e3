#include "report/relationship_finder.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <unordered_set>

#include "report/family_table.h"
#include "report/relationship_names.h"

namespace report {
namespace {

// A record's links, decoded when first asked for.
template <typename Links>
struct Loaded {
  Links links;
  bool loaded = false;
};

// The family links of a snapshot, each record decoded at most once, with the
// link rules of the report: a link counts only inside the usable counts, and
// a chain of marriages or children ends at a link already met in it.
class FamilyLinks {
 public:
  explicit FamilyLinks(const paf::Database& db)
      : db_(db),
        individualCount_(paf::usableIndividualCount(db)),
        marriageCount_(paf::usableMarriageCount(db)),
        people_(static_cast<size_t>(individualCount_) + 1),
        marriages_(static_cast<size_t>(marriageCount_) + 1),
        childMarks_(people_.size(), 0),
        marriageMarks_(marriages_.size(), 0) {}

  std::int32_t individualCount() const { return individualCount_; }
  bool validRin(std::int32_t rin) const { return rin >= 1 && rin <= individualCount_; }
  bool validMarriage(std::int32_t number) const { return number >= 1 && number <= marriageCount_; }

  const PersonLinks& person(std::int32_t rin) {
    Loaded<PersonLinks>& person = people_[static_cast<size_t>(rin)];
    if (!person.loaded) {
      paf::readIndividual(db_, rin, individual_);
      person = {personLinks(individual_), true};
    }
    return person.links;
  }

  const MarriageFacts& marriage(std::int32_t number) {
    Loaded<MarriageFacts>& marriage = marriages_[static_cast<size_t>(number)];
    if (!marriage.loaded) {
      paf::readMarriage(db_, number, marriage_);
      marriage = {marriageFacts(marriage_), true};
    }
    return marriage.links;
  }

  // The person's parents' marriage, or 0 when it is not a valid link.
  std::int32_t parentsMarriage(std::int32_t rin) {
    std::int32_t number = person(rin).parentsMarriage;
    return validMarriage(number) ? number : 0;
  }

  // Husband and wife of a marriage, each 0 when not a valid RIN.
  std::int32_t husband(std::int32_t number) {
    std::int32_t rin = marriage(number).husband;
    return validRin(rin) ? rin : 0;
  }
  std::int32_t wife(std::int32_t number) {
    std::int32_t rin = marriage(number).wife;
    return validRin(rin) ? rin : 0;
  }

  // The person's marriages in chain order, on the person's own side, built
  // in `list` (callers reuse one vector, so a list costs no allocation).
  void marriagesOf(std::int32_t rin, std::vector<std::int32_t>& list) {
    list.clear();
    bool male = person(rin).sex == 'M';
    std::uint32_t chain = ++chainNumber_;
    std::int32_t number = person(rin).ownMarriage;
    while (validMarriage(number) && marriageMarks_[static_cast<size_t>(number)] != chain) {
      marriageMarks_[static_cast<size_t>(number)] = chain;
      list.push_back(number);
      const MarriageFacts& m = marriage(number);
      number = male ? m.husbandNextMarriage : m.wifeNextMarriage;
    }
  }

  // The children of a marriage in sibling-chain order (youngest first), built
  // in `list`.
  void childrenOf(std::int32_t number, std::vector<std::int32_t>& list) {
    list.clear();
    std::uint32_t chain = ++chainNumber_;
    std::int32_t rin = marriage(number).firstChild;
    while (validRin(rin) && childMarks_[static_cast<size_t>(rin)] != chain) {
      childMarks_[static_cast<size_t>(rin)] = chain;
      list.push_back(rin);
      rin = person(rin).nextSibling;
    }
  }

  // The other party of each of the person's marriages, in chain order.
  std::vector<std::int32_t> spousesOf(std::int32_t rin) {
    std::vector<std::int32_t> spouses;
    std::vector<std::int32_t> marriages;
    marriagesOf(rin, marriages);
    for (std::int32_t number : marriages) {
      std::int32_t other = husband(number) == rin ? wife(number) : husband(number);
      if (other != 0 && other != rin) spouses.push_back(other);
    }
    return spouses;
  }

 private:
  const paf::Database& db_;
  std::int32_t individualCount_;
  std::int32_t marriageCount_;
  std::vector<Loaded<PersonLinks>> people_;
  std::vector<Loaded<MarriageFacts>> marriages_;
  std::vector<std::uint32_t> childMarks_;
  std::vector<std::uint32_t> marriageMarks_;
  std::uint32_t chainNumber_ = 0;
  paf::IndividualRecord individual_;
  paf::MarriageRecord marriage_;
};

// Section and code of a relative `up` generations above and `down` below
// the common ancestors, as the walks name them.
void Name(Relationship& r, bool male, bool husband) {
  if (r.up == 0) {
    r.section = DescendantSection(r.down);
    r.code = ChildCode(r.down);
  } else if (r.down == 0) {
    r.section = AncestorSection(r.up);
    r.code = husband ? FatherCode(r.up) : MotherCode(r.up);
  } else if (r.down == 1) {
    r.section = SiblingSection(r.up);
    r.code = SiblingCode(r.up, male);
  } else if (r.up == 1) {
    r.section = NieceSection(r.down - 1);
    r.code = NieceCode(r.down - 1);
  } else {
    r.section = CousinSection(r.up, r.down - 1);
    r.code = CousinCode(r.up, r.down - 1);
  }
  if (r.half) r.code = HalfCode(r.code);
}

// The spouses named by a marriage, husband first.
std::vector<std::int32_t> CoupleOf(FamilyLinks& links, std::int32_t number) {
  std::vector<std::int32_t> couple;
  if (links.husband(number) != 0) couple.push_back(links.husband(number));
  if (links.wife(number) != 0) couple.push_back(links.wife(number));
  return couple;
}

// ---- Where the report prints the second person --------------------------

// The report's walks in the report's order, over the links only: every
// person is placed once, by the first walk that reaches him or her, and a
// branch stops at a person placed before. The search ends when `target` is
// placed.
class ReportOrderSearch {
 public:
  ReportOrderSearch(FamilyLinks& links, std::int32_t first, std::int32_t target)
      : links_(links),
        first_(first),
        target_(target),
        placed_(static_cast<size_t>(links.individualCount()) + 1) {}

  std::optional<Relationship> run() {
    place(first_, 0, 0, 0);
    if (descendants() || ancestorsAndCollaterals()) return relationship();
    return std::nullopt;
  }

  // With no target (0), the search places everyone the report prints.
  std::vector<std::uint8_t> reach() {
    run();
    std::vector<std::uint8_t> flags(placed_.size(), 0);
    for (size_t rin = 1; rin < placed_.size(); ++rin) flags[rin] = placed(std::int32_t(rin));
    return flags;
  }

 private:
  struct Place {
    std::int32_t from = 0;  // the person it was reached from
    int up = -1;            // -1: not placed
    int down = 0;
  };

  bool placed(std::int32_t rin) const { return placed_[static_cast<size_t>(rin)].up >= 0; }

  // Places a person not placed before; true when it is the target.
  bool place(std::int32_t rin, std::int32_t from, int up, int down) {
    placed_[static_cast<size_t>(rin)] = {from, up, down};
    return rin == target_;
  }

  // The children of every person in `parents` not placed before, at
  // (up, down), eldest of each family first; into `next`.
  bool childrenStep(const std::vector<std::int32_t>& parents, int up, int down,
                    std::vector<std::int32_t>& next) {
    for (std::int32_t parent : parents) {
      links_.marriagesOf(parent, marriages_);
      for (std::int32_t number : marriages_) {
        links_.childrenOf(number, family_);
        for (auto child = family_.rbegin(); child != family_.rend(); ++child) {
          if (placed(*child)) continue;
          if (place(*child, parent, up, down)) return true;
          next.push_back(*child);
        }
      }
    }
    return false;
  }

  bool descendants() {
    std::vector<std::int32_t> generation = {first_};
    for (int gen = 1; !generation.empty(); ++gen) {
      std::vector<std::int32_t> next;
      if (childrenStep(generation, 0, gen, next)) return true;
      generation = std::move(next);
    }
    return false;
  }

  bool parentsStep(const std::vector<std::int32_t>& persons, int gen,
                   std::vector<std::int32_t>& next) {
    for (std::int32_t rin : persons) {
      std::int32_t number = links_.parentsMarriage(rin);
      if (number == 0) continue;
      for (std::int32_t parent : {links_.husband(number), links_.wife(number)}) {
        if (parent == 0 || placed(parent)) continue;
        if (place(parent, rin, gen, 0)) return true;
        next.push_back(parent);
      }
    }
    return false;
  }

  bool siblingsStep(const std::vector<std::int32_t>& persons, int g,
                    std::vector<std::int32_t>& next) {
    for (std::int32_t rin : persons) {
      std::int32_t number = links_.parentsMarriage(rin);
      if (number == 0) continue;
      links_.childrenOf(number, family_);
      for (auto sibling = family_.rbegin(); sibling != family_.rend(); ++sibling) {
        if (*sibling == rin || placed(*sibling)) continue;
        if (place(*sibling, rin, g, 1)) return true;
        next.push_back(*sibling);
      }
    }
    return false;
  }

  // As the ancestor walk: each generation of ancestors, then, when it found
  // someone, the siblings of the generation below and their descendants.
  bool ancestorsAndCollaterals() {
    std::vector<std::int32_t> generation = {first_};
    for (int g = 1;; ++g) {
      std::vector<std::int32_t> ancestors;
      if (parentsStep(generation, g, ancestors)) return true;
      if (ancestors.empty()) return false;
      std::vector<std::int32_t> level;
      if (siblingsStep(generation, g, level)) return true;
      for (int down = 2; !level.empty(); ++down) {
        std::vector<std::int32_t> next;
        if (childrenStep(level, g, down, next)) return true;
        level = std::move(next);
      }
      generation = std::move(ancestors);
    }
  }

  // The target's relationship, its path the chain of persons it was reached
  // through.
  Relationship relationship() {
    const Place& at = placed_[static_cast<size_t>(target_)];
    Relationship r;
    r.up = at.up;
    r.down = at.down;
    std::vector<std::int32_t> chain;  // target back to the first person
    for (std::int32_t rin = target_; rin != first_; rin = placed_[static_cast<size_t>(rin)].from) {
      chain.push_back(rin);
    }
    chain.push_back(first_);
    // The chain runs down the collateral line to its top, then up the
    // ancestors to the first person.
    auto top = chain.begin() + at.down;  // the person the top was reached from
    r.downPath.assign(chain.begin(), top);
    std::reverse(r.downPath.begin(), r.downPath.end());
    if (at.up == 0) {
      r.ancestors = {first_};
    } else if (at.down == 0) {
      r.ancestors = {target_};
      r.upPath.assign(chain.begin() + 1, chain.end());
    } else {
      r.marriage = links_.parentsMarriage(*top);
      r.ancestors = CoupleOf(links_, r.marriage);
      r.upPath.assign(top, chain.end());
    }
    std::reverse(r.upPath.begin(), r.upPath.end());
    std::int32_t child = r.upPath.empty() ? first_ : r.upPath.back();
    bool husband = at.down == 0 && links_.husband(links_.parentsMarriage(child)) == target_;
    Name(r, links_.person(target_).sex == 'M', husband);
    return r;
  }

  FamilyLinks& links_;
  std::int32_t first_;
  std::int32_t target_;
  std::vector<Place> placed_;
  std::vector<std::int32_t> marriages_;  // reused by every step
  std::vector<std::int32_t> family_;
};

// ---- Every relationship -------------------------------------------------

// An ancestor reached from a person: who, how many generations up, and the
// state it was reached from (-1 for the person itself).
struct AncestorState {
  std::int32_t rin = 0;
  int gen = 0;
  int from = -1;
};

// Every ancestor of a person at every distance at which it is one, each
// (ancestor, distance) once. Damaged data with a cycle of parents would give
// distances without end; the states are capped well beyond any real family.
std::vector<AncestorState> AncestorStates(FamilyLinks& links, std::int32_t rin) {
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
// ancestors (as every line above the nearest ones does) cost a few steps,
// not the length of the lines.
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

// A child of a marriage through which a person descends from it: the state
// of the child and the generations from the person up to the marriage.
struct Entry {
  int state;
  int gen;
};

// For each marriage above a person, the children of it that the person
// descends through.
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

class AllRelationships {
 public:
  AllRelationships(FamilyLinks& links, std::int32_t first, std::int32_t second)
      : links_(links),
        first_(first),
        second_(second),
        fromFirst_(AncestorStates(links, first)),
        fromSecond_(AncestorStates(links, second)),
        meeting_(links.individualCount()) {}

  std::vector<Relationship> run() {
    direct();
    throughMarriages();
    std::vector<Relationship> list;
    for (auto& [key, r] : found_) list.push_back(std::move(r));
    std::stable_sort(list.begin(), list.end(), Nearer);
    return list;
  }

 private:
  using Key = std::tuple<bool, int, int, std::vector<std::int32_t>>;

  void add(Relationship r, bool husband) {
    Key key{r.half, r.up, r.down, r.ancestors};
    if (found_.count(key) != 0) return;
    Name(r, links_.person(second_).sex == 'M', husband);
    found_.emplace(std::move(key), std::move(r));
  }

  // The second person as an ancestor of the first, or the first as an
  // ancestor of the second.
  void direct() {
    for (size_t i = 1; i < fromFirst_.size(); ++i) {
      if (fromFirst_[i].rin != second_) continue;
      Relationship r;
      r.up = fromFirst_[i].gen;
      r.ancestors = {second_};
      r.upPath = PathDown(fromFirst_, fromFirst_[i].from);
      std::reverse(r.upPath.begin(), r.upPath.end());
      add(r, links_.husband(links_.parentsMarriage(r.upPath.back())) == second_);
    }
    for (size_t i = 1; i < fromSecond_.size(); ++i) {
      if (fromSecond_[i].rin != first_) continue;
      Relationship r;
      r.down = fromSecond_[i].gen;
      r.ancestors = {first_};
      r.downPath = PathDown(fromSecond_, fromSecond_[i].from);
      add(r, false);
    }
  }

  // Two lines that meet at a marriage through two different children (full),
  // or at one person through two different marriages (half).
  void throughMarriages() {
    auto firstEntries = MarriageEntries(links_, fromFirst_);
    auto secondEntries = MarriageEntries(links_, fromSecond_);
    for (const auto& [number, ups] : firstEntries) {
      auto downs = secondEntries.find(number);
      if (downs == secondEntries.end()) continue;
      for (const Entry& up : ups) {
        for (const Entry& down : downs->second) meet(number, up, down, number);
      }
    }
    // Half: the same parent in two different marriages.
    auto firstByParent = ByParent(firstEntries);
    auto secondByParent = ByParent(secondEntries);
    for (const auto& [parent, ups] : firstByParent) {
      auto downs = secondByParent.find(parent);
      if (downs == secondByParent.end()) continue;
      for (const auto& [upNumber, up] : ups) {
        for (const auto& [downNumber, down] : downs->second) {
          if (upNumber != downNumber) meet(upNumber, up, down, 0, parent);
        }
      }
    }
  }

  // The entries of every marriage, filed under each of its two spouses.
  std::map<std::int32_t, std::vector<std::pair<std::int32_t, Entry>>> ByParent(
      const std::map<std::int32_t, std::vector<Entry>>& entries) {
    std::map<std::int32_t, std::vector<std::pair<std::int32_t, Entry>>> byParent;
    for (const auto& [number, list] : entries) {
      for (std::int32_t parent : CoupleOf(links_, number)) {
        for (const Entry& entry : list) byParent[parent].emplace_back(number, entry);
      }
    }
    return byParent;
  }

  void meet(std::int32_t upNumber, const Entry& up, const Entry& down, std::int32_t marriage,
            std::int32_t single = 0) {
    if (!meeting_.Disjoint(fromFirst_, up.state, fromSecond_, down.state)) return;
    std::vector<std::int32_t> upPath = PathDown(fromFirst_, up.state);
    std::vector<std::int32_t> downPath = PathDown(fromSecond_, down.state);
    Relationship r;
    r.up = up.gen;
    r.down = down.gen;
    r.half = marriage == 0;
    r.marriage = marriage;
    r.ancestors = r.half ? std::vector<std::int32_t>{single} : CoupleOf(links_, upNumber);
    std::reverse(upPath.begin(), upPath.end());  // first person up to the child
    r.upPath = std::move(upPath);
    r.downPath = std::move(downPath);  // already the child down to the second
    add(std::move(r), false);
  }

  FamilyLinks& links_;
  std::int32_t first_;
  std::int32_t second_;
  std::vector<AncestorState> fromFirst_;
  std::vector<AncestorState> fromSecond_;
  LineMeeting meeting_;
  std::map<Key, Relationship> found_;
};

bool SameRelationship(const Relationship& a, const Relationship& b) {
  return a.half == b.half && a.up == b.up && a.down == b.down && a.ancestors == b.ancestors;
}

std::vector<Relationship> Find(FamilyLinks& links, std::int32_t first, std::int32_t second) {
  if (first == second) return {};
  std::vector<Relationship> list = AllRelationships(links, first, second).run();
  if (list.empty()) return list;
  // The report's own placement leads; it is one of the list unless the
  // data's links disagree with each other.
  std::optional<Relationship> reported = ReportOrderSearch(links, first, second).run();
  if (!reported) return list;
  auto same = std::find_if(list.begin(), list.end(),
                           [&](const Relationship& r) { return SameRelationship(r, *reported); });
  if (same != list.end()) list.erase(same);
  reported->reported = true;
  list.insert(list.begin(), std::move(*reported));
  return list;
}

}  // namespace

std::string HalfCode(const std::string& code) {
  // Every code begins " - ".
  return code.substr(0, 3) + "h" + code.substr(3);
}

std::string SpousesOfSection(const std::string& section) {
  size_t start = section.find_first_not_of(' ');
  return "Spouses of " + section.substr(start == std::string::npos ? section.size() : start);
}

std::vector<std::uint8_t> PlainReportReach(const paf::Database& db, std::int32_t start) {
  FamilyLinks links(db);
  return ReportOrderSearch(links, start, 0).reach();
}

std::vector<Relationship> FindRelationships(const paf::Database& db, std::int32_t first,
                                            std::int32_t second) {
  FamilyLinks links(db);
  return Find(links, first, second);
}

std::optional<MarriageLink> FindMarriageLink(const paf::Database& db, std::int32_t first,
                                             std::int32_t second) {
  FamilyLinks links(db);
  std::vector<std::int32_t> ownSpouses = links.spousesOf(first);
  if (std::find(ownSpouses.begin(), ownSpouses.end(), second) != ownSpouses.end()) {
    MarriageLink link;
    link.through = second;
    link.section = kOwnSpousesSection;
    link.code = kSpouseCode;
    return link;
  }
  std::optional<MarriageLink> best;
  for (std::int32_t spouse : links.spousesOf(second)) {
    std::vector<Relationship> found = Find(links, first, spouse);
    if (found.empty() || (best && !Nearer(found.front(), best->relationship))) continue;
    best = MarriageLink{MarriageLink::Kind::SpouseOfRelative, spouse, found.front(),
                        SpousesOfSection(found.front().section), std::string(kSpouseCode)};
  }
  if (best) return best;
  for (std::int32_t spouse : ownSpouses) {
    std::vector<Relationship> found = Find(links, spouse, second);
    if (found.empty() || (best && !Nearer(found.front(), best->relationship))) continue;
    best = MarriageLink{MarriageLink::Kind::RelativeOfSpouse, spouse, found.front(), "", ""};
  }
  return best;
}

namespace {

bool Has(const std::vector<std::int32_t>& list, std::int32_t rin) {
  return std::find(list.begin(), list.end(), rin) != list.end();
}

std::vector<std::int32_t> ParentsOf(FamilyLinks& links, std::int32_t rin) {
  std::int32_t number = links.parentsMarriage(rin);
  return number == 0 ? std::vector<std::int32_t>{} : CoupleOf(links, number);
}

// One section of relatives by marriage as the report gathers it: its
// people, each with the people it is reached through.
struct MarriageSection {
  InLawLink::Kind kind;
  const char* section;
  const char* maleCode;
  const char* otherCode;
  std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> people;

  void add(std::int32_t rin, std::vector<std::int32_t> through) {
    for (const auto& [known, path] : people) {
      if (known == rin) return;
    }
    people.emplace_back(rin, std::move(through));
  }
};

// The children of every marriage of `rin` but those with someone in
// `excluded`.
void AddChildrenByOtherMarriages(FamilyLinks& links, std::int32_t rin,
                                 const std::vector<std::int32_t>& excluded,
                                 std::vector<std::int32_t> through, std::int32_t skip,
                                 MarriageSection& into) {
  std::vector<std::int32_t> marriages;
  std::vector<std::int32_t> children;
  links.marriagesOf(rin, marriages);
  for (std::int32_t number : marriages) {
    std::int32_t other = links.husband(number) == rin ? links.wife(number) : links.husband(number);
    if (Has(excluded, other)) continue;
    links.childrenOf(number, children);
    for (std::int32_t child : children) {
      if (child != skip) into.add(child, through);
    }
  }
}

// The in-law and step sections of `first`'s report, in the report's order.
std::vector<MarriageSection> MarriageSections(FamilyLinks& links, std::int32_t first) {
  using Kind = InLawLink::Kind;
  MarriageSection parents{Kind::ParentInLaw, "Parents-in-law", " - fil", " - mil", {}};
  MarriageSection siblings{
      Kind::SiblingInLaw, "Brothers- and Sisters-in-law", " - bil", " - sil", {}};
  MarriageSection stepchildren{Kind::Stepchild, "Stepchildren", " - stc", " - stc", {}};
  std::vector<std::int32_t> children;
  for (std::int32_t spouse : links.spousesOf(first)) {
    for (std::int32_t parent : ParentsOf(links, spouse)) parents.add(parent, {spouse});
    if (std::int32_t number = links.parentsMarriage(spouse); number != 0) {
      links.childrenOf(number, children);
      for (std::int32_t sibling : children) {
        if (sibling != spouse) siblings.add(sibling, {spouse});
      }
    }
    AddChildrenByOtherMarriages(links, spouse, {first}, {spouse}, 0, stepchildren);
  }
  MarriageSection stepParents{Kind::StepParent, "Step-parents", " - stf", " - stm", {}};
  MarriageSection stepSiblings{Kind::StepSibling, "Step-siblings", " - stb", " - sts", {}};
  std::vector<std::int32_t> ownParents = ParentsOf(links, first);
  for (std::int32_t parent : ownParents) {
    for (std::int32_t spouse : links.spousesOf(parent)) {
      if (spouse != first && !Has(ownParents, spouse)) stepParents.add(spouse, {parent});
    }
  }
  for (const auto& [stepParent, through] : stepParents.people) {
    AddChildrenByOtherMarriages(links, stepParent, ownParents, {through.front(), stepParent}, first,
                                stepSiblings);
  }
  return {parents, siblings, stepchildren, stepParents, stepSiblings};
}

std::string CodeFor(FamilyLinks& links, std::int32_t rin, const MarriageSection& section) {
  return links.person(rin).sex == 'M' ? section.maleCode : section.otherCode;
}

}  // namespace

std::vector<InLawLink> FindInLawLinks(const paf::Database& db, std::int32_t first,
                                      std::int32_t second) {
  if (first == second) return {};
  FamilyLinks links(db);
  std::vector<InLawLink> found;
  std::vector<std::int32_t> spousesOfSecond = links.spousesOf(second);
  for (const MarriageSection& section : MarriageSections(links, first)) {
    for (const auto& [rin, through] : section.people) {
      if (rin != second) continue;
      found.push_back(
          {section.kind, through, section.section, CodeFor(links, rin, section), false, ""});
      break;
    }
    // The report lists the spouses of a section's people after it.
    for (const auto& [rin, through] : section.people) {
      if (rin == second || !Has(spousesOfSecond, rin) || !Find(links, first, rin).empty()) continue;
      std::vector<std::int32_t> path = through;
      path.push_back(rin);
      found.push_back({section.kind, path, SpousesOfSection(section.section),
                       std::string(kSpouseCode), true, CodeFor(links, rin, section)});
      break;
    }
  }
  return found;
}

}  // namespace report
