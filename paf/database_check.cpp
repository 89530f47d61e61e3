/*
 * Looks through one snapshot of the three database files for records that contradict each other
 * and returns the findings as a sorted list; the snapshot is only read. A checker first copies the
 * links of individuals and marriages into tables indexed by record number. Its passes then look at
 * file sizes, single links, chains, children against parents, ancestry and the name tree, all
 * adding to one list. When the living are kept private, marks made before the first pass decide
 * which names and dates a message may quote. The functions at the end turn findings into words for
 * a reader.
 */
#include "paf/database_check.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "paf/living.h"
#include "paf/name_index.h"
#include "paf/name_table.h"
#include "paf/packed_date.h"

namespace paf {
namespace {

// Zero and negative numbers fail, so a value that passes can be used as an index into tables of
// count + 1 entries. Zero also stands for "no link", which callers that report a bad link must
// test for separately.
bool inRange(std::int32_t value, std::int32_t count) { return value >= 1 && value <= count; }

// Twelve numbers are shown in full; thirteen, 1 to 13, give the first twelve followed by ", ...
// (13 in all)".
std::string numberList(const std::vector<std::int32_t>& numbers) {
  // A long loop is shown by its start; the count says how long it is.
  constexpr std::size_t kShown = 12;
  std::string out;
  for (std::size_t i = 0; i < numbers.size() && i < kShown; ++i) {
    out += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
  }
  if (numbers.size() > kShown) out += ", ... (" + std::to_string(numbers.size()) + " in all)";
  return out;
}

// The loops of a graph in which every node has at most one successor (a
// chain of next-marriage or next-sibling links): each loop once, as its
// nodes from the smallest on. Every node is walked once.
template <typename Next>
std::vector<std::vector<std::int32_t>> loopsOf(std::int32_t count, const Next& next) {
  enum : std::uint8_t { Fresh, OnPath, Done };
  // Nodes are numbered from 1, so slot 0 is spare and a node is its own index.
  std::vector<std::uint8_t> state(static_cast<std::size_t>(count) + 1, Fresh);
  std::vector<std::vector<std::int32_t>> loops;
  std::vector<std::int32_t> path;
  for (std::int32_t start = 1; start <= count; ++start) {
    path.clear();
    std::int32_t node = start;
    // The walk ends at a link that leads nowhere (0 or out of range) or at a node seen before.
    // Reaching a Done node means joining an earlier walk, which has already recorded the loop if
    // there was one.
    while (inRange(node, count) && state[static_cast<std::size_t>(node)] == Fresh) {
      state[static_cast<std::size_t>(node)] = OnPath;
      path.push_back(node);
      node = next(node);
    }
    // Earlier walks have turned their nodes Done, so OnPath can only mean this walk has met
    // itself. With links 1 to 2, 2 to 3 and 3 to 2, the path is 1, 2, 3 and the walk stops at 2;
    // the loop is 2, 3, and the lead-in 1 is left out.
    if (inRange(node, count) && state[static_cast<std::size_t>(node)] == OnPath) {
      auto from = std::find(path.begin(), path.end(), node);
      std::vector<std::int32_t> loop(from, path.end());
      // Rotating, unlike sorting, keeps the order of the links: 7, 3, 5 becomes 3, 5, 7. The
      // smallest number in front is the one the damage is filed under, wherever the walk happened
      // to enter the loop.
      std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
      loops.push_back(std::move(loop));
    }
    // This must wait until the loop test above, which tells this walk's nodes from older ones by
    // their OnPath state.
    for (std::int32_t visited : path) state[static_cast<std::size_t>(visited)] = Done;
  }
  return loops;
}

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Serves a single run on one snapshot. It keeps a reference to the snapshot, which must therefore
// outlive it.
class Checker {
 public:
  // The usable counts bound every pass over individuals and marriages: with a header of 10 and 8
  // records in the file, 8 are walked, and a link to 9 is out of range. Both tables get one entry
  // more than their count so that record numbers index them directly.
  Checker(const Database& db, const Privacy& privacy)
      : db_(db),
        individuals_(usableIndividualCount(db)),
        marriages_(usableMarriageCount(db)),
        names_(namesInFile(db)),
        people_(static_cast<std::size_t>(individuals_) + 1),
        families_(static_cast<std::size_t>(marriages_) + 1) {
    // Only the links are kept of each individual: the passes that follow
    // links read them at random. The rest of a record is read again by the
    // one pass that looks at it, so that the check costs a small part of
    // the memory the records take.
    IndividualRecord record;
    for (std::int32_t rin = 1; rin <= individuals_; ++rin) {
      readIndividual(db, rin, record);
      person(rin) = {record.nextSibling, record.ownMarriage, record.parentsMarriage, record.sex};
    }
    MarriageRecord marriage;
    for (std::int32_t m = 1; m <= marriages_; ++m) {
      readMarriage(db, m, marriage);
      family(m) = {marriage.husband, marriage.wife, marriage.firstChild,
                   marriage.husbandNextMarriage, marriage.wifeNextMarriage};
    }
    // Done last because the marking asks `deleted`, which reads the table filled above. If it is
    // skipped, both mark lists stay empty and nothing counts as private.
    if (privacy.mode != LivingMode::Show) markWhatIsPrivate(privacy);
  }

