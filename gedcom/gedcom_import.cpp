#include "gedcom/gedcom_import.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "gedcom/cp437_text.h"
#include "gedcom/gedcom_date.h"
#include "gedcom/personal_name.h"
#include "gedcom/place_name.h"
#include "gedcom/record_tree.h"
#include "gedcom/value_words.h"

namespace gedcom {
namespace {

// Numbers inside PAF 2 records are signed 16-bit words.
constexpr std::int32_t kMaxRecords = 32767;
constexpr std::size_t kIdNumberLength = 10;
constexpr std::int32_t kNone = -1;

std::string lineError(int line, const std::string& why) {
  return "line " + std::to_string(line) + ": " + why;
}

struct Link {
  std::int32_t target = kNone;  // person or family index
  int line = 0;
};

struct ParentLink {
  std::int32_t family = kNone;
  bool birth = true;  // PEDI birth, or no PEDI
  int line = 0;
};

enum class RecordKind : std::uint8_t { Person, Family, Other };

// A level-0 record's id: where it was defined, and the person or family it
// names.
struct RecordId {
  int line = 0;
  RecordKind kind = RecordKind::Other;
  std::int32_t index = kNone;  // in people_ or families_
};

// One INDI record as read, before the links are settled.
struct Person {
  std::int32_t node = kNone;
  std::int32_t rin = 0;
  paf::NewIndividual record;
  std::vector<Link> spouseFamilies;        // FAMS, in order
  std::vector<ParentLink> parentFamilies;  // FAMC, in order
  std::vector<Link> listedAsChild;         // families whose CHIL names this person
  std::vector<std::int32_t> spouseIn;      // families whose HUSB or WIFE is this person
  std::int32_t parents = kNone;            // the family kept as the parents' marriage
};

struct Family {
  std::int32_t node = kNone;
  std::int32_t number = 0;
  std::int32_t husband = kNone;
  std::int32_t wife = kNone;
  std::vector<Link> listedChildren;    // CHIL, in order
  std::vector<std::int32_t> children;  // the children kept, eldest first
};

// Record numbers from the RIN tags when every record has one, unique and from
// 1 to 32,767; otherwise in file order. False when the file order passes the
// limit.
bool numberRecords(const RecordTree& tree, const std::vector<std::int32_t>& nodes,
                   std::vector<std::int32_t>& numbers, bool& fromTags) {
  numbers.assign(nodes.size(), 0);
  std::vector<bool> taken(kMaxRecords + 1, false);
  fromTags = !nodes.empty();
  for (std::size_t i = 0; i < nodes.size() && fromTags; ++i) {
    const Node* rin = firstChildTagged(tree, nodes[i], Tag::Rin);
    std::string_view digits = rin == nullptr ? std::string_view() : trimmed(rin->value);
    fromTags = !digits.empty() && digits.size() <= 5 &&
               digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!fromTags) break;
    std::int32_t number = std::stoi(std::string(digits));
    fromTags = number >= 1 && number <= kMaxRecords && !taken[static_cast<std::size_t>(number)];
    if (fromTags) {
      taken[static_cast<std::size_t>(number)] = true;
      numbers[i] = number;
    }
  }
  if (fromTags) return true;
  if (nodes.size() > static_cast<std::size_t>(kMaxRecords)) return false;
  for (std::size_t i = 0; i < nodes.size(); ++i) numbers[i] = static_cast<std::int32_t>(i + 1);
  return true;
}

// No "@@", no line break, no byte beyond ASCII: the text is the value trimmed.
bool isPlainAscii(std::string_view value) {
  for (char c : value) {
    if (c == '@' || c == '\n' || static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

class Importer {
 public:
  explicit Importer(ImportResult& result) : result_(result), counts_(result.counts) {}

  void run(std::string_view fileBytes) {
    decoded_ = decodeFile(fileBytes);
    counts_.characterSet = decoded_.set;
    counts_.unreadableCharacters = decoded_.unreadable;
    if (!fail(decoded_.status)) return;
    tree_ = parseRecords(decoded_.utf8());
    if (!fail(tree_.status)) return;
    if (!collectRecords() || !numberAll()) return;
    for (Person& person : people_) readPerson(person);
    for (std::size_t f = 0; f < families_.size(); ++f) readFamily(static_cast<std::int32_t>(f));
    resolvePersonLinks();
    chooseParents();
    placeChildren();
    breakAncestryCycles();
    matchSexToRoles();
    assemble();
  }

 private:
  bool fail(const host::Status& status) {
    if (status.ok) return true;
    result_.status = status;
    return false;
  }

  // The INDI and FAM records, each id once.
  bool collectRecords() {
    ids_.reserve(tree_.records.size());
    for (std::int32_t index : tree_.records) {
      const Node& node = tree_.nodes[static_cast<std::size_t>(index)];
      bool person = node.code == Tag::Indi;
      bool family = node.code == Tag::Fam;
      std::int32_t number = person ? static_cast<std::int32_t>(people_.size())
                                   : static_cast<std::int32_t>(families_.size());
      if (!node.xref.empty()) {
        RecordKind kind = person   ? RecordKind::Person
                          : family ? RecordKind::Family
                                   : RecordKind::Other;
        auto [at, fresh] = ids_.emplace(node.xref, RecordId{node.line, kind, number});
        if (!fresh) {
          return fail(host::Status::corrupt(lineError(
              node.line, "@" + std::string(node.xref) + "@ is defined twice (first at line " +
                             std::to_string(at->second.line) + ")")));
        }
      }
      if (person) {
        people_.push_back(Person{});
        people_.back().node = index;
      } else if (family) {
        families_.push_back(Family{});
        families_.back().node = index;
      }
    }
    return true;
  }

  bool numberAll() {
    std::vector<std::int32_t> nodes, numbers;
    for (const Person& person : people_) nodes.push_back(person.node);
    if (!numberRecords(tree_, nodes, numbers, counts_.rinsFromTags)) {
      return fail(host::Status::invalid(std::to_string(people_.size()) +
                                        " individuals: a PAF 2 database holds at most 32,767"));
    }
    for (std::size_t i = 0; i < people_.size(); ++i) {
      people_[i].rin = numbers[i];
      individualCount_ = std::max(individualCount_, numbers[i]);
    }
    nodes.clear();
    for (const Family& family : families_) nodes.push_back(family.node);
    if (!numberRecords(tree_, nodes, numbers, counts_.marriageNumbersFromTags)) {
      return fail(
          host::Status::invalid(std::to_string(families_.size()) +
                                " families: a PAF 2 database holds at most 32,767 marriages"));
    }
    for (std::size_t i = 0; i < families_.size(); ++i) {
      families_[i].number = numbers[i];
      marriageCount_ = std::max(marriageCount_, numbers[i]);
    }
    counts_.deletedGaps = individualCount_ - static_cast<long>(people_.size());
    counts_.emptyMarriageGaps = marriageCount_ - static_cast<long>(families_.size());
    return true;
  }

  // A value as a code page 437 text: "@@" undoubled, line breaks as blanks,
  // blanks at either end removed.
  std::string text(std::string_view value) {
    if (isPlainAscii(value)) return std::string(trimmed(value));
    std::string plain;
    plain.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      char c = value[i];
      if (c == '@' && i + 1 < value.size() && value[i + 1] == '@') ++i;
      plain += c == '\n' ? ' ' : c;
    }
    FoldCounts folds;
    std::string converted = toCp437(trimmed(plain), folds);
    counts_.foldedCharacters += folds.folded;
    counts_.replacedCharacters += folds.replaced;
    return converted;
  }

  std::int32_t pointer(const Node& node, RecordKind kind) {
    std::string_view value = trimmed(node.value);
    if (value.size() > 2 && value.front() == '@' && value.back() == '@') {
      auto found = ids_.find(value.substr(1, value.size() - 2));
      if (found != ids_.end() && found->second.kind == kind) return found->second.index;
    }
    counts_.missingTargets.add(node.line);
    return kNone;
  }

  void readName(const Person& person, paf::NewIndividual& record) {
    const Node* nameNode = firstChildTagged(tree_, person.node, Tag::Name);
    PersonalName name;
    if (nameNode != nullptr) {
      std::int32_t at = indexOf(tree_, *nameNode);
      std::string value(trimmed(nameNode->value));
      if (value.empty()) {
        const Node* given = firstChildTagged(tree_, at, Tag::Givn);
        const Node* surname = firstChildTagged(tree_, at, Tag::Surn);
        if (given != nullptr) value = std::string(given->value) + " ";
        if (surname != nullptr) value += "/" + std::string(surname->value) + "/";
      }
      name = readPersonalName(value);
      const Node* suffix = firstChildTagged(tree_, at, Tag::Nsfx);
      const Node* prefix = firstChildTagged(tree_, at, Tag::Npfx);
      if (suffix != nullptr && !trimmed(suffix->value).empty()) {
        name.title = std::string(suffix->value);
      } else if (name.title.empty() && prefix != nullptr) {
        name.title = std::string(prefix->value);
      }
    }
    if (name.title.empty()) {
      const Node* title = firstChildTagged(tree_, person.node, Tag::Titl);
      if (title != nullptr) name.title = std::string(title->value);
    }
    if (name.joinedGivenNames) ++counts_.joinedGivenNames;
    record.given1 = text(name.given1);
    record.given2 = text(name.given2);
    record.given3 = text(name.given3);
    record.surname = text(name.surname);
    record.title = text(name.title);
  }

  void readDate(const Node& dateNode, paf::PackedDate& date) {
    DateReading reading = readGedcomDate(dateNode.value);
    date = reading.date;
    switch (reading.loss) {
      case DateLoss::None:
        break;
      case DateLoss::Range:
        ++counts_.rangeDates;
        break;
      case DateLoss::DualYear:
        ++counts_.dualYearDates;
        break;
      case DateLoss::Phrase:
        ++counts_.phraseDates;
        break;
      case DateLoss::YearOnly:
        ++counts_.yearOnlyDates;
        break;
      case DateLoss::Dropped:
        ++counts_.droppedDates;
        break;
    }
  }

  void readEvent(const Node* event, paf::PackedDate& date, std::vector<std::string>& place) {
    if (event == nullptr) return;
    std::int32_t at = indexOf(tree_, *event);
    if (const Node* dateNode = firstChildTagged(tree_, at, Tag::Date)) readDate(*dateNode, date);
    if (const Node* placeNode = firstChildTagged(tree_, at, Tag::Plac)) {
      PlaceLevels levels = readPlace(placeNode->value);
      if (levels.joined) ++counts_.joinedPlaceLevels;
      for (const std::string& level : levels.levels) place.push_back(text(level));
    }
  }

  void readPerson(Person& person) {
    paf::NewIndividual& record = person.record;
    readName(person, record);
    record.sex = ' ';
    if (const Node* sex = firstChildTagged(tree_, person.node, Tag::Sex)) {
      std::string_view value = trimmed(sex->value);
      if (value == "M" || value == "m") record.sex = 'M';
      if (value == "F" || value == "f") record.sex = 'F';
    }
    const Node* christening = firstChildTagged(tree_, person.node, Tag::Chr);
    if (christening == nullptr) christening = firstChildTagged(tree_, person.node, Tag::Bapm);
    readEvent(firstChildTagged(tree_, person.node, Tag::Birt), record.birthDate, record.birthPlace);
    readEvent(christening, record.christeningDate, record.christeningPlace);
    readEvent(firstChildTagged(tree_, person.node, Tag::Deat), record.deathDate, record.deathPlace);
    readEvent(firstChildTagged(tree_, person.node, Tag::Buri), record.burialDate,
              record.burialPlace);
    if (const Node* reference = firstChildTagged(tree_, person.node, Tag::Refn)) {
      record.idNumber = text(reference->value);
      if (record.idNumber.size() > kIdNumberLength) {
        record.idNumber.resize(kIdNumberLength);
        ++counts_.cutIdNumbers;
      }
    }
    forEachChild(tree_, person.node, [&](const Node& child) {
      if (child.code == Tag::Fams) {
        std::int32_t family = pointer(child, RecordKind::Family);
        if (family != kNone) person.spouseFamilies.push_back({family, child.line});
      } else if (child.code == Tag::Famc) {
        std::int32_t family = pointer(child, RecordKind::Family);
        if (family == kNone) return;
        const Node* pedigree = firstChildTagged(tree_, indexOf(tree_, child), Tag::Pedi);
        std::string_view kind = pedigree == nullptr ? "birth" : trimmed(pedigree->value);
        bool birth = kind.empty() || kind == "birth" || kind == "BIRTH" || kind == "Birth";
        person.parentFamilies.push_back({family, birth, child.line});
      }
    });
  }

  void readFamily(std::int32_t index) {
    Family& family = families_[static_cast<std::size_t>(index)];
    forEachChild(tree_, family.node, [&](const Node& child) {
      bool husband = child.code == Tag::Husb;
      if (husband || child.code == Tag::Wife) {
        std::int32_t person = pointer(child, RecordKind::Person);
        if (person == kNone) return;
        std::int32_t& slot = husband ? family.husband : family.wife;
        std::int32_t other = husband ? family.wife : family.husband;
        if (slot != kNone || person == other) {
          counts_.extraSpouses.add(child.line);
          return;
        }
        slot = person;
      } else if (child.code == Tag::Chil) {
        std::int32_t person = pointer(child, RecordKind::Person);
        if (person != kNone) family.listedChildren.push_back({person, child.line});
      }
    });
    for (std::int32_t spouse : {family.husband, family.wife}) {
      if (spouse != kNone) people_[static_cast<std::size_t>(spouse)].spouseIn.push_back(index);
    }
    for (const Link& child : family.listedChildren) {
      people_[static_cast<std::size_t>(child.target)].listedAsChild.push_back({index, child.line});
    }
  }

  bool isSpouse(std::int32_t person, const Family& family) const {
    return family.husband == person || family.wife == person;
  }

  // Each person's own marriages in the order of his or her FAMS lines, then
  // any other family naming the person as a spouse, in file order.
  void resolvePersonLinks() {
    for (std::size_t p = 0; p < people_.size(); ++p) {
      Person& person = people_[p];
      auto self = static_cast<std::int32_t>(p);
      std::vector<std::int32_t> chain;
      for (const Link& link : person.spouseFamilies) {
        const Family& family = families_[static_cast<std::size_t>(link.target)];
        if (!isSpouse(self, family)) {
          counts_.strayFamilyLinks.add(link.line);
        } else if (std::find(chain.begin(), chain.end(), link.target) == chain.end()) {
          chain.push_back(link.target);
        }
      }
      for (std::int32_t family : person.spouseIn) {
        if (std::find(chain.begin(), chain.end(), family) == chain.end()) chain.push_back(family);
      }
      std::vector<std::int32_t> numbers;
      for (std::int32_t family : chain)
        numbers.push_back(families_[static_cast<std::size_t>(family)].number);
      if (!std::is_sorted(numbers.begin(), numbers.end())) person.record.marriageOrder = numbers;
    }
  }

  // The parents' marriage: the first FAMC whose PEDI is birth (or has none),
  // else the first FAMC, else the first family naming the person in CHIL.
  // Every other family of the person as a child is dropped; so is one in
  // which the person is also a spouse.
  void chooseParents() {
    for (std::size_t p = 0; p < people_.size(); ++p) {
      Person& person = people_[p];
      std::vector<Link> candidates;
      auto consider = [&](std::int32_t family, int line) {
        for (const Link& seen : candidates) {
          if (seen.target == family) return;
        }
        candidates.push_back({family, line});
      };
      for (const ParentLink& link : person.parentFamilies) {
        if (link.birth) consider(link.family, link.line);
      }
      for (const ParentLink& link : person.parentFamilies) consider(link.family, link.line);
      for (const Link& link : person.listedAsChild) consider(link.target, link.line);
      if (candidates.empty()) continue;
      for (std::size_t i = 1; i < candidates.size(); ++i) {
        counts_.extraParentFamilies.add(candidates[i].line);
      }
      const Family& chosen = families_[static_cast<std::size_t>(candidates[0].target)];
      if (isSpouse(static_cast<std::int32_t>(p), chosen)) {
        counts_.cycleLinks.add(candidates[0].line);
        continue;
      }
      person.parents = candidates[0].target;
    }
  }

  // Children in the order of the CHIL lines; a child kept by FAMC alone
  // follows them.
  void placeChildren() {
    std::vector<bool> placed(people_.size(), false);
    for (std::size_t f = 0; f < families_.size(); ++f) {
      Family& family = families_[f];
      for (const Link& child : family.listedChildren) {
        auto c = static_cast<std::size_t>(child.target);
        if (people_[c].parents != static_cast<std::int32_t>(f)) continue;
        if (placed[c]) {
          counts_.extraParentFamilies.add(child.line);
          continue;
        }
        placed[c] = true;
        family.children.push_back(child.target);
      }
    }
    for (std::size_t p = 0; p < people_.size(); ++p) {
      if (people_[p].parents != kNone && !placed[p]) {
        families_[static_cast<std::size_t>(people_[p].parents)].children.push_back(
            static_cast<std::int32_t>(p));
      }
    }
  }

  std::int32_t parentOf(std::int32_t person, int which) const {
    std::int32_t family = people_[static_cast<std::size_t>(person)].parents;
    if (family == kNone) return kNone;
    const Family& f = families_[static_cast<std::size_t>(family)];
    return which == 0 ? f.husband : f.wife;
  }

  // A child link that would make someone his or her own ancestor is dropped:
  // a walk up from each person in file order; the link that leads back into
  // the walk's own path goes.
  void breakAncestryCycles() {
    enum : char { kUnseen, kOnPath, kDone };
    std::vector<char> state(people_.size(), kUnseen);
    struct Step {
      std::int32_t person;
      int edge;
    };
    std::vector<Step> path;
    for (std::size_t start = 0; start < people_.size(); ++start) {
      if (state[start] != kUnseen) continue;
      path.push_back({static_cast<std::int32_t>(start), 0});
      state[start] = kOnPath;
      while (!path.empty()) {
        Step& step = path.back();
        if (step.edge == 2) {
          state[static_cast<std::size_t>(step.person)] = kDone;
          path.pop_back();
          continue;
        }
        std::int32_t parent = parentOf(step.person, step.edge++);
        if (parent == kNone) continue;
        char& seen = state[static_cast<std::size_t>(parent)];
        if (seen == kOnPath) {
          Person& child = people_[static_cast<std::size_t>(step.person)];
          Family& family = families_[static_cast<std::size_t>(child.parents)];
          family.children.erase(
              std::find(family.children.begin(), family.children.end(), step.person));
          counts_.cycleLinks.add(tree_.nodes[static_cast<std::size_t>(child.node)].line);
          child.parents = kNone;
          step.edge = 2;
        } else if (seen == kUnseen) {
          seen = kOnPath;
          path.push_back({parent, 0});
        }
      }
    }
  }

  // A reader follows a person's marriages on the husband's side for sex M and
  // on the wife's for any other. Where a husband not recorded as male, or a
  // wife recorded as male, has a spouse or himself more than one marriage,
  // the chains could not both be read: the sex follows the role.
  void matchSexToRoles() {
    auto married = [&](std::int32_t person) {
      return person != kNone && people_[static_cast<std::size_t>(person)].spouseIn.size() > 1;
    };
    for (const Family& family : families_) {
      bool remarried = married(family.husband) || married(family.wife);
      if (!remarried) continue;
      if (family.husband != kNone) {
        char& sex = people_[static_cast<std::size_t>(family.husband)].record.sex;
        if (sex != 'M') {
          sex = 'M';
          ++counts_.sexFromRole;
        }
      }
      if (family.wife != kNone) {
        char& sex = people_[static_cast<std::size_t>(family.wife)].record.sex;
        if (sex == 'M') {
          sex = 'F';
          ++counts_.sexFromRole;
        }
      }
    }
  }

  void assemble() {
    paf::NewDatabase& database = result_.database;
    database.individuals.assign(static_cast<std::size_t>(individualCount_), paf::NewIndividual{});
    for (paf::NewIndividual& gap : database.individuals) gap.sex = 'D';
    database.marriages.assign(static_cast<std::size_t>(marriageCount_), paf::NewMarriage{});
    auto rinOf = [&](std::int32_t person) {
      return person == kNone ? 0 : people_[static_cast<std::size_t>(person)].rin;
    };
    for (Person& person : people_) {
      database.individuals[static_cast<std::size_t>(person.rin - 1)] = std::move(person.record);
    }
    for (const Family& family : families_) {
      paf::NewMarriage& marriage = database.marriages[static_cast<std::size_t>(family.number - 1)];
      marriage.husband = rinOf(family.husband);
      marriage.wife = rinOf(family.wife);
      for (std::int32_t child : family.children) marriage.children.push_back(rinOf(child));
    }
  }

  ImportResult& result_;
  ImportCounts& counts_;
  DecodedFile decoded_;  // the text every view of the tree points into
  RecordTree tree_;
  std::vector<Person> people_;
  std::vector<Family> families_;
  std::unordered_map<std::string_view, RecordId> ids_;  // every level-0 id
  std::int32_t individualCount_ = 0;
  std::int32_t marriageCount_ = 0;
};

}  // namespace

ImportResult importGedcom(std::string_view fileBytes) {
  ImportResult result;
  Importer importer(result);
  importer.run(fileBytes);
  return result;
}

}  // namespace gedcom
