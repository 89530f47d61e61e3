#include "gedcom/gedcom_import.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

#include "gedcom/draft_stream.h"
#include "gedcom/file_lines.h"
#include "gedcom/id_table.h"
#include "gedcom/record_draft.h"
#include "gedcom/record_reader.h"
#include "gedcom/record_tally.h"
#include "gedcom/value_words.h"

namespace gedcom {
namespace {

// Numbers inside PAF 2 records are signed 16-bit words.
constexpr std::int32_t kMaxRecords = 32767;
// Said after the limit, since only writing a database has it.
constexpr const char* kReadDirectly =
    " (every command reads the .ged file itself, of any size: give it in place of the database)";
constexpr std::size_t kIdNumberLength = 10;
constexpr std::int32_t kNone = -1;
constexpr std::size_t kTagCount = static_cast<std::size_t>(Tag::Count);
// The ids' table is made for about this many records at first.
constexpr std::size_t kExpectedRecords = 4096;

struct Link {
  std::int32_t target = kNone;  // person or family index
  int line = 0;
};

struct ParentLink {
  std::int32_t family = kNone;
  bool birth = true;  // PEDI birth, or no PEDI
  int line = 0;
};

// A FAM record that names no husband, wife or child is a Memberless
// family: it takes no family's room unless a person's FAMC or FAMS names it.
enum class RecordKind : std::uint8_t { Person, Family, MemberlessFamily, Other };

// A level-0 record's id: where it was defined, and the person or family it
// names.
struct RecordId {
  int line = 0;
  RecordKind kind = RecordKind::Other;
  std::int32_t index = kNone;  // in people_, families_ or memberless_
};

// A FAM record naming no member, kept aside: its line, its RIN tag's
// number, and its index in families_ once a person names it (kNone before).
struct MemberlessFamily {
  int line = 0;
  std::int32_t number = 0;
  std::int32_t family = kNone;
};

// A pointer line as read. One to a record defined before it is followed at
// once; any other keeps its value until every record's id is known.
struct Pointer {
  std::uint32_t target = 0;  // the person or family when followed, else the value's offset
  std::uint32_t size = 0;    // of the value ("@F1@", as written) when not followed
  int line = 0;
  Tag code = Tag::Other;  // FAMS, FAMC, HUSB, WIFE or CHIL
  bool birth = true;      // FAMC: PEDI birth, or no PEDI
  bool followed = false;
};

// One record's share of a flat array.
struct Range {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
};

// One INDI record as read, before the links are settled. Its texts, dates
// and sex are in the individual of the same index.
struct Person {
  int line = 0;                  // of the INDI line
  Range pointers;                // FAMS and FAMC, in order
  Range spouseFamilies;          // FAMS followed, in order
  Range parentFamilies;          // FAMC followed, in order
  Range listedAsChild;           // families whose CHIL names this person
  Range spouseIn;                // families whose HUSB or WIFE is this person
  std::int32_t parents = kNone;  // the family kept as the parents' marriage
};

struct Family {
  int line = 0;
  Range pointers;  // HUSB, WIFE and CHIL, in order
  std::int32_t husband = kNone;
  std::int32_t wife = kNone;
  int husbandLine = 0;  // of the HUSB and WIFE lines kept
  int wifeLine = 0;
  Range listedChildren;                // CHIL followed, in order
  std::vector<std::int32_t> children;  // the children kept, eldest first
};

// Record numbers, given each record's RIN tag number (0 for none): the tags'
// when every record has one, each a different one; otherwise in file order.
// False when the file order passes the limit.
bool numberRecords(std::vector<std::int32_t>& numbers, bool& fromTags, long mostRecords) {
  std::vector<bool> taken(kMaxRecords + 1, false);
  fromTags = !numbers.empty();
  for (std::int32_t number : numbers) {
    fromTags = number != 0 && !taken[static_cast<std::size_t>(number)];
    if (!fromTags) break;
    taken[static_cast<std::size_t>(number)] = true;
  }
  if (fromTags) return true;
  if (numbers.size() > static_cast<std::size_t>(mostRecords)) return false;
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<std::int32_t>(i + 1);
  return true;
}

// Items given in order with their owner, grouped by owner in that order:
// owner i's items are grouped[ranges[i].begin, ranges[i].end).
template <typename Item>
void groupByOwner(const std::vector<std::pair<std::int32_t, Item>>& items, std::size_t owners,
                  std::vector<Item>& grouped, std::vector<Range>& ranges) {
  ranges.assign(owners, Range{});
  for (const auto& item : items) ++ranges[static_cast<std::size_t>(item.first)].end;
  std::uint32_t at = 0;
  for (Range& range : ranges) {
    range.begin = at;
    at += range.end;
    range.end = range.begin;
  }
  grouped.resize(items.size());
  for (const auto& item : items) {
    grouped[ranges[static_cast<std::size_t>(item.first)].end++] = item.second;
  }
}

class Importer {
 public:
  Importer(ImportResult& result, RecordLimit limit, const ReadAhead& ahead)
      : result_(result),
        ahead_(ahead),
        counts_(result.counts),
        mostRecords_(limit == RecordLimit::DatabaseFiles
                         ? kMaxRecords
                         : std::numeric_limits<std::int32_t>::max()),
        familyRoom_(static_cast<std::size_t>(mostRecords_) + 1) {}