  // The passes do not depend on each other's findings, so their order matters only for findings
  // that tie in the sort.
  std::vector<Damage> run() {
    headers();
    individualRecords();
    marriageLinks();
    chainLoops();
    childrenOfFamilies();
    ancestryCycles();
    nameTree();
    // The stable sort keeps findings with the same kind, file and number in the order they were
    // found, so several children wrongly listed by one marriage stay in the order of its chain.
    std::stable_sort(found_.begin(), found_.end(), [](const Damage& a, const Damage& b) {
      return std::tie(a.kind, a.file, a.number) < std::tie(b.kind, b.file, b.number);
    });
    // The list is moved out, which leaves the checker without its findings; this is why it is run
    // once.
    return std::move(found_);
  }

 private:
  // What the passes that follow links need of an individual.
  struct Links {
    std::int32_t nextSibling = 0;
    std::int32_t ownMarriage = 0;
    std::int32_t parentsMarriage = 0;
    char sex = 0;
  };

  Links& person(std::int32_t rin) { return people_[static_cast<std::size_t>(rin)]; }
  // And of a marriage.
  struct FamilyLinks {
    std::int32_t husband = 0;
    std::int32_t wife = 0;
    std::int32_t firstChild = 0;
    std::int32_t husbandNextMarriage = 0;
    std::int32_t wifeNextMarriage = 0;
  };

  // Like `person`, this does no range check: the caller must have tested the number with `inRange`
  // or be counting within the table.
  FamilyLinks& family(std::int32_t m) { return families_[static_cast<std::size_t>(m)]; }
  // The deletion mark is the letter D in the sex field; a deleted record keeps its number and may
  // still hold links.
  bool deleted(std::int32_t rin) { return person(rin).sex == 'D'; }

  // Who counts as living, and the texts only their records use: what is
  // shown of them is no more than the other commands show.
  void markWhatIsPrivate(const Privacy& privacy) {
    living_.assign(people_.size(), 0);
    std::vector<std::uint8_t> usedByOthers(static_cast<std::size_t>(names_) + 1, 0);
    // Both mark lists are indexed by name number and have the same length, which the loop at the
    // end of this method relies on.
    privateName_.assign(usedByOthers.size(), 0);
    std::vector<std::uint8_t> counted = livingPeople(db_, privacy.thisYear, privacy.years);
    IndividualRecord p;
    for (std::int32_t rin = 1; rin <= individuals_; ++rin) {
      // Deleted records mark nothing, so a text used only by them is not held to be private.
      if (deleted(rin)) continue;
      readIndividual(db_, rin, p);
      // An individual beyond the end of the returned list counts as not living.
      bool living = static_cast<std::size_t>(rin) < counted.size() &&
                    counted[static_cast<std::size_t>(rin)] != 0;
      living_[static_cast<std::size_t>(rin)] = living;
      std::vector<std::uint8_t>& marks = living ? privateName_ : usedByOthers;
      auto mark = [&](std::int32_t name) {
        if (inRange(name, names_)) marks[static_cast<std::size_t>(name)] = 1;
      };
      for (std::int32_t name : {p.surname, p.given1, p.given2, p.given3, p.title}) mark(name);
      for (const Place* place :
           {&p.birthPlace, &p.christeningPlace, &p.deathPlace, &p.burialPlace}) {
        // Places share the name table with personal names, so each level of a place is a name
        // number and is marked the same way.
        for (std::int32_t level : *place) mark(level);
      }
    }
    // One use by someone not living is enough to make a text showable. If name 40 is used by
    // living 3 and dead 1, and name 41 by living 3 alone, only 41 stays private. This needs the
    // marks of all individuals, so it cannot be done inside the loop above.
    for (std::size_t i = 0; i < privateName_.size(); ++i) {
      if (usedByOthers[i]) privateName_[i] = 0;
    }
  }

