#include "paf/plausibility.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "paf/family_links.h"
#include "paf/name_table.h"

namespace paf {
namespace {

// A date whose place in time is known well enough to compare: a year, and
// a month and day when given.
struct Moment {
  int year = 0;
  int month = 0;  // 0: not known
  int day = 0;    // 0: not known
};

std::optional<Moment> momentOf(const PackedDate& date) {
  DateParts parts = decodeDate(date);
  if (parts.year == 0 || parts.modifier == kBeforeDate || parts.modifier == kAfterDate) {
    return std::nullopt;
  }
  Moment moment{parts.year, parts.month >= 1 && parts.month <= 12 ? parts.month : 0, 0};
  if (moment.month != 0) moment.day = parts.day;
  return moment;
}

// The first moment known of two (birth, else christening; death, else burial).
std::optional<Moment> firstKnown(const PackedDate& date, const PackedDate& standIn) {
  std::optional<Moment> moment = momentOf(date);
  return moment ? moment : momentOf(standIn);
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
      (to.month < from.month || (to.month == from.month && to.day != 0 && from.day != 0 &&
                                 to.day < from.day))) {
    --years;
  }
  return years;
}

// Whole months from `from` to `to`, when both months are known.
std::optional<int> monthsBetween(const Moment& from, const Moment& to) {
  if (from.month == 0 || to.month == 0) return std::nullopt;
  return (to.year - from.year) * 12 + to.month - from.month;
}

std::string yearsText(int years) { return std::to_string(years) + (years == 1 ? " year" : " years"); }

class Checker {
 public:
  Checker(const Database& db, const PlausibilityLimits& limits)
      : db_(db), limits_(limits), people_(usableIndividualCount(db)) {}

  std::vector<Doubt> run() {
    for (std::int32_t rin = 1; rin <= people_; ++rin) {
      if (live(rin)) checkPerson(rin);
    }
    const std::int32_t marriages = usableMarriageCount(db_);
    for (std::int32_t number = 1; number <= marriages; ++number) checkMarriage(number);
    checkEnteredTwice();
    std::stable_sort(found_.begin(), found_.end(), [](const Doubt& a, const Doubt& b) {
      if (a.kind != b.kind) return a.kind < b.kind;
      return a.number < b.number;
    });
    return std::move(found_);
  }

 private:
  // Records are read as they are needed: decoding one costs less than
  // keeping every one decoded for a large database.
  IndividualRecord record(std::int32_t rin) const {
    IndividualRecord person;
    readIndividual(db_, rin, person);
    return person;
  }
  bool live(std::int32_t rin) const {
    return rin >= 1 && rin <= people_ && record(rin).sex != 'D';
  }
  std::optional<Moment> birth(std::int32_t rin) const {
    return firstKnown(record(rin).birthDate, record(rin).christeningDate);
  }
  std::optional<Moment> death(std::int32_t rin) const {
    return firstKnown(record(rin).deathDate, record(rin).burialDate);
  }
  // "Mary SMITH (1850-1900)", as the report names a person, with the RIN.
  std::string who(std::int32_t rin) const {
    return std::to_string(rin) + " " + displayName(db_, record(rin));
  }

  // An individual's doubt names the person first: "Mary SMITH: dies at 96".
  void add(DoubtKind kind, bool marriage, std::int32_t number, std::string detail) {
    if (!marriage) detail = displayName(db_, record(number)) + ": " + detail;
    found_.push_back({kind, marriage, number, std::move(detail)});
  }

  void checkPerson(std::int32_t rin) {
    const IndividualRecord person = record(rin);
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
    if (early) {
      add(DoubtKind::DeathBeforeBirth, false, rin, "dies or is buried before being born or christened");
    }
    if (born && christened && yearsBetween(*born, *christened) > limits_.maxChristeningDelay) {
      add(DoubtKind::LateChristening, false, rin,
          "christened " + yearsText(yearsBetween(*born, *christened)) + " after birth");
    }
    std::optional<Moment> start = birth(rin);
    std::optional<Moment> end = death(rin);
    if (start && end && !early && yearsBetween(*start, *end) > limits_.maxAge) {
      add(DoubtKind::OldAge, false, rin, "dies at " + std::to_string(yearsBetween(*start, *end)));
    }
    bool anyEnd = decodeDate(person.deathDate).year != 0 || decodeDate(person.burialDate).year != 0;
    if (start && !anyEnd && limits_.thisYear != 0 && limits_.thisYear - start->year > limits_.maxAge) {
      add(DoubtKind::OldWithoutDeath, false, rin,
          "born " + std::to_string(start->year) + ", no death or burial recorded");
    }
    checkConnected(rin);
  }

