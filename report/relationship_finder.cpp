#include "report/relationship_finder.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <unordered_set>

#include "report/family_lists.h"
#include "report/kinship.h"
#include "report/marriage_relatives.h"
#include "report/relationship_names.h"
#include "report/relatives_walk.h"
#include "text/text.h"

namespace report {
namespace {

// The family links of a snapshot as the report's walks read them: a link
// counts only inside the usable counts, and a chain of marriages or
// children ends at a link already met in it (report/family_lists.h). Each
// record is decoded when first asked for.
class FamilyLinks {
 public:
  explicit FamilyLinks(const paf::Database& db) : db_(db), silent_(db, {}) {}

  const paf::Database& db() const { return db_; }
  ReportRun& run() { return silent_.run; }
  std::int32_t individualCount() const { return silent_.settings.individualCount; }

  const PersonLinks& person(std::int32_t rin) { return run().family.links(rin); }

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
    MarriageList(run(), rin, false, firstChildren_, &marriages_);
    for (std::int32_t number : marriages_) {
      std::int32_t other = husband(number) == rin ? wife(number) : husband(number);
      if (other != 0 && other != rin) spouses.push_back(other);
    }
    return spouses;
  }

 private:
  const paf::Database& db_;
  SilentRun silent_;  // its walks are never run: it lends its links
  std::vector<std::int32_t> firstChildren_;
  std::vector<std::int32_t> marriages_;
};

// Section and code of a relative `up` generations above and `down` below
// the common ancestors, as the walks name them.
// An ancestor's code follows the place in the marriage, everyone else's the
// sex.
void Name(Relationship& r, bool male, bool husband) {
  char sex = (r.down == 0 ? husband : male) ? 'M' : 'F';
  Kinship kinship = BloodKinship(r.up, r.down, sex, r.half);
  r.section = KinshipSection(kinship);
  r.code = KinshipCode(kinship);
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
class ReportPlacement : public PlacementListener {
 public:
  ReportPlacement(FamilyLinks& links, std::int32_t first, std::int32_t target)
      : links_(links),
        first_(first),
        target_(target),
        placed_(static_cast<size_t>(links.individualCount()) + 1) {}

  std::optional<Relationship> run() {
    {
      SilentRun walk(links_.db(), {}, &links_.run().family);
      walk.run.placements = this;
      walk.walk(first_);
    }
    if (placed_[static_cast<size_t>(target_)].from == 0) return std::nullopt;
    return relationship();
  }

  bool placed(const ReportRun&, std::int32_t rin, Reached reached, Relation) override {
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
        case Step::Parent:
          ++r.up;
          break;
        case Step::Sibling:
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
    Name(r, links_.person(target_).sex == 'M', husband);
    return r;
  }

  FamilyLinks& links_;
  std::int32_t first_;
  std::int32_t target_;
  std::vector<Reached> placed_;  // from 0: not placed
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
  std::optional<Relationship> reported = ReportPlacement(links, first, second).run();
  if (!reported) return list;
  auto same = std::find_if(list.begin(), list.end(),
                           [&](const Relationship& r) { return SameRelationship(r, *reported); });
  if (same != list.end()) list.erase(same);
  reported->reported = true;
  list.insert(list.begin(), std::move(*reported));
  return list;
}

}  // namespace

std::vector<Relationship> FindRelationships(const paf::Database& db, std::int32_t first,
                                            std::int32_t second) {
  FamilyLinks links(db);
  return Find(links, first, second);
}

namespace {

// Where the report of the first person with half relatives, spouses,
// in-laws and step-relatives lists the second, if it does: the section and
// code, and whom and how the walks reached him or her from.
struct Listing {
  bool listed = false;
  std::string section;
  std::string code;
  std::int32_t from = 0;
  bool fromByMarriage = false;  // `from` is listed by marriage too
};

class ListingSearch : public PlacementListener {
 public:
  ListingSearch(std::int32_t target, std::int32_t individualCount)
      : target_(target), byMarriage_(static_cast<size_t>(individualCount) + 1, 0) {}