  void run(const FileLines::Opener& open) {
    // The lists are made as large as a count of the file's lines finds, so
    // that a large family's are neither copied while they grow nor twice
    // the size they need. The count is only a guess (a file of one record
    // written over and over counts each time): where its room cannot be
    // had, the lists grow as they are filled instead.
    RecordTally tally;
    if (mostRecords_ > kMaxRecords) tally = tallyRecords(open);
    try {
      reserveRecords(tally);
    } catch (const std::bad_alloc&) {
      releaseRecords();
      reserveRecords(RecordTally{});
    }
    if (!readFile(open) || !numberPeople()) return;
    findTargets();
    // The ids and the pointers as written are not needed once each pointer
    // knows its record: they go before the lists of links are made, so that
    // the two are never held at once.
    pointerValues_ = {};
    ids_ = IdTable<RecordId>();
    kept_ = {};
    reserveLinks();
    followPersonPointers();
    for (std::size_t f = 0; f < families_.size(); ++f)
      followFamilyPointers(static_cast<std::int32_t>(f));
    pointers_ = {};
    dropContraryRoles();
    groupFamilyLinks();
    chooseParents();
    placeChildren();
    breakAncestryCycles();
    if (!numberFamilies()) return;
    resolvePersonLinks();
    matchSexToRoles();
    assemble();
  }

 private:
  // Room for every record a database can hold, or for those the tally
  // found when they are more: memory is taken up only as the records fill
  // it, and none of them moves while they do. With no tally the pointers
  // get room for a few to each record a database holds (files have two to
  // three), and their values for one of every two as yet unknown: room
  // never filled costs no memory, and a list that grows instead would be
  // copied each time it doubled.
  void reserveRecords(const RecordTally& tally) {
    constexpr auto kRoom = static_cast<std::size_t>(kMaxRecords) + 1;
    constexpr std::size_t kPointersPerRecord = 4;
    constexpr std::size_t kPointerValueBytes = 8;  // "@F12345@"
    std::size_t people = std::max(kRoom, tally.people);
    std::size_t families = std::max(kRoom, tally.families);
    individuals_.reserve(people);
    people_.reserve(people);
    rins_.reserve(people);
    families_.reserve(families);
    marriageNumbers_.reserve(families);
    std::size_t pointers = std::max(tally.links, kPointersPerRecord * 2 * kRoom);
    pointers_.reserve(pointers);
    pointerValues_.reserve(pointers / 2 * kPointerValueBytes);
    ids_ = IdTable<RecordId>(std::max(kExpectedRecords, tally.records));
  }

  void releaseRecords() {
    individuals_ = {};
    people_ = {};
    rins_ = {};
    families_ = {};
    marriageNumbers_ = {};
    pointers_ = {};
    ids_ = IdTable<RecordId>();
  }

  // Every record of the file read; the file's buffers go when it is done.
  bool readFile(const FileLines::Opener& open) {
    DraftStream records(open, ahead_);
    while (const DraftBatch* batch = records.next()) {
      batchTexts_.assign(batch->texts.size(), 0);
      for (const RecordDraft& draft : batch->drafts) commitRecord(*batch, draft);
    }
    counts_.characterSet = records.set();
    // GEDCOM 7 files are UTF-8 by definition: no CHAR line is needed.
    counts_.characterSetGuessed =
        records.guessed() && !(gedcom7_ && records.set() == CharacterSet::Utf8);
    counts_.lines = records.counts();
    counts_.cutLines.count = records.cutLines();
    counts_.cutLines.firstLine = records.firstCutLine();
    return fail(records.status());
  }