  void checkConnected(std::int32_t rin) {
    Parents parents = parentsOf(db_, record(rin));
    if (parents.father != 0 || parents.mother != 0) return;
    MarriageRecord family;
    for (std::int32_t number : marriagesOf(db_, rin)) {
      readMarriage(db_, number, family);
      std::int32_t spouse = family.husband == rin ? family.wife : family.husband;
      if ((spouse != rin && live(spouse)) || !childrenOf(db_, number).empty()) return;
    }
    add(DoubtKind::NotConnected, false, rin, "no parent, spouse or child recorded");
  }

  void checkMarriage(std::int32_t number) {
    MarriageRecord family;
    readMarriage(db_, number, family);
    const std::int32_t husband = live(family.husband) ? family.husband : 0;
    const std::int32_t wife = live(family.wife) ? family.wife : 0;
    if (husband != 0 && record(husband).sex == 'F') {
      add(DoubtKind::FemaleHusband, true, number, "husband " + who(husband) + " is recorded as female");
    }
    if (wife != 0 && record(wife).sex == 'M') {
      add(DoubtKind::MaleWife, true, number, "wife " + who(wife) + " is recorded as male");
    }
    if (husband != 0 && wife != 0) {
      std::optional<Moment> his = birth(husband);
      std::optional<Moment> hers = birth(wife);
      if (his && hers) {
        int apart = std::abs(yearsBetween(*his, *hers));
        if (apart > limits_.maxSpouseAgeDifference) {
          add(DoubtKind::SpouseAgeDifference, true, number,
              who(husband) + " and " + who(wife) + " are born " + yearsText(apart) + " apart");
        }
      }
    }
    std::vector<std::int32_t> children = childrenOf(db_, number);
    if (static_cast<int>(children.size()) > limits_.maxChildren) {
      add(DoubtKind::ManyChildren, true, number, std::to_string(children.size()) + " children");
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
      add(DoubtKind::ChildrenSpan, true, number,
          "children born from " + std::to_string(eldest->year) + " to " +
              std::to_string(youngest->year));
    }
  }

  // The parent's age at the child's birth, and a birth after the parent's death.
  void checkParent(std::int32_t child, const Moment& born, std::int32_t parent, bool father) {
    if (parent == 0) return;
    std::optional<Moment> parentBorn = birth(parent);
    if (parentBorn) {
      int age = yearsBetween(*parentBorn, born);
      std::string atBirth = " at the birth of " + who(child);
      if (before(born, *parentBorn)) {
        add(DoubtKind::ParentYoungerThanChild, false, parent, "born after the child " + who(child));
      } else if (age < (father ? limits_.minFatherAge : limits_.minMotherAge)) {
        add(father ? DoubtKind::YoungFather : DoubtKind::YoungMother, false, parent,
            std::to_string(age) + atBirth);
      } else if (age > (father ? limits_.maxFatherAge : limits_.maxMotherAge)) {
        add(father ? DoubtKind::OldFather : DoubtKind::OldMother, false, parent,
            std::to_string(age) + atBirth);
      }
    }
    std::optional<Moment> parentDied = momentOf(record(parent).deathDate);
    if (!parentDied) return;
    if (!father && before(*parentDied, born)) {
      add(DoubtKind::BornAfterMotherDied, false, child,
          "born after the death of the mother " + who(parent));
    }
    std::optional<int> months = monthsBetween(*parentDied, born);
    if (father && (months ? *months > 12 : born.year - parentDied->year > 1)) {
      add(DoubtKind::BornAfterFatherDied, false, child,
          "born more than a year after the death of the father " + who(parent));
    }
  }

  // Records alike in name, sex and the whole birth date: each group told
  // once, at its first RIN.
  void checkEnteredTwice() {
    std::unordered_map<std::string, std::vector<std::int32_t>> alike;
    for (std::int32_t rin = 1; rin <= people_; ++rin) {
      const IndividualRecord person = record(rin);
      if (person.sex == 'D' || decodeDate(person.birthDate).year == 0) continue;
      std::string key = indexName(db_, person);
      if (key.empty()) continue;
      key += '\0';
      key += person.sex;
      key.append(reinterpret_cast<const char*>(person.birthDate.bytes.data()), 4);
      alike[key].push_back(rin);
    }
    for (const auto& [key, rins] : alike) {
      if (rins.size() < 2) continue;
      std::string others;
      for (std::size_t i = 1; i < rins.size(); ++i) {
        others += (i == 1 ? "" : ", ") + std::to_string(rins[i]);
      }
      add(DoubtKind::EnteredTwice, false, rins.front(), "entered again as " + others);
    }
  }

  const Database& db_;
  const PlausibilityLimits& limits_;
  const std::int32_t people_;
  std::vector<Doubt> found_;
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

}  // namespace paf