  bool placed(const ReportRun& run, std::int32_t rin, Reached reached, Relation relation) override {
    byMarriage_[static_cast<size_t>(rin)] = reached.step == Step::ByMarriage;
    if (rin != target_) return false;
    listing = {true, run.section.name, std::string(relation.code), reached.from,
               byMarriage_[static_cast<size_t>(reached.from)] != 0};
    return true;
  }

  bool wantsNames() const override { return true; }

  Listing listing;

 private:
  std::int32_t target_;
  std::vector<std::uint8_t> byMarriage_;
};

Listing ReportListing(FamilyLinks& links, std::int32_t first, std::int32_t second) {
  ReportOptions options;
  options.half = true;
  options.spouses = true;
  options.inLaws = true;
  options.steps = true;
  ListingSearch search(second, links.individualCount());
  SilentRun walk(links.db(), options, &links.run().family);
  walk.run.placements = &search;
  walk.walk(first);
  return search.listing;
}

// The relationship under which the report lists the relative whose spouses
// make `section` ("Spouses of First Cousins"), the reported one first.
Relationship RelationshipOfSection(std::vector<Relationship> found, const std::string& section) {
  auto same = std::find_if(found.begin(), found.end(), [&](const Relationship& r) {
    return SpousesOfSection(r.section) == section;
  });
  return same == found.end() ? found.front() : *same;
}

}  // namespace

std::optional<MarriageLink> FindMarriageLink(const paf::Database& db, std::int32_t first,
                                             std::int32_t second) {
  FamilyLinks links(db);
  Listing listing = ReportListing(links, first, second);
  bool asSpouse = listing.listed && listing.code == kSpouseCode;
  std::vector<std::int32_t> ownSpouses = links.spousesOf(first);
  if (std::find(ownSpouses.begin(), ownSpouses.end(), second) != ownSpouses.end()) {
    MarriageLink link;
    link.through = second;
    link.section = kOwnSpousesSection;
    link.code = kSpouseCode;
    link.reported = asSpouse && listing.section == kOwnSpousesSection;
    return link;
  }
  // The report lists a spouse after the section of the first relative
  // married to him or her.
  if (asSpouse && listing.section != kOwnSpousesSection && !listing.fromByMarriage) {
    std::vector<Relationship> found = Find(links, first, listing.from);
    if (!found.empty()) {
      return MarriageLink{MarriageLink::Kind::SpouseOfRelative,
                          listing.from,
                          RelationshipOfSection(std::move(found), listing.section),
                          listing.section,
                          std::string(kSpouseCode),
                          true};
    }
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

// The in-law and step sections of `first`'s report, in the report's order.
std::vector<MarriageSection> MarriageSections(FamilyLinks& links, std::int32_t first) {
  std::vector<MarriageSection> sections = InLawSections(links.run(), first);
  for (MarriageSection& section : StepSections(links.run(), first)) {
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
  for (const MarriageSection& section : MarriageSections(links, first)) {
    for (const auto& [rin, through] : section.people) {
      if (rin != second) continue;
      found.push_back(
          {section.kind, through, section.name, section.code(links.person(rin).sex), false, ""});
      break;
    }
    // The report lists the spouses of a section's people after it.
    for (const auto& [rin, through] : section.people) {
      if (rin == second || !Has(spousesOfSecond, rin) || !Find(links, first, rin).empty()) continue;
      std::vector<std::int32_t> path = through;
      path.push_back(rin);
      found.push_back({section.kind, path, SpousesOfSection(section.name), std::string(kSpouseCode),
                       true, section.code(links.person(rin).sex)});
      break;
    }
  }
  // The way the report lists the second person by, when it does.
  Listing listing = ReportListing(links, first, second);
  for (InLawLink& link : found) {
    if (listing.listed && link.section == listing.section && link.code == listing.code) {
      link.reported = true;
      break;
    }
  }
  return found;
}

std::string RelationshipTitle(const Relationship& r) {
  return KinshipTitle(BloodKinship(r.up, r.down, '?')) + (r.half ? " (half)" : "") + r.code;
}

}  // namespace report
