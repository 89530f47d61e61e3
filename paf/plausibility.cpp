#include "paf/plausibility.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <optional>

#include "paf/family_links.h"
#include "paf/name_table.h"

namespace paf {
namespace {

// A date whose place in time is known well enough to compare: a year, and
// a month and day when given. Small, as one is kept for each event of
// everyone.
struct Moment {
  std::int16_t year = 0;
  std::int8_t month = 0;  // 0: not known
  std::int8_t day = 0;    // 0: not known
};

std::optional<Moment> momentOf(const PackedDate& date) {
  DateParts parts = decodeDate(date);
  if (parts.year == 0 || parts.modifier == kBeforeDate || parts.modifier == kAfterDate) {
    return std::nullopt;
  }
  Moment moment{static_cast<std::int16_t>(parts.year),
                static_cast<std::int8_t>(parts.month >= 1 && parts.month <= 12 ? parts.month : 0),
                0};
  if (moment.month != 0) moment.day = static_cast<std::int8_t>(parts.day);
  return moment;
}

// Whether `a` lies before `b` for certain.
bool before(const Moment& a, const Moment& b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month == 0 || b.month == 0 || a.month != b.month) {
    return a.month != 0 && b.month != 0 && a.month < b.month;
  }
  return a.day != 0 && b.day != 0 && a.day < b.day;
}

// Whole years from `from` to `to`: the difference of the years, one less
// when the day of the year of `to` comes before that of `from` for certain.
int yearsBetween(const Moment& from, const Moment& to) {
  int years = to.year - from.year;
  if (from.month != 0 && to.month != 0 &&
      (to.month < from.month ||
       (to.month == from.month && to.day != 0 && from.day != 0 && to.day < from.day))) {
    --years;
  }
  return years;
}

// Whole months from `from` to `to`, when both months are known.
std::optional<int> monthsBetween(const Moment& from, const Moment& to) {
  if (from.month == 0 || to.month == 0) return std::nullopt;
  return (to.year - from.year) * 12 + to.month - from.month;
}

// What the family checks compare of each person, decoded once.
struct LifeFacts {
  char sex = 0;
  std::int32_t nextSibling = 0;  // the chain of a marriage's children
  std::optional<Moment> birth;  // birth, else christening
  std::optional<Moment> death;  // death, else burial
  std::optional<Moment> died;   // death alone
};

// Appends a number's digits.
void appendNumber(std::int64_t n, std::string& out) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

void appendYears(int years, std::string& out) {
  appendNumber(years, out);
  out += years == 1 ? " year" : " years";
}

// "40 John SMITH": the RIN and the name as the report shows it.
void appendWho(const Database& db, std::int32_t rin, std::string& out) {
  appendNumber(rin, out);
  out += ' ';
  appendDisplayName(db, personNames(db, rin), out);
}

class Checker {
 public:
  Checker(const Database& db, const PlausibilityLimits& limits)
      : db_(db),
        limits_(limits),
        people_(usableIndividualCount(db)),
        marriages_(usableMarriageCount(db)),
        facts_(static_cast<std::size_t>(people_) + 1),
        walkedIn_(facts_.size(), 0) {
    // A key for nearly everyone: room for all at once, never regrown.
    alike_.reserve(static_cast<std::size_t>(people_));
  }

  std::vector<Doubt> run() {
    // One pass over the individuals decodes each once: its own checks, and
    // what the marriages' checks will compare.
    // Who is deleted, and the chains of children, are known of everyone
    // first, so that a person's links to others are followed without
    // reading their records.
    for (std::int32_t rin = 1; rin <= people_; ++rin) {
      LifeFacts& facts = facts_[static_cast<std::size_t>(rin)];
      facts.sex = readSex(db_, rin);
      facts.nextSibling = readNextSibling(db_, rin);
    }
    IndividualRecord person;
    for (std::int32_t rin = 1; rin <= people_; ++rin) {
      readIndividual(db_, rin, person);
      facts_[static_cast<std::size_t>(rin)].sex = person.sex;
      if (person.sex == 'D') continue;
      checkPerson(rin, person);
      keepKey(rin, person);
    }
    for (std::int32_t number = 1; number <= marriages_; ++number) checkMarriage(number);
    checkEnteredTwice();
    // Each kind in record order: most kinds are found in that order already.
    std::vector<Doubt> all;
    std::size_t total = 0;
    for (const std::deque<Doubt>& kind : found_) total += kind.size();
    all.reserve(total);
    for (std::deque<Doubt>& kind : found_) {
      auto byNumber = [](const Doubt& a, const Doubt& b) { return a.number < b.number; };
      if (!std::is_sorted(kind.begin(), kind.end(), byNumber)) {
        std::stable_sort(kind.begin(), kind.end(), byNumber);
      }
      all.insert(all.end(), std::make_move_iterator(kind.begin()),
                 std::make_move_iterator(kind.end()));
      std::deque<Doubt>().swap(kind);  // each kind's memory goes as it is taken
    }
    return all;
  }

