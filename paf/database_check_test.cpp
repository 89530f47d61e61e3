/*
 * Checks checkDatabase by planting damage in a small sound family and comparing the report with
 * what was planted. A test copies the raw bytes of the family's files, overwrites a few of them,
 * decodes the result into a database and runs the check on it. Helpers find byte positions in the
 * records and turn a list of findings into a set of kinds or into text that can be searched. The
 * expected texts rest on the family's numbering, nine individuals and three marriages, so
 * renumbering that family means changing them as well.
 */
#include "paf/database_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "paf/name_table.h"
#include "testing/damaged_database.h"

namespace paf {
namespace {

using testing_support::putIndividualWord;
using testing_support::putMarriageWord;
using testing_support::putWord;
using testing_support::SoundFamily;

// A set drops repeats, so a comparison with it tells which kinds were found but not how often;
// tests that care about numbers count the list itself.
std::set<DamageKind> kindsOf(const std::vector<Damage>& found) {
  std::set<DamageKind> kinds;
  for (const Damage& d : found) kinds.insert(d.kind);
  return kinds;
}

// One line per finding: script key, record, detail. It is the failure message of the tests and
// also the text the privacy test searches, so its wording matters there.
std::string listing(const std::vector<Damage>& found) {
  std::string out;
  for (const Damage& d : found) {
    out += std::string(damageKey(d.kind)) + " " + damagedRecordName(d) + ": " + d.detail + "\n";
  }
  return out;
}

// Overwrites one byte and leaves the links of the record and those leading to it as they were. A
// case that wants a single kind of damage has to clear the other links itself. The header fills
// slot 0, so record `rin` starts at `rin` times the record size.
void markDeleted(DatabaseFiles& files, int rin) {
  files.individuals.at(static_cast<std::size_t>(rin * kIndividualRecordSize + 10)) = 'D';
}

// Byte offset of the text area of name record `number`.
std::size_t nameTextAt(int number) {
  // The left link takes the first two bytes of a name record, so the text starts at 2.
  return static_cast<std::size_t>(number * kNameRecordSize + 2);
}

// Offset 0 reads the left link and offset 19 the right one. The pointer is formed straight from
// `number`, so it must name a record within the file.
std::int16_t nameLink(const DatabaseFiles& files, int number, int offset) {
  return decodeWord(reinterpret_cast<const unsigned char*>(files.names.data() +
                                                           number * kNameRecordSize + offset));
}

// A name record that is the left child of another and has no children.
int leftLeafOf(const DatabaseFiles& files) {
  // The header fills one record slot, hence the minus one; a file of 11 slots holds names 1 to 10.
  int records = static_cast<int>(files.names.size()) / kNameRecordSize - 1;
  for (int n = 1; n <= records; ++n) {
    int left = nameLink(files, n, 0);
    // Both links of the child must be 0. Overwriting a link of such a leaf cuts no other names off
    // the tree, and changing its text can upset only its own place.
    if (left > 0 && nameLink(files, left, 0) == 0 && nameLink(files, left, 19) == 0) return left;
  }
  return 0;
}

// The same for damaging: fails the test when the tree has none.
int leftLeaf(const DatabaseFiles& files) {
  int leaf = leftLeafOf(files);
  EXPECT_GT(leaf, 0);
  // EXPECT_GT lets the test run on, so a missing leaf becomes record 1 and the write that follows
  // does not land in the header.
  return std::max(leaf, 1);
}

TEST(CheckDatabase, SoundFamilyHasNothingWrong) {
  SoundFamily family;
  std::vector<Damage> found = checkDatabase(testing_support::databaseOf(family.files()));
  EXPECT_TRUE(found.empty()) << listing(found);
}

// Table of single damages. The kinds must match exactly, so a damage that sets off a second kind
// has to list it, and several cases make an extra change to keep that from happening.
TEST(CheckDatabase, EachKindOfDamageIsNamedAtItsRecord) {
  SoundFamily fam;
  struct Case {
    const char* name;
    std::function<void(DatabaseFiles&)> damage;
    std::set<DamageKind> kinds;  // every kind the check must report, and no other
    std::string record;          // the record of the first damage of the first kind
    std::string detail;          // part of its detail
  };
  const int m3 = fam.secondMarriage;
  const std::vector<Case> cases = {
      {"husband beyond the individuals",
       [&](DatabaseFiles& f) {
         // The individuals are numbered 1 to 9, so 500 points past the last one.
         putMarriageWord(f, fam.grandparents, &MarriageRecord::husband, 500);
       },
       {DamageKind::LinkOutOfRange},
       "marriage 1",
       "husband 500 (individuals are 1 to 9)"},
      {"negative own marriage",
       [&](DatabaseFiles& f) {
         putIndividualWord(f, fam.aunt, &IndividualRecord::ownMarriage, -1);
       },
       {DamageKind::LinkOutOfRange},
       "individual 4",
       "own marriage -1"},
      {"first child deleted",
       [&](DatabaseFiles& f) {
         markDeleted(f, fam.halfChild);
         // Without its link to the parents' marriage the deleted child no longer names a family;
         // otherwise DeletedStillLinked would be reported too.
         putIndividualWord(f, fam.halfChild, &IndividualRecord::parentsMarriage, 0);
       },
       {DamageKind::LinkToDeleted},
       "marriage 3",
       "first child 9 is a deleted record"},
      {"deleted child still naming its parents",
       [&](DatabaseFiles& f) {
         markDeleted(f, fam.halfChild);
         // The mirror of the case before: the marriage stops listing the child, so the deleted
         // record's own link is what is left to find.
         putMarriageWord(f, m3, &MarriageRecord::firstChild, 0);
       },
       {DamageKind::DeletedStillLinked},
       "individual 9",
       "parents' marriage 3"},
      {"husband's marriages loop",
       [&](DatabaseFiles& f) {
         // Marriage 2 already leads to 3 for the husband, and now 3 leads back to 2. The loop is
         // told at its smallest record, hence marriage 2 and the chain 2, 3, 2.
         putMarriageWord(f, m3, &MarriageRecord::husbandNextMarriage, fam.parents);
       },
       {DamageKind::MarriageChainLoop},
       "marriage 2",
       "2, 3, 2"},
      {"wife's marriage is its own next",
       [&](DatabaseFiles& f) { putMarriageWord(f, m3, &MarriageRecord::wifeNextMarriage, m3); },
       {DamageKind::MarriageChainLoop},
       "marriage 3",
       "wife's next marriages come back: 3, 3"},
      {"child is its own next sibling",
       [&](DatabaseFiles& f) {
         putIndividualWord(f, fam.halfChild, &IndividualRecord::nextSibling, fam.halfChild);
       },
       {DamageKind::ChildrenChainLoop},
       "individual 9",
       "9, 9"},
      {"family lists no children",
       [&](DatabaseFiles& f) { putMarriageWord(f, m3, &MarriageRecord::firstChild, 0); },
       {DamageKind::ChildNotListed},
       "individual 9",
       "parents' marriage 3 does not list"},
      {"child names other parents",
       [&](DatabaseFiles& f) {
         // One change, two kinds: marriage 1 does not list child 9, and marriage 3 still does
         // although he names other parents. ChildNotListed comes earlier in DamageKind, so the
         // individual is the first record told.
         putIndividualWord(f, fam.halfChild, &IndividualRecord::parentsMarriage, fam.grandparents);
       },
       {DamageKind::ChildNotListed, DamageKind::ChildListedByOther},
       "individual 9",
       "parents' marriage 1"},
      {"child names no parents",
       [&](DatabaseFiles& f) {
         // Zero means no parents, so there is no marriage that fails to list the child. The fault
         // is told at marriage 3, which still lists him.
         putIndividualWord(f, fam.halfChild, &IndividualRecord::parentsMarriage, 0);
       },
       {DamageKind::ChildListedByOther},
       "marriage 3",
       "lists child 9, who names no parents"},
      {"grandfather a child of his son",
       [&](DatabaseFiles& f) {
         // Individual 1 becomes a child of marriage 3, whose husband is his son 3, giving the
         // cycle 1, 3, 1. He is also put at the head of that marriage's children with 9 as his
         // next sibling, so the list runs 1, 9 and stays consistent; the cycle is then the one
         // thing wrong.
         putIndividualWord(f, fam.grandpa, &IndividualRecord::parentsMarriage, m3);
         putIndividualWord(f, fam.grandpa, &IndividualRecord::nextSibling, fam.halfChild);
         putMarriageWord(f, m3, &MarriageRecord::firstChild, fam.grandpa);
       },
       {DamageKind::AncestryCycle},
       "individual 1",
       "1, 3, 1"},
      {"individual header counts more than the file holds",
       [&](DatabaseFiles& f) { testing_support::putHeaderCount(f.individuals, 20); },
       {DamageKind::HeaderCount},
       "INDIV2.DAT",
       "counts 20 individuals, the file holds 9"},
      {"marriage file ends inside a record",
       [&](DatabaseFiles& f) { f.marriages += "abc"; },
       {DamageKind::HeaderCount},
       "MARR2.DAT",
       "ends 3 bytes into a record of 28"},
      {"name tree leads back",
       [&](DatabaseFiles& f) {
         // The leaf's right link was 0; pointing it at name 1 leads back to a name already in the
         // tree. The record is left blank in this case because the leaf's number depends on how
         // the tree was built.
         putWord(f.names, kNameRecordSize, leftLeaf(f), kNameRightLinkOffset, 1);
       },
       {DamageKind::NameTreeLoop},
       "",
       "right link 1 leads back"},
      {"name tree link beyond the file",
       [&](DatabaseFiles& f) {
         putWord(f.names, kNameRecordSize, leftLeaf(f), kNameLeftLinkOffset, 999);
       },
       {DamageKind::LinkOutOfRange},
       "",
       "left link 999"},
      {"name out of order",
       [&](DatabaseFiles& f) {
         // The high bytes make the text sort after its parent, though a left child must come
         // before it. The explicit length 3 keeps the zero byte, which a plain literal would lose.
         f.names.replace(nameTextAt(leftLeaf(f)), 3, std::string("\xFE\xFE\0", 3));
       },
       {DamageKind::NameTreeOrder},
       "",
       "but lies before it"},
      {"day 31 of February",
       [&](DatabaseFiles& f) {
         PackedDate d = packDate({31, 2, 1850, kPlainDate});
         // Four bytes replace four, so the records behind keep their places. For child 6 with
         // records of 92 bytes the birth date starts at 6 * 92 + 11 = 563.
         f.individuals.replace(static_cast<std::size_t>(fam.child * kIndividualRecordSize + 11), 4,
                               reinterpret_cast<const char*>(d.bytes.data()), 4);
       },
       {DamageKind::ImpossibleDate},
       "individual 6",
       "birth date: day 31 of February 1850"},
      {"no name",
       [&](DatabaseFiles& f) {
         putIndividualWord(f, fam.aunt, &IndividualRecord::surname, 0);
         putIndividualWord(f, fam.aunt, &IndividualRecord::given1, 0);
       },
       {DamageKind::NoName},
       "individual 4",
       "no surname and no given name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so damages do not add up.
    DatabaseFiles files = fam.files();
    c.damage(files);
    std::vector<Damage> found = checkDatabase(testing_support::databaseOf(files));
    EXPECT_EQ(kindsOf(found), c.kinds) << listing(found);
    // Stops this test before front() is called on an empty list.
    ASSERT_FALSE(found.empty());
    // The list is ordered by kind, so the first entry belongs to the earliest of the expected
    // kinds.
    const Damage& first = found.front();
    if (!c.record.empty()) {
      EXPECT_EQ(damagedRecordName(first), c.record);
    }
    EXPECT_NE(first.detail.find(c.detail), std::string::npos) << listing(found);
  }
}

TEST(CheckDatabase, DatesAtTheEndsOfTheirMonths) {
  struct Case {
    int day, month, year;
    bool impossible;
  };
  // 1851 has no 29 February and 1852 does; with year 0 the 29th is let pass, as no year rules it
  // out. Month 13 is accepted and 14 is not, and day 31 with month 0 is accepted because no month
  // limits it.
  const Case cases[] = {
      {28, 2, 1851, false}, {29, 2, 1851, true},  {29, 2, 1852, false}, {29, 2, 0, false},
      {30, 2, 1852, true},  {30, 4, 1850, false}, {31, 4, 1850, true},  {31, 12, 1850, false},
      {1, 13, 0, false},    {0, 14, 1850, true},  {31, 0, 1850, false},
  };
  SoundFamily fam;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.month) + "/" +
                 std::to_string(c.year));
    DatabaseFiles files = fam.files();
    PackedDate d = packDate({c.day, c.month, c.year, kPlainDate});
    // The death date, at offset 35.
    files.individuals.replace(static_cast<std::size_t>(fam.aunt * kIndividualRecordSize + 35), 4,
                              reinterpret_cast<const char*>(d.bytes.data()), 4);
    std::vector<Damage> found = checkDatabase(testing_support::databaseOf(files));
    // The family is otherwise sound, so a finding of any kind must come from the planted date.
    EXPECT_EQ(!found.empty(), c.impossible) << listing(found);
  }
}