  bool fail(const host::Status& status) {
    if (status.ok) return true;
    result_.status = status;
    return false;
  }

  void applyCounts(const DraftBatch& batch, DraftRange counts) {
    for (std::uint32_t i = counts.begin; i < counts.end; ++i) {
      const CountEvent& count = batch.counts[i];
      if (count.lines != nullptr) {
        (counts_.*count.lines).add(count.value);
      } else {
        counts_.*count.amount += count.value;
      }
    }
  }

  // Each id once: a record whose id an earlier one has is left out, and
  // every pointer to the id means the first.
  void commitRecord(const DraftBatch& batch, const RecordDraft& draft) {
    bool person = draft.code == Tag::Indi;
    bool family = draft.code == Tag::Fam;
    bool memberless = family && draft.memberless;
    bool room = families_.size() < familyRoom_;
    if (draft.xref.end != draft.xref.begin) {
      RecordKind kind = person       ? RecordKind::Person
                        : memberless ? RecordKind::MemberlessFamily
                        : family     ? RecordKind::Family
                                     : RecordKind::Other;
      std::size_t at = person       ? people_.size()
                       : memberless ? memberless_.size()
                       : room       ? families_.size()
                                    : static_cast<std::size_t>(kNone);
      std::int32_t index = static_cast<std::int32_t>(at);
      if (!ids_.insert(kept_.copy(batch.view(draft.xref)), RecordId{draft.line, kind, index})
               .second) {
        counts_.duplicateRecords.add(draft.line);
        return;
      }
    }
    // The GEDCOM version the header names: a 7.0 file is UTF-8 whatever its
    // bytes suggest, and escapes only an "@" that begins a value.
    if (draft.hasVersion) {
      counts_.gedcomVersion = std::string(batch.view(draft.version));
      gedcom7_ = counts_.gedcomVersion.starts_with("7.");
    }
    applyCounts(batch, draft.recordCounts);
    if (!person && !family) return;
    // Past what a database holds the import fails; the rest is only counted.
    if (person && ++personCount_ <= mostRecords_ + 1) commitPerson(batch, draft);
    if (!family) return;
    if (memberless) {
      memberless_.push_back({draft.line, draft.rinTag, kNone});
    } else if (room) {
      commitFamily(batch, draft);
    } else {
      ++familiesWithoutRoom_;
    }
  }

  // A memberless family a person names gets a family's room, as the next
  // family; kNone when every room is taken (the import then fails). Rare,
  // and kept out of line so that the look-up of every pointer stays small.
  [[gnu::noinline]] std::int32_t familyFor(MemberlessFamily& kept) {
    if (kept.family != kNone) return kept.family;
    if (families_.size() >= familyRoom_) {
      ++familiesWithoutRoom_;
      return kNone;
    }
    kept.family = static_cast<std::int32_t>(families_.size());
    familiesNamedLate_ = true;
    Family& family = families_.emplace_back();
    family.line = kept.line;
    family.pointers.begin = family.pointers.end = static_cast<std::uint32_t>(pointers_.size());
    marriageNumbers_.push_back(kept.number);
    return kept.family;
  }

  bool numberPeople() {
    if (!numberRecords(rins_, counts_.rinsFromTags, mostRecords_)) {
      return fail(host::Status::invalid(std::to_string(personCount_) +
                                        " individuals: a PAF 2 database holds at most 32,767" +
                                        kReadDirectly));
    }
    for (std::int32_t rin : rins_) individualCount_ = std::max(individualCount_, rin);
    counts_.people = static_cast<long>(people_.size());
    counts_.deletedGaps = individualCount_ - counts_.people;
    return true;
  }