  bool isLiving(std::int32_t rin) const {
    return !living_.empty() && living_[static_cast<std::size_t>(rin)];
  }

  // The caller must pass a number within the name table, as the index is not checked here.
  bool isPrivateName(std::int32_t node) const {
    return !privateName_.empty() && privateName_[static_cast<std::size_t>(node)];
  }

  // Number 0 files the damage under the file as a whole rather than one of its records.
  void add(DamageKind kind, DamagedFile file, std::int32_t number, std::string detail) {
    found_.push_back({kind, file, number, std::move(detail)});
  }

  // A header whose count is not the number of records the file holds, and a
  // file that ends inside a record.
  void headers() {
    struct FileFacts {
      DamagedFile file;
      const char* what;
      std::int32_t header;
      std::int32_t records;
      std::size_t size;
      int recordSize;
    };
    // The names row carries zeros for both counts because they are not compared; only the size of
    // that file is tested.
    const FileFacts facts[] = {
        {DamagedFile::Individuals, "individuals", db_.individualCount, individualsInFile(db_),
         db_.individuals.size(), kIndividualRecordSize},
        {DamagedFile::Marriages, "marriages", db_.marriageCount, marriagesInFile(db_),
         db_.marriages.size(), kMarriageRecordSize},
        {DamagedFile::Names, "names", 0, 0, db_.names.size(), kNameRecordSize}};
    for (const FileFacts& f : facts) {
      if (f.file != DamagedFile::Names && f.header != f.records) {
        add(DamageKind::HeaderCount, f.file, 0,
            "the header counts " + std::to_string(f.header) + " " + f.what + ", the file holds " +
                std::to_string(f.records));
      }
      auto size = static_cast<std::size_t>(f.recordSize);
      // The header takes up the room of one record, so a complete file is a multiple of the record
      // size. A names file of 50 bytes with records of 21 leaves 8, and is said to end 8 bytes
      // into a record. A decoded snapshot has no bytes for individuals and marriages, so their
      // size of 0 passes over this test.
      if (f.size > size && f.size % size != 0) {
        add(DamageKind::HeaderCount, f.file, 0,
            "the file ends " + std::to_string(f.size % size) + " bytes into a record of " +
                std::to_string(f.recordSize));
      }
    }
  }

  static std::string rangeText(const char* what, std::int32_t count) {
    // With a count of 0 the usual wording would read "1 to 0".
    if (count == 0) return "(there are no " + std::string(what) + ")";
    return "(" + std::string(what) + " are 1 to " + std::to_string(count) + ")";
  }

  void individualLink(DamagedFile file, std::int32_t number, const char* field,
                      std::int32_t value) {
    if (value == 0) return;
    // The words are made only for a link that is wrong: most are sound.
    auto link = [&] { return std::string(field) + " " + std::to_string(value); };
    // The range test has to come first, since `deleted` uses the value as an index.
    if (!inRange(value, individuals_)) {
      add(DamageKind::LinkOutOfRange, file, number,
          link() + " " + rangeText("individuals", individuals_));
    } else if (deleted(value)) {
      add(DamageKind::LinkToDeleted, file, number, link() + " is a deleted record");
    }
  }

  // Marriages are tested for range only; the test for a deleted target is made on links to
  // individuals.
  void marriageLink(DamagedFile file, std::int32_t number, const char* field, std::int32_t value) {
    if (value != 0 && !inRange(value, marriages_)) {
      add(DamageKind::LinkOutOfRange, file, number,
          std::string(field) + " " + std::to_string(value) + " " +
              rangeText("marriages", marriages_));
    }
  }

  void nameLink(std::int32_t rin, const char* field, std::int32_t value) {
    if (value != 0 && !inRange(value, names_)) {
      add(DamageKind::LinkOutOfRange, DamagedFile::Individuals, rin,
          std::string(field) + " " + std::to_string(value) + " " + rangeText("names", names_));
    }
  }