TEST(CheckDatabase, EveryPlantedLinkOutOfRangeIsFound) {
  // Random out-of-range words over the link fields, as damaged media leave
  // them: the check ends, and names every one of them.
  SoundFamily fam;
  // The fixed seed makes a failing round come back the same on the next run.
  std::mt19937 random(4321);
  // These counts must match the family: they bound the records damaged below and decide which
  // values are out of range.
  const int people = 9;
  const int marriages = 3;
  std::int32_t IndividualRecord::*const individualFields[] = {&IndividualRecord::nextSibling,
                                                              &IndividualRecord::ownMarriage,
                                                              &IndividualRecord::parentsMarriage};
  std::int32_t MarriageRecord::*const marriageFields[] = {
      &MarriageRecord::husband, &MarriageRecord::wife, &MarriageRecord::firstChild,
      &MarriageRecord::husbandNextMarriage, &MarriageRecord::wifeNextMarriage};
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    DatabaseFiles files = fam.files();
    // Keyed by record and field offset, because a later draw may hit the same field again. The
    // second value replaces the first, and the check can then report that field just once.
    std::set<std::pair<std::string, int>> planted;
    for (int k = 0; k < 6; ++k) {
      // Gives -100 to -1 or 40 to 139, all outside both 1 to 9 and 1 to 3. Zero is never drawn,
      // since it means no link.
      int value = random() % 2 ? -1 - static_cast<int>(random() % 100)
                               : 40 + static_cast<int>(random() % 100);
      if (random() % 2) {
        int rin = 1 + static_cast<int>(random() % people);
        auto field = individualFields[random() % 3];
        putIndividualWord(files, rin, field, value);
        planted.insert({"individual " + std::to_string(rin), fieldOffset(field)});
      } else {
        int m = 1 + static_cast<int>(random() % marriages);
        auto field = marriageFields[random() % 5];
        putMarriageWord(files, m, field, value);
        planted.insert({"marriage " + std::to_string(m), fieldOffset(field)});
      }
    }
    std::vector<Damage> found = checkDatabase(testing_support::databaseOf(files));
    std::map<std::string, int> outOfRange;
    for (const Damage& d : found) {
      // Other kinds are passed over: a ruined link may also break a list of children or marriages,
      // and how often that happens depends on the draw.
      if (d.kind == DamageKind::LinkOutOfRange) ++outOfRange[damagedRecordName(d)];
    }
    std::map<std::string, int> expected;
    // Counts distinct damaged fields per record, so bad nextSibling and ownMarriage words in
    // individual 5 make 2. Comparing whole maps also fails on a record that was never damaged.
    for (const auto& [record, field] : planted) ++expected[record];
    EXPECT_EQ(outOfRange, expected) << listing(found);
  }
}