  // A family with no husband, wife or child left holds nothing a marriage
  // record could keep: it is left out, so that the numbers of the others
  // come from their RIN tags or their order alone (the order of the file: a
  // memberless family a person names took its room late). So is a
  // memberless family nobody names. No family with a member is ever lost
  // for want of room: past the room the import fails.
  bool numberFamilies() {
    std::vector<std::int32_t> order(families_.size());
    for (std::size_t f = 0; f < order.size(); ++f) order[f] = static_cast<std::int32_t>(f);
    if (familiesNamedLate_) {
      // Each family has a line of its own: no two compare equal.
      std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return families_[static_cast<std::size_t>(a)].line <
               families_[static_cast<std::size_t>(b)].line;
      });
    }
    std::vector<int> emptyLines;
    for (const MemberlessFamily& kept : memberless_) {
      if (kept.family == kNone) emptyLines.push_back(kept.line);
    }
    std::vector<std::int32_t> numbers;
    numbers.reserve(families_.size());
    for (std::int32_t f : order) {
      const Family& family = families_[static_cast<std::size_t>(f)];
      if (family.husband == kNone && family.wife == kNone && family.children.empty()) {
        emptyLines.push_back(family.line);
        marriageNumbers_[static_cast<std::size_t>(f)] = kNone;
        continue;
      }
      numbers.push_back(marriageNumbers_[static_cast<std::size_t>(f)]);
    }
    if (!emptyLines.empty()) {
      counts_.emptyFamilies.count += static_cast<long>(emptyLines.size());
      counts_.emptyFamilies.firstLine = *std::min_element(emptyLines.begin(), emptyLines.end());
    }
    if (familiesWithoutRoom_ > 0 ||
        !numberRecords(numbers, counts_.marriageNumbersFromTags, mostRecords_)) {
      return fail(host::Status::invalid(
          std::to_string(numbers.size() + familiesWithoutRoom_) +
          " families: a PAF 2 database holds at most 32,767 marriages" + kReadDirectly));
    }
    auto next = numbers.begin();
    for (std::int32_t f : order) {
      std::int32_t& number = marriageNumbers_[static_cast<std::size_t>(f)];
      if (number != kNone) number = *next++;
    }
    for (std::int32_t number : numbers) marriageCount_ = std::max(marriageCount_, number);
    counts_.families = static_cast<long>(numbers.size());
    counts_.emptyMarriageGaps = marriageCount_ - counts_.families;
    return true;
  }

  // The record a pointer's value names when it is one of `kind`, or kNone.
  std::int32_t target(std::string_view value, RecordKind kind) {
    // Nearly every pointer is written "@ID@" with nothing around it.
    bool bare = value.size() > 2 && value.front() == '@' && value.back() == '@';
    if (!bare) value = trimmed(value);
    if (value.size() > 2 && value.front() == '@' && value.back() == '@') {
      const RecordId* found = ids_.find(value.substr(1, value.size() - 2));
      if (found == nullptr) return kNone;
      if (found->kind == kind) return found->index;
      if (kind == RecordKind::Family && found->kind == RecordKind::MemberlessFamily) {
        return familyFor(memberless_[static_cast<std::size_t>(found->index)]);
      }
    }
    return kNone;
  }

  static RecordKind kindPointedTo(Tag code) {
    return code == Tag::Fams || code == Tag::Famc ? RecordKind::Family : RecordKind::Person;
  }

  void addPointer(std::string_view value, int line, Tag code, bool birth) {
    Pointer pointer{0, 0, line, code, birth, false};
    std::int32_t known = target(value, kindPointedTo(code));
    if (known != kNone) {
      pointer.target = static_cast<std::uint32_t>(known);
      pointer.followed = true;
    } else {
      pointer.target = static_cast<std::uint32_t>(pointerValues_.size());
      pointer.size = static_cast<std::uint32_t>(value.size());
      pointerValues_.append(value);
    }
    pointers_.push_back(pointer);
    ++pointersTagged_[static_cast<std::size_t>(code)];
  }

  // Each list of links followed made as large as it will be, so that none
  // is copied while it grows.
  void reserveLinks() {
    auto tagged = [&](Tag code) { return pointersTagged_[static_cast<std::size_t>(code)]; };
    spouseFamilies_.reserve(tagged(Tag::Fams));
    parentFamilies_.reserve(tagged(Tag::Famc));
    listedChildren_.reserve(tagged(Tag::Chil));
  }