  void nameLinks(std::int32_t rin, const IndividualRecord& p) {
    const std::pair<const char*, std::int32_t> names[] = {{"surname", p.surname},
                                                          {"given name 1", p.given1},
                                                          {"given name 2", p.given2},
                                                          {"given name 3", p.given3},
                                                          {"title", p.title}};
    for (const auto& [field, value] : names) nameLink(rin, field, value);
    const std::pair<const char*, const Place*> places[] = {
        {"birth place", &p.birthPlace},
        {"christening place", &p.christeningPlace},
        {"death place", &p.deathPlace},
        {"burial place", &p.burialPlace}};
    for (const auto& [field, place] : places) {
      for (std::int32_t level : *place) nameLink(rin, field, level);
    }
  }

  // Each individual's links, dates and names, each record read once.
  void individualRecords() {
    IndividualRecord p;
    for (std::int32_t rin = 1; rin <= individuals_; ++rin) {
      // A deleted record is looked at only for links it still holds; its dates, names and link
      // ranges are not examined.
      if (deleted(rin)) {
        deletedStillLinked(rin, person(rin));
        continue;
      }
      // The links table holds no names, places or dates, so the whole record is fetched again
      // here.
      readIndividual(db_, rin, p);
      individualLink(DamagedFile::Individuals, rin, "next sibling", p.nextSibling);
      marriageLink(DamagedFile::Individuals, rin, "own marriage", p.ownMarriage);
      marriageLink(DamagedFile::Individuals, rin, "parents' marriage", p.parentsMarriage);
      nameLinks(rin, p);
      datesAndName(rin, p);
    }
  }

  void deletedStillLinked(std::int32_t rin, const Links& p) {
    std::string links;
    const std::pair<const char*, std::int32_t> fields[] = {{"own marriage", p.ownMarriage},
                                                           {"parents' marriage", p.parentsMarriage},
                                                           {"next sibling", p.nextSibling}};
    // Any link other than 0 is named, in range or not, and all go into one finding, such as
    // "deleted, still names own marriage 7, next sibling 12".
    for (const auto& [field, value] : fields) {
      if (value != 0)
        links += (links.empty() ? "" : ", ") + std::string(field) + " " + std::to_string(value);
    }
    if (!links.empty()) {
      add(DamageKind::DeletedStillLinked, DamagedFile::Individuals, rin,
          "deleted, still names " + links);
    }
  }

  void marriageLinks() {
    for (std::int32_t m = 1; m <= marriages_; ++m) {
      const FamilyLinks& f = family(m);
      individualLink(DamagedFile::Marriages, m, "husband", f.husband);
      individualLink(DamagedFile::Marriages, m, "wife", f.wife);
      individualLink(DamagedFile::Marriages, m, "first child", f.firstChild);
      marriageLink(DamagedFile::Marriages, m, "husband's next marriage", f.husbandNextMarriage);
      marriageLink(DamagedFile::Marriages, m, "wife's next marriage", f.wifeNextMarriage);
    }
  }

  // The husband and wife links are searched as two separate graphs because a marriage has one next
  // link for each spouse. The first number is repeated at the end of the message to show the
  // closing link: a loop of 2 and 3 reads "2, 3, 2", and a record linked to itself reads "5, 5".
  void chainLoops() {
    for (const auto& loop :
         loopsOf(marriages_, [&](std::int32_t m) { return family(m).husbandNextMarriage; })) {
      add(DamageKind::MarriageChainLoop, DamagedFile::Marriages, loop.front(),
          "the husband's next marriages come back: " + numberList(loop) + ", " +
              std::to_string(loop.front()));
    }
    for (const auto& loop :
         loopsOf(marriages_, [&](std::int32_t m) { return family(m).wifeNextMarriage; })) {
      add(DamageKind::MarriageChainLoop, DamagedFile::Marriages, loop.front(),
          "the wife's next marriages come back: " + numberList(loop) + ", " +
              std::to_string(loop.front()));
    }
    for (const auto& loop :
         loopsOf(individuals_, [&](std::int32_t rin) { return person(rin).nextSibling; })) {
      add(DamageKind::ChildrenChainLoop, DamagedFile::Individuals, loop.front(),
          "the next siblings come back: " + numberList(loop) + ", " + std::to_string(loop.front()));
    }
  }