 private:
  const LifeFacts& facts(std::int32_t rin) const { return facts_[static_cast<std::size_t>(rin)]; }
  bool live(std::int32_t rin) const { return rin >= 1 && rin <= people_ && facts(rin).sex != 'D'; }
  const std::optional<Moment>& birth(std::int32_t rin) const { return facts(rin).birth; }
  const std::optional<Moment>& death(std::int32_t rin) const { return facts(rin).death; }
  void add(DoubtKind kind, bool marriage, std::int32_t number, std::int32_t other = 0,
           int value = 0, std::int32_t second = 0, int secondValue = 0) {
    found_[static_cast<std::size_t>(kind)].push_back(
        {kind, marriage, number, other, second, value, secondValue, {}});
  }

  void checkPerson(std::int32_t rin, const IndividualRecord& person) {
    std::optional<Moment> born = momentOf(person.birthDate);
    std::optional<Moment> christened = momentOf(person.christeningDate);
    std::optional<Moment> died = momentOf(person.deathDate);
    std::optional<Moment> buried = momentOf(person.burialDate);
    bool early = false;
    for (const std::optional<Moment>& end : {died, buried}) {
      for (const std::optional<Moment>& start : {born, christened}) {
        if (end && start && before(*end, *start)) early = true;
      }
    }
    if (early) add(DoubtKind::DeathBeforeBirth, false, rin);
    if (born && christened && before(*christened, *born)) {
      add(DoubtKind::ChristeningBeforeBirth, false, rin);
    }
    if (died && buried && before(*buried, *died)) add(DoubtKind::BurialBeforeDeath, false, rin);
    if (born && christened && yearsBetween(*born, *christened) > limits_.maxChristeningDelay) {
      add(DoubtKind::LateChristening, false, rin, 0, yearsBetween(*born, *christened));
    }
    LifeFacts& facts = facts_[static_cast<std::size_t>(rin)];
    facts.birth = born ? born : christened;
    facts.death = died ? died : buried;
    facts.died = died;
    const std::optional<Moment>& start = facts.birth;
    const std::optional<Moment>& end = facts.death;
    if (start && end && !early && yearsBetween(*start, *end) > limits_.maxAge) {
      add(DoubtKind::OldAge, false, rin, 0, yearsBetween(*start, *end));
    }
    // A death or burial known by its place alone is recorded all the same.
    bool anyEnd = decodeDate(person.deathDate).year != 0 ||
                  decodeDate(person.burialDate).year != 0 || person.deathPlace[0] != 0 ||
                  person.burialPlace[0] != 0;
    if (start && !anyEnd && limits_.thisYear != 0 &&
        limits_.thisYear - start->year > limits_.maxAge) {
      add(DoubtKind::OldWithoutDeath, false, rin, 0, start->year);
    }
    checkConnected(rin, person);
  }

  void checkConnected(std::int32_t rin, const IndividualRecord& person) {
    MarriageRecord family;
    const std::int32_t parents = person.parentsMarriage;
    if (parents >= 1 && parents <= marriages_ && readMarriage(db_, parents, family) &&
        (live(family.husband) || live(family.wife))) {
      return;
    }
    for (std::int32_t number : marriagesOf(db_, rin)) {
      readMarriage(db_, number, family);
      std::int32_t spouse = family.husband == rin ? family.wife : family.husband;
      if (spouse != rin && live(spouse)) return;
      childrenOf(family, children_);
      if (!children_.empty()) return;
    }
    add(DoubtKind::NotConnected, false, rin);
  }