// With the living kept private the same problems are found, but a living
// person's impossible date is not told and a name only the living have is
// named by its number alone. Child (born 1855 in the family) is made living
// by a birth date of 31 February 2000; his given name "Child" is his alone.
TEST(CheckDatabase, TheLivingKeptPrivate) {
  SoundFamily fam;
  DatabaseFiles files = fam.files();
  PackedDate birth = packDate({31, 2, 2000, kPlainDate});
  files.individuals.replace(static_cast<std::size_t>(fam.child * kIndividualRecordSize +
                                                     fieldOffset(&IndividualRecord::birthDate)),
                            4, reinterpret_cast<const char*>(birth.bytes.data()), 4);
  IndividualRecord child;
  ASSERT_TRUE(readIndividual(testing_support::databaseOf(files), fam.child, child));
  // The number is read from the record because it depends on how the name table was built.
  const int given = child.given1;
  const std::string quoted = "(name " + std::to_string(given) + ")";
  // His name put out of order: first as the lowest text, and when that is
  // where it belongs (the leftmost name), as the highest.
  std::vector<Damage> shown;
  for (const char* text : {"\x01\x01", "\xFE\xFE"}) {
    DatabaseFiles damaged = files;
    // Two bytes replace the "Ch" of "Child" and leave "ild", the remnant searched for below to see
    // whether the name's text is told.
    damaged.names.replace(nameTextAt(given), 2, text);
    shown = checkDatabase(testing_support::databaseOf(damaged));
    // Keeps the first text that really breaks the order. If neither did, the comparison after the
    // loop would fail.
    if (kindsOf(shown).count(DamageKind::NameTreeOrder) != 0) {
      files = damaged;
      break;
    }
  }
  ASSERT_EQ(kindsOf(shown),
            (std::set<DamageKind>{DamageKind::NameTreeOrder, DamageKind::ImpossibleDate}))
      << listing(shown);
  EXPECT_NE(listing(shown).find("ild' " + quoted), std::string::npos) << listing(shown);
  EXPECT_NE(listing(shown).find("birth date: day 31 of February 2000"), std::string::npos);

  for (LivingMode mode : {LivingMode::Hide, LivingMode::Initials}) {
    std::vector<Damage> kept =
        checkDatabase(testing_support::databaseOf(files), Privacy{mode, 2026, kLivingYears});
    std::string told = listing(kept);
    // Privacy may change the wording of a finding but not whether it is there.
    EXPECT_EQ(kindsOf(kept), kindsOf(shown)) << told;
    EXPECT_EQ(told.find("2000"), std::string::npos) << told;
    EXPECT_EQ(told.find("ild'"), std::string::npos) << told;
    EXPECT_NE(told.find("name " + std::to_string(given) + " (a name of the living)"),
              std::string::npos)
        << told;
    // The finding keeps its line, key and record number; just the date in the detail gives way to
    // a general phrase.
    EXPECT_NE(told.find("impossible-date individual " + std::to_string(fam.child) +
                        ": birth date: not a date"),
              std::string::npos)
        << told;
    EXPECT_EQ(kept.size(), shown.size()) << "every problem is still there";
  }
}

}  // namespace
}  // namespace paf