  // Each marriage's chain of children against each child's parents'
  // marriage. A child is walked once: a chain that runs into a child another
  // marriage already lists (or into itself) stops there.
  void childrenOfFamilies() {
    // Holds, by RIN, the first marriage whose chain reached that child; 0 means no chain has.
    std::vector<std::int32_t> listedBy(static_cast<std::size_t>(individuals_) + 1, 0);
    for (std::int32_t m = 1; m <= marriages_; ++m) {
      for (std::int32_t child = family(m).firstChild; inRange(child, individuals_);
           child = person(child).nextSibling) {
        std::int32_t& by = listedBy[static_cast<std::size_t>(child)];
        // Meeting a child this same marriage has already claimed means the chain has come back on
        // itself, and going on would never end.
        if (by == m) break;
        bool walkedBefore = by != 0;
        if (!walkedBefore) by = m;
        std::int32_t parents = person(child).parentsMarriage;
        // A deleted child is not reported here, but its sibling link is still followed, so the
        // children after it are reached.
        if (!deleted(child) && parents != m) {
          add(DamageKind::ChildListedByOther, DamagedFile::Marriages, m,
              "lists child " + std::to_string(child) +
                  (parents == 0 ? std::string(", who names no parents' marriage")
                                : ", whose parents' marriage is " + std::to_string(parents)));
        }
        // The child where two chains meet is still compared with this marriage, but the siblings
        // after it were walked from the earlier one. If marriage 1 lists 5 and 6 and marriage 2
        // starts at 6, marriage 2 is compared with 6 and stops. This keeps the work in proportion
        // to the number of records.
        if (walkedBefore) break;
      }
    }
    // A second loop is needed because a child may be claimed by any marriage up to the last. Links
    // of 0 or out of range are passed over, the latter having been reported with the individual's
    // own links.
    for (std::int32_t rin = 1; rin <= individuals_; ++rin) {
      std::int32_t parents = person(rin).parentsMarriage;
      if (deleted(rin) || !inRange(parents, marriages_)) continue;
      if (listedBy[static_cast<std::size_t>(rin)] != parents) {
        add(DamageKind::ChildNotListed, DamagedFile::Individuals, rin,
            "parents' marriage " + std::to_string(parents) + " does not list this child");
      }
    }
  }

  // The live parents of a live individual.
  std::array<std::int32_t, 2> parentsOf(std::int32_t rin) {
    std::array<std::int32_t, 2> parents{};
    std::int32_t m = person(rin).parentsMarriage;
    if (!inRange(m, marriages_)) return parents;
    const FamilyLinks& f = family(m);
    std::size_t k = 0;
    for (std::int32_t parent : {std::int32_t{f.husband}, std::int32_t{f.wife}}) {
      // Live parents are packed to the front, so a 0 marks the end of the list. With no husband
      // and wife 8 the result is 8, 0; left as 0, 8, the ancestry walk would stop before reaching
      // her.
      if (inRange(parent, individuals_) && !deleted(parent)) parents[k++] = parent;
    }
    return parents;
  }

  // A depth-first walk up the parent links; a link to someone on the current
  // path closes a cycle.
  void ancestryCycles() {
    enum : std::uint8_t { Fresh, OnPath, Done };
    std::vector<std::uint8_t> state(static_cast<std::size_t>(individuals_) + 1, Fresh);
    struct Step {
      std::int32_t rin;
      std::array<std::int32_t, 2> parents;
      std::size_t next;
    };
    std::vector<Step> path;
    for (std::int32_t start = 1; start <= individuals_; ++start) {
      if (state[static_cast<std::size_t>(start)] != Fresh || deleted(start)) continue;
      state[static_cast<std::size_t>(start)] = OnPath;
      path.push_back({start, parentsOf(start), 0});
      while (!path.empty()) {
        Step& top = path.back();
        // Both parents have been tried, or the next slot is the 0 that ends the list.
        if (top.next == top.parents.size() || top.parents[top.next] == 0) {
          state[static_cast<std::size_t>(top.rin)] = Done;
          path.pop_back();
          continue;
        }
        // The position moves on before anything is pushed, because a push may move the steps in
        // memory and leave `top` dangling.
        std::int32_t parent = top.parents[top.next++];
        std::uint8_t& seen = state[static_cast<std::size_t>(parent)];
        // Meeting someone Done is no cycle: it is an ancestor reached by two lines, as when
        // cousins marry, and needs no second walk.
        if (seen == OnPath) {
          cycleFound(path, parent);
        } else if (seen == Fresh) {
          seen = OnPath;
          path.push_back({parent, parentsOf(parent), 0});
        }
      }
    }
  }