  void checkMarriage(std::int32_t number) {
    MarriageRecord family;
    readMarriage(db_, number, family);
    const std::int32_t husband = live(family.husband) ? family.husband : 0;
    const std::int32_t wife = live(family.wife) ? family.wife : 0;
    if (husband != 0 && facts(husband).sex == 'F') {
      add(DoubtKind::FemaleHusband, true, number, husband);
    }
    if (wife != 0 && facts(wife).sex == 'M') {
      add(DoubtKind::MaleWife, true, number, wife);
    }
    if (husband != 0 && wife != 0) {
      std::optional<Moment> his = birth(husband);
      std::optional<Moment> hers = birth(wife);
      if (his && hers) {
        int apart = std::abs(yearsBetween(*his, *hers));
        if (apart > limits_.maxSpouseAgeDifference) {
          add(DoubtKind::SpouseAgeDifference, true, number, husband, apart, wife);
        }
      }
    }
    std::vector<std::int32_t>& children = children_;
    childrenOf(family, children);
    if (static_cast<int>(children.size()) > limits_.maxChildren) {
      add(DoubtKind::ManyChildren, true, number, 0, static_cast<int>(children.size()));
    }
    std::optional<Moment> eldest;
    std::optional<Moment> youngest;
    for (std::int32_t child : children) {
      std::optional<Moment> born = birth(child);
      if (!born) continue;
      if (!eldest || born->year < eldest->year) eldest = born;
      if (!youngest || born->year > youngest->year) youngest = born;
      checkParent(child, *born, wife, false);
      checkParent(child, *born, husband, true);
    }
    if (eldest && youngest && youngest->year - eldest->year > limits_.maxChildrenSpan) {
      add(DoubtKind::ChildrenSpan, true, number, 0, eldest->year, 0, youngest->year);
    }
  }

  // The marriage's live children eldest first, as paf::childrenOf gives
  // them, from the chains kept: the chain runs youngest first and ends at a
  // link out of range or at a child met before in it.
  void childrenOf(const MarriageRecord& family, std::vector<std::int32_t>& children) {
    children.clear();
    const std::uint32_t walk = ++walks_;
    for (std::int32_t rin = family.firstChild; rin >= 1 && rin <= people_;
         rin = facts(rin).nextSibling) {
      std::uint32_t& seen = walkedIn_[static_cast<std::size_t>(rin)];
      if (seen == walk) break;
      seen = walk;
      if (facts(rin).sex != 'D') children.push_back(rin);
    }
    std::reverse(children.begin(), children.end());
  }

  // The parent's age at the child's birth, and a birth after the parent's death.
  void checkParent(std::int32_t child, const Moment& born, std::int32_t parent, bool father) {
    if (parent == 0) return;
    std::optional<Moment> parentBorn = birth(parent);
    if (parentBorn) {
      int age = yearsBetween(*parentBorn, born);
      if (before(born, *parentBorn)) {
        add(DoubtKind::ParentYoungerThanChild, false, parent, child);
      } else if (age < (father ? limits_.minFatherAge : limits_.minMotherAge)) {
        add(father ? DoubtKind::YoungFather : DoubtKind::YoungMother, false, parent, child, age);
      } else if (age > (father ? limits_.maxFatherAge : limits_.maxMotherAge)) {
        add(father ? DoubtKind::OldFather : DoubtKind::OldMother, false, parent, child, age);
      }
    }
    const std::optional<Moment>& parentDied = facts(parent).died;
    if (!parentDied) return;
    if (!father && before(*parentDied, born)) {
      add(DoubtKind::BornAfterMotherDied, false, child, parent);
    }
    std::optional<int> months = monthsBetween(*parentDied, born);
    if (father && (months ? *months > 12 : born.year - parentDied->year > 1)) {
      add(DoubtKind::BornAfterFatherDied, false, child, parent);
    }
  }

  // Records alike in name, sex and the whole birth date: each group told
  // once, at its first RIN. The names are compared by their name numbers,
  // each of which stands for one text; the keys were taken as the records
  // were read, in RIN order.
  void checkEnteredTwice() {
    // The records of each hash of the key chained in RIN order through a
    // table of twice their number, each slot the first record of a hash:
    // one pass, and the few records of one hash are compared by their
    // whole keys.
    constexpr std::uint32_t kNone = ~std::uint32_t{0};
    const std::size_t count = alike_.size();
    std::size_t slots = 2;
    while (slots < 2 * count) slots *= 2;
    std::vector<std::uint64_t> hashes(count);
    for (std::size_t i = 0; i < count; ++i) hashes[i] = alike_[i].hash();
    std::vector<std::uint32_t> heads(slots, kNone);
    std::vector<std::uint32_t> next(count, kNone);
    std::vector<std::uint32_t> last(count, kNone);  // of the chain a first record begins
    std::vector<std::uint8_t> shared(count, 0);     // a record whose hash another has
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t slot = static_cast<std::size_t>(hashes[i]) & (slots - 1);
      while (heads[slot] != kNone && hashes[heads[slot]] != hashes[i]) {
        slot = (slot + 1) & (slots - 1);
      }
      const auto index = static_cast<std::uint32_t>(i);
      const std::uint32_t head = heads[slot];
      if (head == kNone) {
        heads[slot] = index;
        last[index] = index;
      } else {
        next[last[head]] = index;
        last[head] = index;
        shared[head] = 1;
      }
    }
    std::vector<std::uint32_t> group;
    std::vector<std::uint8_t> told;
    for (std::size_t head = 0; head < count; ++head) {
      if (shared[head] == 0) continue;
      group.clear();
      for (std::uint32_t at = static_cast<std::uint32_t>(head); at != kNone; at = next[at]) {
        group.push_back(at);
      }
      told.assign(group.size(), 0);
      for (std::size_t a = 0; a < group.size(); ++a) {
        if (told[a] != 0) continue;
        const Keyed& first = alike_[group[a]];
        // Records whose deaths differ are two people who share a name and
        // a birth date, not one entered twice.
        std::vector<std::int32_t> same;
        for (std::size_t b = a + 1; b < group.size(); ++b) {
          const Keyed& other = alike_[group[b]];
          if (told[b] != 0 || !other.same(first)) continue;
          told[b] = 1;
          if (other.died == 0 || first.died == 0 || other.died == first.died) {
            same.push_back(other.rin);
          }
        }
        if (!same.empty()) {
          add(DoubtKind::EnteredTwice, false, first.rin);
          found_[static_cast<std::size_t>(DoubtKind::EnteredTwice)].back().alike = std::move(same);
        }
      }
    }
  }