  std::int32_t pointer(const Pointer& line, RecordKind kind) {
    if (line.followed) return static_cast<std::int32_t>(line.target);
    std::string_view value = std::string_view(pointerValues_).substr(line.target, line.size);
    std::int32_t found = target(value, kind);
    // "@VOID@" points at nothing by intent (a child or spouse not known): no
    // link and no fault.
    if (found == kNone && trimmed(value) != "@VOID@") counts_.missingTargets.add(line.line);
    return found;
  }

  // A person's texts numbered in the database's texts in the order the
  // draft gives them, and its pointers kept to be followed.
  void commitPerson(const DraftBatch& batch, const RecordDraft& draft) {
    Person& person = people_.emplace_back();
    paf::InternedIndividual& individual = individuals_.emplace_back(draft.individual);
    person.line = draft.line;
    person.pointers.begin = static_cast<std::uint32_t>(pointers_.size());
    for (std::uint32_t i = draft.pointers.begin; i < draft.pointers.end; ++i) {
      const DraftPointer& line = batch.pointers[i];
      addPointer(batch.pointerValue(line), line.line, line.code, line.birth);
    }
    person.pointers.end = static_cast<std::uint32_t>(pointers_.size());
    rins_.push_back(draft.rinTag);
    textNumbers_.clear();
    // Each text of the batch is added where it is first used: where the
    // database would number it.
    for (std::uint32_t i = draft.texts.begin; i < draft.texts.end; ++i) {
      std::uint32_t use = batch.textUses[i];
      const DraftText& text = batch.texts[use];
      text::TextNumber& number = batchTexts_[use];
      if (number == 0 || text.versionMatters) {
        number = result_.database.texts.add(batch.text(draft, text, gedcom7_));
      }
      textNumbers_.push_back(number);
    }
    auto number = [&](text::TextNumber& local) {
      if (local != 0) local = textNumbers_[local - 1];
    };
    for (text::TextNumber& name : individual.names) number(name);
    for (std::size_t e = 0; e < draft.places.size(); ++e) {
      paf::InternedPlace place = draft.places[e];
      for (text::TextNumber& level : place.levels) number(level);
      individual.places[e] = paf::addPlace(result_.database, place);
    }
    number(individual.idNumber);
    if (individual.idNumber != 0) {
      std::string_view idNumber = result_.database.texts.text(individual.idNumber);
      if (idNumber.size() > kIdNumberLength) {
        individual.idNumber = result_.database.texts.add(idNumber.substr(0, kIdNumberLength));
        ++counts_.cutIdNumbers;
      }
    }
    applyCounts(batch, draft.ownCounts);
  }

  void commitFamily(const DraftBatch& batch, const RecordDraft& draft) {
    Family& family = families_.emplace_back();
    family.line = draft.line;
    family.pointers.begin = static_cast<std::uint32_t>(pointers_.size());
    marriageNumbers_.push_back(draft.rinTag);
    for (std::uint32_t i = draft.pointers.begin; i < draft.pointers.end; ++i) {
      const DraftPointer& line = batch.pointers[i];
      addPointer(batch.pointerValue(line), line.line, line.code, line.birth);
    }
    applyCounts(batch, draft.ownCounts);
    family.pointers.end = static_cast<std::uint32_t>(pointers_.size());
  }

  // Each pointer not yet followed looked up among the ids, in the order the
  // pointers are followed (the people's, then the families'), so that a
  // pointer to no record is counted, and a family without members gets its
  // marriage, as if it were looked up then; one to no record keeps kNone.
  void findTargets() {
    auto find = [&](Range range, RecordKind kind) {
      for (std::uint32_t i = range.begin; i < range.end; ++i) {
        Pointer& line = pointers_[i];
        if (line.followed) continue;
        line.target = static_cast<std::uint32_t>(pointer(line, kind));
        line.followed = true;
      }
    };
    for (const Person& person : people_) find(person.pointers, RecordKind::Family);
    for (std::size_t f = 0; f < families_.size(); ++f)
      find(families_[f].pointers, RecordKind::Person);
  }

  // Calls `visit(line, target)` for each pointer of the range that names a
  // record of the kind; a pointer to none is counted.
  template <typename Visit>
  void forEachTarget(Range range, RecordKind kind, Visit visit) {
    for (std::uint32_t i = range.begin; i < range.end; ++i) {
      const Pointer& line = pointers_[i];
      std::int32_t target = pointer(line, kind);
      if (target != kNone) visit(line, target);
    }
  }