  // A template because the step type is local to the walk that calls it. People before `closing`
  // on the path are only descendants leading into the cycle. With path 4, 9, 2, 7 and 9 as a
  // parent of 7, the cycle is 9, 2, 7, which is rotated to 2, 7, 9 and shown as "2, 7, 9, 2".
  template <typename Path>
  void cycleFound(const Path& path, std::int32_t closing) {
    std::vector<std::int32_t> cycle;
    bool inCycle = false;
    for (const auto& step : path) {
      inCycle = inCycle || step.rin == closing;
      if (inCycle) cycle.push_back(step.rin);
    }
    std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
    add(DamageKind::AncestryCycle, DamagedFile::Individuals, cycle.front(),
        "is an ancestor of itself, each a parent of the one before: " + numberList(cycle) + ", " +
            std::to_string(cycle.front()));
  }

  // The upper-cased stored text by which the tree is ordered (trailing
  // blanks kept, as the search compares them).
  std::string_view key(std::int32_t node) const {
    // The upper-cased copy is laid out like the name bytes, so one offset serves both, while the
    // length is taken from the stored record. The view points into the snapshot and copies
    // nothing.
    auto offset = static_cast<std::size_t>(node) * kNameRecordSize + kNameTextOffset;
    return {db_.nameIndex.upperCased.data() + offset, storedTextLength(db_.names.data() + offset)};
  }

  std::string quoted(std::int32_t node) const {
    if (isPrivateName(node)) return "name " + std::to_string(node) + " (a name of the living)";
    return "'" + nameText(db_, node) + "' (name " + std::to_string(node) + ")";
  }

  // Walks the tree from its root with the range each place allows: a left
  // subtree holds texts before its parent's, a right subtree the others.
  void nameTree() {
    // The root is name 1, which this test ensures is in range. The root can therefore never be
    // reported through its parent number 0, which would name the whole file.
    if (names_ < 1) return;
    struct Place {
      std::int32_t node;
      std::int32_t parent;  // 0 for the root
      const char* side;
      std::int32_t after;   // the text must not sort before this node's; 0: none
      std::int32_t before;  // the text must sort before this node's; 0: none
    };
    std::vector<std::uint8_t> inTree(static_cast<std::size_t>(names_) + 1, 0);
    std::vector<Place> pending{{1, 0, "", 0, 0}};
    while (!pending.empty()) {
      Place at = pending.back();
      pending.pop_back();
      if (at.node == 0) continue;
      std::string link = std::string(at.side) + " link " + std::to_string(at.node);
      // A bad link is filed under the parent, whose record holds it, while a text out of order is
      // filed under the name itself.
      if (!inRange(at.node, names_)) {
        add(DamageKind::LinkOutOfRange, DamagedFile::Names, at.parent,
            link + " " + rangeText("names", names_));
        continue;
      }
      std::uint8_t& seen = inTree[static_cast<std::size_t>(at.node)];
      // This catches both a link back to an ancestor and a name hung under two parents. Not going
      // on from it means each name is expanded at most once, so the walk ends whatever the links
      // hold.
      if (seen) {
        add(DamageKind::NameTreeLoop, DamagedFile::Names, at.parent,
            link + " leads back to a name already in the tree");
        continue;
      }
      seen = 1;
      // The two bounds differ on equal texts: a text equal to its parent's may lie to the right
      // but not to the left. A name gets at most one finding of this kind, and its subtrees are
      // walked even so.
      if (at.after != 0 && key(at.node) < key(at.after)) {
        add(DamageKind::NameTreeOrder, DamagedFile::Names, at.node,
            quoted(at.node) + " sorts before " + quoted(at.after) + " but lies after it");
      } else if (at.before != 0 && !(key(at.node) < key(at.before))) {
        add(DamageKind::NameTreeOrder, DamagedFile::Names, at.node,
            quoted(at.node) + " does not sort before " + quoted(at.before) + " but lies before it");
      }
      auto [left, right] = readNameLinks(db_, at.node);
      // Each child takes one bound from its parent's text and inherits the other. If name 2 is
      // left of root 1 and name 5 is right of name 2, then 5 must not sort before 2 and must sort
      // before 1. The left link is pushed last and so is visited first.
      pending.push_back({right, at.node, "right", at.node, at.before});
      pending.push_back({left, at.node, "left", at.after, at.node});
    }
  }