  // What makes two records alike: the five name numbers (each in 32 bits,
  // as a family read from a GEDCOM file numbers them), the sex and the
  // birth date's bytes, packed.
  struct Keyed {
    std::array<std::uint64_t, 3> names;
    std::uint64_t rest;
    std::int32_t rin;
    std::uint32_t died;  // the death date's bytes, 0 for none
    bool same(const Keyed& other) const { return names == other.names && rest == other.rest; }
    std::uint64_t hash() const {
      std::uint64_t h = rest * 0x9E3779B97F4A7C15ull;
      for (std::uint64_t word : names) h = (h ^ word) * 0xC2B2AE3D27D4EB4Full;
      return h ^ (h >> 29);
    }
  };

  void keepKey(std::int32_t rin, const IndividualRecord& person) {
    if (person.sex == 'D' || decodeDate(person.birthDate).year == 0) return;
    PersonNames names = personNames(person);
    if (names.surname == 0 && names.given1 == 0 && names.given2 == 0 && names.given3 == 0) return;
    auto word = [](std::int32_t n) {
      return static_cast<std::uint64_t>(static_cast<std::uint32_t>(n));
    };
    std::uint64_t born = 0;
    for (std::uint8_t byte : person.birthDate.bytes) born = born << 8 | byte;
    std::uint64_t sex = static_cast<unsigned char>(person.sex);
    std::uint32_t died = 0;
    for (std::uint8_t byte : person.deathDate.bytes) died = died << 8 | byte;
    alike_.push_back({{word(names.surname) << 32 | word(names.given1),
                       word(names.given2) << 32 | word(names.given3), word(names.title) << 8 | sex},
                      born,
                      rin,
                      died});
  }

  const Database& db_;
  const PlausibilityLimits& limits_;
  const std::int32_t people_;
  const std::int32_t marriages_;
  std::vector<LifeFacts> facts_;                       // by RIN
  std::vector<Keyed> alike_;                           // of everyone with a name and a birth date
  std::vector<std::int32_t> children_;                 // of the marriage being checked
  std::vector<std::uint32_t> walkedIn_;                // by RIN: the last chain walk that met it
  std::uint32_t walks_ = 0;
  // By kind; in pieces, so that a long list grows without being copied
  // into ever larger blocks.
  std::array<std::deque<Doubt>, kDoubtKinds> found_;
};

struct KindText {
  std::string_view key;
  std::string_view before;  // the title before the limit
  int PlausibilityLimits::*limit;
  std::string_view after;  // and after it
};