  void followPersonPointers() {
    for (Person& person : people_) {
      person.spouseFamilies.begin = static_cast<std::uint32_t>(spouseFamilies_.size());
      person.parentFamilies.begin = static_cast<std::uint32_t>(parentFamilies_.size());
      forEachTarget(person.pointers, RecordKind::Family,
                    [&](const Pointer& line, std::int32_t family) {
                      if (line.code == Tag::Fams) {
                        spouseFamilies_.push_back({family, line.line});
                      } else {
                        parentFamilies_.push_back({family, line.birth, line.line});
                      }
                    });
      person.spouseFamilies.end = static_cast<std::uint32_t>(spouseFamilies_.size());
      person.parentFamilies.end = static_cast<std::uint32_t>(parentFamilies_.size());
    }
  }

  void followFamilyPointers(std::int32_t index) {
    Family& family = families_[static_cast<std::size_t>(index)];
    family.listedChildren.begin = static_cast<std::uint32_t>(listedChildren_.size());
    forEachTarget(
        family.pointers, RecordKind::Person,
        [&](const Pointer& line, std::int32_t person) { addMember(family, line, person); });
    family.listedChildren.end = static_cast<std::uint32_t>(listedChildren_.size());
  }

  // A HUSB, WIFE or CHIL line followed to its person; a second husband or
  // wife, or one spouse in both roles, is dropped and counted.
  void addMember(Family& family, const Pointer& line, std::int32_t person) {
    if (line.code == Tag::Chil) {
      listedChildren_.push_back({person, line.line});
      return;
    }
    bool husband = line.code == Tag::Husb;
    std::int32_t& slot = husband ? family.husband : family.wife;
    std::int32_t other = husband ? family.wife : family.husband;
    if (slot != kNone || person == other) {
      counts_.extraSpouses.add(line.line);
      return;
    }
    slot = person;
    (husband ? family.husbandLine : family.wifeLine) = line.line;
  }

  // A person is husband or wife, never both: one marriage chain is read on
  // one side. Someone named in both roles keeps the role of his or her sex
  // (M husband, F wife), or without one the role of the first family; each
  // link in the other role is left out.
  void dropContraryRoles() {
    constexpr char kNoRole = 0, kHusband = 1, kWife = 2;
    std::vector<char> firstRole(people_.size(), kNoRole);
    std::vector<bool> both(people_.size(), false);
    for (const Family& family : families_) {
      for (auto [person, role] : {std::pair{family.husband, kHusband}, {family.wife, kWife}}) {
        if (person == kNone) continue;
        char& first = firstRole[static_cast<std::size_t>(person)];
        if (first == kNoRole) first = role;
        if (first != role) both[static_cast<std::size_t>(person)] = true;
      }
    }
    auto keptRole = [&](std::int32_t person) {
      char sex = individuals_[static_cast<std::size_t>(person)].sex;
      return sex == 'M'   ? kHusband
             : sex == 'F' ? kWife
                          : firstRole[static_cast<std::size_t>(person)];
    };
    for (Family& family : families_) {
      if (family.husband != kNone && both[static_cast<std::size_t>(family.husband)] &&
          keptRole(family.husband) != kHusband) {
        counts_.contraryRoles.add(family.husbandLine);
        family.husband = kNone;
      }
      if (family.wife != kNone && both[static_cast<std::size_t>(family.wife)] &&
          keptRole(family.wife) != kWife) {
        counts_.contraryRoles.add(family.wifeLine);
        family.wife = kNone;
      }
    }
  }