  // Months 0 and 13 are let through without a look at the day. For months 1 to 12 only a day above
  // the month's length is reported, for example "day 31 of April 1850"; a year of 0 is left out of
  // the text.
  void date(std::int32_t rin, const char* event, const PackedDate& packed) {
    DateParts d = decodeDate(packed);
    std::string what;
    if (d.month > 13) {
      what = "month " + std::to_string(d.month);
    } else if (d.month >= 1 && d.month <= 12 && d.day > daysInMonth(d.month, d.year)) {
      what = "day " + std::to_string(d.day) + " of " +
             kMonthNames[static_cast<std::size_t>(d.month - 1)];
      if (d.year != 0) what += " " + std::to_string(d.year);
    }
    if (!what.empty()) {
      // The finding itself is kept for a living person; only the wording that would reveal the
      // date is replaced.
      if (isLiving(rin)) what = "not a date (a date of the living is not shown)";
      add(DamageKind::ImpossibleDate, DamagedFile::Individuals, rin,
          std::string(event) + " date: " + what);
    }
  }

  void datesAndName(std::int32_t rin, const IndividualRecord& p) {
    date(rin, "birth", p.birthDate);
    date(rin, "christening", p.christeningDate);
    date(rin, "death", p.deathDate);
    date(rin, "burial", p.burialDate);
    // A title does not count as a name, so someone with nothing but a title is reported.
    if (nameView(db_, p.surname).empty() && nameView(db_, p.given1).empty() &&
        nameView(db_, p.given2).empty() && nameView(db_, p.given3).empty()) {
      add(DamageKind::NoName, DamagedFile::Individuals, rin, "has no surname and no given name");
    }
  }

  const Database& db_;
  // The three counts must stay declared ahead of the tables: members are initialized in the order
  // of declaration, and the tables take their sizes from the counts.
  std::int32_t individuals_;
  std::int32_t marriages_;
  std::int32_t names_;
  std::vector<Links> people_;
  std::vector<FamilyLinks> families_;
  std::vector<Damage> found_;
  // Filled only when the living are kept private: by RIN, and by name number.
  std::vector<std::uint8_t> living_;
  std::vector<std::uint8_t> privateName_;
};

struct KindText {
  const char* title;
  const char* key;
};

// Indexed by the value of the damage kind, so the rows must stand in the order of that enum. A
// kind without a row would get null pointers, since missing elements of the array are zeroed.
constexpr std::array<KindText, kDamageKinds> kKindTexts = {{
    {"Header counts and file sizes that disagree", "header-count"},
    {"Links out of range", "link-out-of-range"},
    {"Links to deleted records", "link-to-deleted"},
    {"Deleted records still linked into families", "deleted-still-linked"},
    {"Marriage chains that loop", "marriage-chain-loop"},
    {"Chains of children that loop", "children-chain-loop"},
    {"Children their parents' marriage does not list", "child-not-listed"},
    {"Children listed by a marriage they do not name", "child-listed-by-other"},
    {"Ancestry cycles", "ancestry-cycle"},
    {"Name table out of order", "name-tree-order"},
    {"Name table loops", "name-tree-loop"},
    {"Impossible dates", "impossible-date"},
    {"People with no name", "no-name"},
}};

}  // namespace

std::vector<Damage> checkDatabase(const Database& db, const Privacy& privacy) {
  return Checker(db, privacy).run();
}

// The view refers to a string literal, so it stays valid for as long as the program runs.
std::string_view damageTitle(DamageKind kind) {
  return kKindTexts[static_cast<std::size_t>(kind)].title;
}

std::string_view damageKey(DamageKind kind) {
  return kKindTexts[static_cast<std::size_t>(kind)].key;
}

// Damage to marriage 7 gives "marriage 7", while number 0 gives the file name alone, as for a
// header count. The names below are picked by the value of the damaged file and must follow its
// enum.
std::string damagedRecordName(const Damage& damage) {
  struct FileNames {
    const char* file;
    const char* record;
  };
  constexpr std::array<FileNames, 3> kNames = {
      {{"INDIV2.DAT", "individual"}, {"MARR2.DAT", "marriage"}, {"NAME2.DAT", "name"}}};
  const FileNames& names = kNames[static_cast<std::size_t>(damage.file)];
  if (damage.number == 0) return names.file;
  return std::string(names.record) + " " + std::to_string(damage.number);
}

}  // namespace paf