// One row per kind, in the order of DoubtKind.
constexpr std::array<KindText, kDoubtKinds> kKinds = {{
    {"death-before-birth", "Death or burial before birth or christening", nullptr, ""},
    {"christening-before-birth", "Christening before birth", nullptr, ""},
    {"burial-before-death", "Burial before death", nullptr, ""},
    {"late-christening", "Christening more than ", &PlausibilityLimits::maxChristeningDelay,
     " years after birth"},
    {"old-age", "Age at death over ", &PlausibilityLimits::maxAge, ""},
    {"old-without-death", "No death recorded, born more than ", &PlausibilityLimits::maxAge,
     " years ago"},
    {"young-mother", "Mother under ", &PlausibilityLimits::minMotherAge, " at a child's birth"},
    {"old-mother", "Mother over ", &PlausibilityLimits::maxMotherAge, " at a child's birth"},
    {"young-father", "Father under ", &PlausibilityLimits::minFatherAge, " at a child's birth"},
    {"old-father", "Father over ", &PlausibilityLimits::maxFatherAge, " at a child's birth"},
    {"born-after-mother-died", "Born after the mother's death", nullptr, ""},
    {"born-after-father-died", "Born more than a year after the father's death", nullptr, ""},
    {"parent-younger-than-child", "Parent born after the child", nullptr, ""},
    {"spouse-age-difference", "Spouses born more than ",
     &PlausibilityLimits::maxSpouseAgeDifference, " years apart"},
    {"children-span", "Children's births spread over more than ",
     &PlausibilityLimits::maxChildrenSpan, " years"},
    {"many-children", "More than ", &PlausibilityLimits::maxChildren, " children in a marriage"},
    {"female-husband", "Husband recorded as female", nullptr, ""},
    {"male-wife", "Wife recorded as male", nullptr, ""},
    {"not-connected", "Not connected to anyone", nullptr, ""},
    {"entered-twice", "Entered twice (same name, sex and birth date)", nullptr, ""},
}};

}  // namespace

std::vector<Doubt> checkPlausibility(const Database& db, const PlausibilityLimits& limits) {
  return Checker(db, limits).run();
}

std::string doubtTitle(DoubtKind kind, const PlausibilityLimits& limits) {
  const KindText& text = kKinds[static_cast<std::size_t>(kind)];
  std::string title(text.before);
  if (text.limit != nullptr) title += std::to_string(limits.*text.limit);
  title += text.after;
  return title;
}

std::string_view doubtKey(DoubtKind kind) { return kKinds[static_cast<std::size_t>(kind)].key; }

void appendDoubtDetail(const Database& db, const Doubt& doubt, std::string& out) {
  if (!doubt.marriage) {
    appendDisplayName(db, personNames(db, doubt.number), out);
    out += ": ";
  }
  switch (doubt.kind) {
    case DoubtKind::DeathBeforeBirth:
      out += "dies or is buried before being born or christened";
      break;
    case DoubtKind::ChristeningBeforeBirth:
      out += "christened before being born";
      break;
    case DoubtKind::BurialBeforeDeath:
      out += "buried before dying";
      break;
    case DoubtKind::LateChristening:
      out += "christened ";
      appendYears(doubt.value, out);
      out += " after birth";
      break;
    case DoubtKind::OldAge:
      out += "dies at ";
      appendNumber(doubt.value, out);
      break;
    case DoubtKind::OldWithoutDeath:
      out += "born ";
      appendNumber(doubt.value, out);
      out += ", no death or burial recorded";
      break;
    case DoubtKind::YoungMother:
    case DoubtKind::OldMother:
    case DoubtKind::YoungFather:
    case DoubtKind::OldFather:
      appendNumber(doubt.value, out);
      out += " at the birth of ";
      appendWho(db, doubt.other, out);
      break;
    case DoubtKind::BornAfterMotherDied:
      out += "born after the death of the mother ";
      appendWho(db, doubt.other, out);
      break;
    case DoubtKind::BornAfterFatherDied:
      out += "born more than a year after the death of the father ";
      appendWho(db, doubt.other, out);
      break;
    case DoubtKind::ParentYoungerThanChild:
      out += "born after the child ";
      appendWho(db, doubt.other, out);
      break;
    case DoubtKind::SpouseAgeDifference:
      appendWho(db, doubt.other, out);
      out += " and ";
      appendWho(db, doubt.second, out);
      out += " are born ";
      appendYears(doubt.value, out);
      out += " apart";
      break;
    case DoubtKind::ChildrenSpan:
      out += "children born from ";
      appendNumber(doubt.value, out);
      out += " to ";
      appendNumber(doubt.secondValue, out);
      break;
    case DoubtKind::ManyChildren:
      appendNumber(doubt.value, out);
      out += " children";
      break;
    case DoubtKind::FemaleHusband:
      out += "husband ";
      appendWho(db, doubt.other, out);
      out += " is recorded as female";
      break;
    case DoubtKind::MaleWife:
      out += "wife ";
      appendWho(db, doubt.other, out);
      out += " is recorded as male";
      break;
    case DoubtKind::NotConnected:
      out += "no parent, spouse or child recorded";
      break;
    case DoubtKind::EnteredTwice:
      out += "entered again as ";
      for (std::size_t i = 0; i < doubt.alike.size(); ++i) {
        if (i > 0) out += ", ";
        appendNumber(doubt.alike[i], out);
      }
      break;
  }
}

}  // namespace paf