  // Each person's families as a spouse and as a child, in family order.
  void groupFamilyLinks() {
    std::vector<std::pair<std::int32_t, std::int32_t>> spouses;
    std::vector<std::pair<std::int32_t, Link>> children;
    spouses.reserve(2 * families_.size());
    children.reserve(listedChildren_.size());
    for (std::size_t f = 0; f < families_.size(); ++f) {
      const Family& family = families_[f];
      auto index = static_cast<std::int32_t>(f);
      for (std::int32_t spouse : {family.husband, family.wife}) {
        if (spouse != kNone) spouses.push_back({spouse, index});
      }
      for (std::uint32_t i = family.listedChildren.begin; i < family.listedChildren.end; ++i) {
        children.push_back({listedChildren_[i].target, Link{index, listedChildren_[i].line}});
      }
    }
    std::vector<Range> ranges;
    groupByOwner(spouses, people_.size(), spouseIn_, ranges);
    for (std::size_t p = 0; p < people_.size(); ++p) people_[p].spouseIn = ranges[p];
    groupByOwner(children, people_.size(), listedAsChild_, ranges);
    for (std::size_t p = 0; p < people_.size(); ++p) people_[p].listedAsChild = ranges[p];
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
      std::vector<std::int32_t>& chain = chain_;
      chain.clear();
      for (std::uint32_t i = person.spouseFamilies.begin; i < person.spouseFamilies.end; ++i) {
        const Link& link = spouseFamilies_[i];
        const Family& family = families_[static_cast<std::size_t>(link.target)];
        if (!isSpouse(self, family)) {
          counts_.strayFamilyLinks.add(link.line);
        } else if (std::find(chain.begin(), chain.end(), link.target) == chain.end()) {
          chain.push_back(link.target);
        }
      }
      for (std::uint32_t i = person.spouseIn.begin; i < person.spouseIn.end; ++i) {
        std::int32_t family = spouseIn_[i];
        if (std::find(chain.begin(), chain.end(), family) == chain.end()) chain.push_back(family);
      }
      auto numberOf = [&](std::int32_t family) {
        return marriageNumbers_[static_cast<std::size_t>(family)];
      };
      bool inOrder =
          std::is_sorted(chain.begin(), chain.end(),
                         [&](std::int32_t a, std::int32_t b) { return numberOf(a) < numberOf(b); });
      if (inOrder) continue;
      std::vector<std::int32_t>& orders = result_.database.marriageOrders;
      paf::InternedIndividual& individual = individuals_[p];
      individual.marriageOrderBegin = static_cast<std::uint32_t>(orders.size());
      for (std::int32_t family : chain) orders.push_back(numberOf(family));
      individual.marriageOrderEnd = static_cast<std::uint32_t>(orders.size());
    }
  }

  // The parents' marriage: the first FAMC whose PEDI is birth (or has none),
  // else the first FAMC, else the first family naming the person in CHIL.
  // Every other family of the person as a child is dropped; so is one in
  // which the person is also a spouse.
  void chooseParents() {
    for (std::size_t p = 0; p < people_.size(); ++p) {
      Person& person = people_[p];
      std::vector<Link>& candidates = candidates_;
      candidates.clear();
      auto consider = [&](std::int32_t family, int line) {
        for (const Link& seen : candidates) {
          if (seen.target == family) return;
        }
        candidates.push_back({family, line});
      };
      const ParentLink* parents = parentFamilies_.data() + person.parentFamilies.begin;
      const ParentLink* parentsEnd = parentFamilies_.data() + person.parentFamilies.end;
      for (const ParentLink* link = parents; link != parentsEnd; ++link) {
        if (link->birth) consider(link->family, link->line);
      }
      for (const ParentLink* link = parents; link != parentsEnd; ++link) {
        consider(link->family, link->line);
      }
      for (std::uint32_t i = person.listedAsChild.begin; i < person.listedAsChild.end; ++i) {
        consider(listedAsChild_[i].target, listedAsChild_[i].line);
      }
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
      for (std::uint32_t i = family.listedChildren.begin; i < family.listedChildren.end; ++i) {
        const Link& child = listedChildren_[i];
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
          counts_.cycleLinks.add(child.line);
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
      if (person == kNone) return false;
      const Range& spouseIn = people_[static_cast<std::size_t>(person)].spouseIn;
      return spouseIn.end - spouseIn.begin > 1;
    };
    for (const Family& family : families_) {
      bool remarried = married(family.husband) || married(family.wife);
      if (!remarried) continue;
      if (family.husband != kNone) {
        char& sex = individuals_[static_cast<std::size_t>(family.husband)].sex;
        if (sex != 'M') {
          sex = 'M';
          ++counts_.sexFromRole;
        }
      }
      if (family.wife != kNone) {
        char& sex = individuals_[static_cast<std::size_t>(family.wife)].sex;
        if (sex == 'M') {
          sex = 'F';
          ++counts_.sexFromRole;
        }
      }
    }
  }

  // The individuals in RIN order, deleted records in the gaps; the
  // marriages in number order with their spouses and children as RINs.
  void assemble() {
    paf::InternedDatabase& database = result_.database;
    bool fileOrder = individualCount_ == static_cast<std::int32_t>(people_.size());
    for (std::size_t i = 0; fileOrder && i < people_.size(); ++i) {
      fileOrder = rins_[i] == static_cast<std::int32_t>(i + 1);
    }
    if (fileOrder) {
      database.individuals = std::move(individuals_);
    } else {
      paf::InternedIndividual gap;
      gap.sex = 'D';
      database.individuals.assign(static_cast<std::size_t>(individualCount_), gap);
      for (std::size_t i = 0; i < people_.size(); ++i) {
        database.individuals[static_cast<std::size_t>(rins_[i] - 1)] = individuals_[i];
      }
    }
    database.marriages.assign(static_cast<std::size_t>(marriageCount_), paf::InternedMarriage{});
    auto rinOf = [&](std::int32_t person) {
      return person == kNone ? 0 : rins_[static_cast<std::size_t>(person)];
    };
    for (std::size_t f = 0; f < families_.size(); ++f) {
      const Family& family = families_[f];
      if (marriageNumbers_[f] == kNone) continue;
      paf::InternedMarriage& marriage =
          database.marriages[static_cast<std::size_t>(marriageNumbers_[f] - 1)];
      marriage.husband = rinOf(family.husband);
      marriage.wife = rinOf(family.wife);
      marriage.childrenBegin = static_cast<std::uint32_t>(database.children.size());
      for (std::int32_t child : family.children) database.children.push_back(rinOf(child));
      marriage.childrenEnd = static_cast<std::uint32_t>(database.children.size());
    }
  }

  ImportResult& result_;
  ReadAhead ahead_;
  ImportCounts& counts_;
  long mostRecords_;        // individuals, and families, the reading may hold
  std::size_t familyRoom_;  // families read: one more, so that a file with too many is found
  IdTable<RecordId> ids_;   // every level-0 id
  text::TextChunks kept_;   // the ids of the records read
  std::vector<Person> people_;
  std::vector<paf::InternedIndividual> individuals_;  // by the index of people_
  std::vector<Family> families_;
  // The RINs and marriage numbers by the index of people_ and families_: the
  // RIN tags' numbers (0 for none) until numberAll.
  std::vector<std::int32_t> rins_;
  std::vector<std::int32_t> marriageNumbers_;
  std::vector<Pointer> pointers_;
  std::string pointerValues_;  // the values of pointers not yet followed
  bool gedcom7_ = false;       // the header names GEDCOM 7
  std::array<std::size_t, kTagCount> pointersTagged_{};
  long personCount_ = 0;
  // The FAM records naming no member, in file order; and the families with
  // a member (or a memberless one named) that found no room.
  std::vector<MemberlessFamily> memberless_;
  std::size_t familiesWithoutRoom_ = 0;
  bool familiesNamedLate_ = false;  // a memberless family took its room after others
  // The links followed, each person's or family's share a range.
  std::vector<Link> spouseFamilies_;
  std::vector<ParentLink> parentFamilies_;
  std::vector<Link> listedChildren_;
  std::vector<std::int32_t> spouseIn_;
  std::vector<Link> listedAsChild_;
  std::vector<text::TextNumber> textNumbers_;  // the database's numbers of a draft's texts
  std::vector<text::TextNumber> batchTexts_;   // of the batch's texts, 0 before the first use
  // Scratch lists reused for each person.
  std::vector<std::int32_t> chain_;
  std::vector<Link> candidates_;
  std::int32_t individualCount_ = 0;
  std::int32_t marriageCount_ = 0;
};

}  // namespace

ImportResult importGedcom(std::string_view fileBytes, RecordLimit limit) {
  return importGedcom(openBytes(fileBytes), limit);
}

ImportResult importGedcom(const FileLines::Opener& open, RecordLimit limit) {
  // A file a database can hold is read as it comes: read in parts at once
  // it is no faster as a whole run, and takes more memory.
  return importGedcom(open, limit,
                      limit == RecordLimit::DatabaseFiles ? ReadAhead::asItComes() : ReadAhead{});
}

ImportResult importGedcom(const FileLines::Opener& open, RecordLimit limit,
                          const ReadAhead& ahead) {
  ImportResult result;
  Importer importer(result, limit, ahead);
  importer.run(open);
  return result;
}

}  // namespace gedcom
