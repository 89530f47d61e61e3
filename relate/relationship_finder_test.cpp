#include "relate/relationship_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "host/real_file_system.h"
#include "paf/name_table.h"
#include "report/report_line_writer.h"
#include "testing/family_builder.h"
#include "testing/remarried_families.h"
#include "testing/report_harness.h"
#include "testing/way_enumeration.h"

namespace relate {
namespace {

using testing_support::ByMarriageSection;
using testing_support::CollapsedFamily;
using testing_support::FamilyBuilder;
using testing_support::InLawFamily;
using testing_support::LoadSample;
using testing_support::ObservedPerson;
using testing_support::ParsedReport;
using testing_support::ParseTranscript;
using testing_support::PrintedPerson;
using testing_support::RecordingListener;
using testing_support::ReportHarness;
using testing_support::StepFamily;
using testing_support::Trimmed;
using testing_support::UsableRins;

// The (section, code) of each way by marriage that relate marks as the one
// the report of `first` lists `second` by.
std::vector<std::pair<std::string, std::string>> ReportedMarriageWays(const paf::Database& db,
                                                                      std::int32_t first,
                                                                      std::int32_t second) {
  std::vector<std::pair<std::string, std::string>> ways;
  std::optional<MarriageLink> link = FindMarriageLink(db, first, second);
  if (link && link->reported) ways.emplace_back(link->section, link->code);
  for (const InLawLink& inLaw : FindInLawLinks(db, first, second)) {
    if (inLaw.reported) ways.emplace_back(inLaw.section, inLaw.code);
  }
  return ways;
}

// The code relate gives a person the report printed, checked against the
// report: a blood relative's first relationship is the one the report
// printed (the same section); a half relative (with the half option) has a
// half relationship of its section; a person listed by marriage (with the
// options) is marked under that section for one way by marriage alone.
std::string RelateCode(const paf::Database& db, std::int32_t start, const PrintedPerson& person,
                       const std::string& pair) {
  std::string section = Trimmed(person.section);
  if (ByMarriageSection(section)) {
    std::vector<std::pair<std::string, std::string>> ways =
        ReportedMarriageWays(db, start, person.rin);
    EXPECT_EQ(ways.size(), 1u) << pair;
    EXPECT_TRUE(ways.empty() || ways.front().first == section) << pair;
    return ways.empty() ? "" : ways.front().second;
  }
  std::vector<Relationship> found = FindRelationships(db, start, person.rin);
  if (found.empty()) {
    ADD_FAILURE() << pair << " not related";
    return "";
  }
  if (person.text.find(report::kHalfMark) != std::string::npos) {
    auto half = std::find_if(found.begin(), found.end(), [&](const Relationship& r) {
      return r.half && Trimmed(r.section) == section;
    });
    if (half == found.end()) {
      ADD_FAILURE() << pair << " no half relationship of " << section;
      return "";
    }
    return half->code;
  }
  auto reported =
      std::find_if(found.begin(), found.end(), [](const Relationship& r) { return r.reported; });
  if (reported == found.end()) {
    ADD_FAILURE() << pair << " no way marked as the report's";
    return "";
  }
  EXPECT_EQ(Trimmed(reported->section), section) << pair;
  return reported->code;
}

// Runs the report of every usable RIN of the harness's database (with the
// harness's options) and checks that relate names each printed person as
// the report printed him or her (RelateCode), with the same code: the index
// holds the index name followed by the code, so the sorted entries must
// agree. Returns how many persons were compared.
int ExpectRelateAgreesWithReport(ReportHarness& h, const std::string& where) {
  int compared = 0;
  for (std::int32_t start : UsableRins(h.db)) {
    console::VirtualConsole screen;
    h.console = &screen;
    if (h.run(start).end != report::ReportEnd::Completed) {
      ADD_FAILURE() << where << ": report of " << start << " did not complete";
      continue;
    }
    ParsedReport report = ParseTranscript(screen.transcript());
    paf::IndividualRecord record;
    paf::readIndividual(h.db, start, record);
    std::vector<std::string> expectedIndex = {paf::indexName(h.db, record) + " - i"};
    for (const PrintedPerson& person : report.people) {
      ++compared;
      std::string pair = where + ": " + std::to_string(start) + " -> " + std::to_string(person.rin);
      std::string code = RelateCode(h.db, start, person, pair);
      paf::readIndividual(h.db, person.rin, record);
      expectedIndex.push_back(paf::indexName(h.db, record) + code);
    }
    std::vector<std::string> index = report.index;
    for (std::string& entry : index) entry = Trimmed(entry);
    std::sort(index.begin(), index.end());
    std::sort(expectedIndex.begin(), expectedIndex.end());
    EXPECT_EQ(index, expectedIndex) << where << ": codes in the report of " << start;
  }
  return compared;
}

// Half relatives, spouses, in-laws and step-relatives.
report::ReportOptions EveryListOption() {
  report::ReportOptions options;
  options.half = true;
  options.spouses = true;
  options.inLaws = true;
  options.steps = true;
  return options;
}

TEST(RelationshipFinder, AgreesWithEveryReportOfTheSample) {
  ReportHarness h(FamilyBuilder{});
  ASSERT_TRUE(LoadSample(h));
  EXPECT_GT(ExpectRelateAgreesWithReport(h, "sample"), 1000);
  h.options = EveryListOption();
  EXPECT_GT(ExpectRelateAgreesWithReport(h, "sample, every option"), 1000);
}

TEST(RelationshipFinder, AgreesWithEveryReportOfCollapsedFamilies) {
  int compared = 0;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    FamilyBuilder f = CollapsedFamily(seed);
    ReportHarness h(f);
    compared += ExpectRelateAgreesWithReport(h, "seed " + std::to_string(seed));
    if (seed > 3) continue;
    h.options = EveryListOption();
    compared += ExpectRelateAgreesWithReport(h, "seed " + std::to_string(seed) + ", every option");
  }
  EXPECT_GT(compared, 10000);
}

// Three generations with a second marriage, double first cousins, and a
// grandfather who is also a great-uncle.
struct Fixture {
  FamilyBuilder f{"Lane"};
  int grandpa = f.man("Grandpa");
  int grandma = f.woman("Grandma");
  int secondWife = f.woman("Second");
  int dad = f.man("Dad");
  int uncle = f.man("Uncle");
  int halfAunt = f.woman("Halfaunt");
  int otherGrandpa = f.man("Othergrandpa");
  int otherGrandma = f.woman("Othergrandma");
  int mum = f.woman("Mum");
  int aunt = f.woman("Aunt");
  int me = f.man("Me");
  int sister = f.woman("Sister");
  int doubleCousin = f.woman("Doublecousin");
  int halfCousin = f.man("Halfcousin");
  int halfCousinWife = f.woman("Halfcousinwife");
  int stranger = f.man("Stranger");
  Fixture() {
    f.marry(grandpa, grandma, {dad, uncle});
    f.marry(grandpa, secondWife, {halfAunt});
    f.marry(otherGrandpa, otherGrandma, {mum, aunt});
    f.marry(dad, mum, {sister, me});
    f.marry(uncle, aunt, {doubleCousin});
    f.marry(0, halfAunt, {halfCousin});
    f.marry(halfCousin, halfCousinWife, {});
  }
};

struct Expected {
  int Fixture::*second;
  const char* section;
  const char* code;
  bool reported;
};

TEST(RelationshipFinder, NamesEachRelationshipAsTheReportDoes) {
  Fixture x;
  paf::Database db = x.f.database("/db/");
  const Expected table[] = {
      {&Fixture::dad, "Parents", " - f", true},
      {&Fixture::mum, "Parents", " - m", true},
      {&Fixture::grandma, "GrandParents", " - gm", true},
      {&Fixture::sister, "Siblings", " - s", true},
      {&Fixture::uncle, " Aunts and Uncles", " - u", true},
      {&Fixture::doubleCousin, "First Cousins", " - 1c", true},
      // Through the grandfather's second marriage: named as half, not in the
      // report.
      {&Fixture::halfAunt, " Aunts and Uncles", " - ha", false},
      {&Fixture::halfCousin, "First Cousins", " - h1c", false},
  };
  for (const Expected& e : table) {
    std::vector<Relationship> found = FindRelationships(db, x.me, x.*e.second);
    ASSERT_FALSE(found.empty()) << e.code;
    EXPECT_EQ(found.front().section, e.section) << e.code;
    EXPECT_EQ(found.front().code, e.code);
    EXPECT_EQ(found.front().reported, e.reported) << e.code;
  }
  // Seen from the grandfather, the same people are descendants.
  std::vector<Relationship> down = FindRelationships(db, x.grandpa, x.me);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down.front().code, " - gc");
  EXPECT_EQ(down.front().downPath, (std::vector<std::int32_t>{x.dad, x.me}));
}

TEST(RelationshipFinder, DoubleCousinsHaveTwoRelationshipsWithTheirPaths) {
  Fixture x;
  paf::Database db = x.f.database("/db/");
  std::vector<Relationship> found = FindRelationships(db, x.me, x.doubleCousin);
  ASSERT_EQ(found.size(), 2u);
  // The father's side first, as the report walks it.
  EXPECT_EQ(found[0].ancestors, (std::vector<std::int32_t>{x.grandpa, x.grandma}));
  EXPECT_EQ(found[0].upPath, (std::vector<std::int32_t>{x.me, x.dad}));
  EXPECT_EQ(found[0].downPath, (std::vector<std::int32_t>{x.uncle, x.doubleCousin}));
  EXPECT_EQ(found[1].ancestors, (std::vector<std::int32_t>{x.otherGrandpa, x.otherGrandma}));
  EXPECT_EQ(found[1].upPath, (std::vector<std::int32_t>{x.me, x.mum}));
  EXPECT_EQ(found[1].downPath, (std::vector<std::int32_t>{x.aunt, x.doubleCousin}));
  for (const Relationship& r : found) EXPECT_EQ(r.code, " - 1c");
  EXPECT_FALSE(found[1].reported);

  // A half relationship has one common ancestor.
  std::vector<Relationship> half = FindRelationships(db, x.me, x.halfAunt);
  ASSERT_EQ(half.size(), 1u);
  EXPECT_TRUE(half[0].half);
  EXPECT_EQ(half[0].ancestors, std::vector<std::int32_t>{x.grandpa});
  EXPECT_EQ(half[0].marriage, 0);
}

TEST(RelationshipFinder, AGrandfatherWhoIsAlsoAGreatUncleIsBoth) {
  // Mum is Dad's niece: her father Uncle is Dad's brother.
  FamilyBuilder f;
  int grandpa = f.man("Grandpa");
  int grandma = f.woman("Grandma");
  int dad = f.man("Dad");
  int uncle = f.man("Uncle");
  int uncleWife = f.woman("Unclewife");
  int mum = f.woman("Mum");
  int me = f.man("Me");
  f.marry(grandpa, grandma, {dad, uncle});
  f.marry(uncle, uncleWife, {mum});
  f.marry(dad, mum, {me});
  paf::Database db = f.database("/db/");
  std::vector<Relationship> found = FindRelationships(db, me, uncle);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].code, " - gf");
  EXPECT_TRUE(found[0].reported);
  EXPECT_EQ(found[1].code, " - u");
  EXPECT_EQ(found[1].ancestors, (std::vector<std::int32_t>{grandpa, grandma}));
}

// The ways of at most `generations` up and down each, and fewer than
// `cutAt` up plus down (all when -1), as the path search of the test names
// them.
std::vector<testing_support::EnumeratedWay> AsEnumerated(const std::vector<Relationship>& found,
                                                         int generations, int cutAt = -1) {
  std::vector<testing_support::EnumeratedWay> ways;
  for (const Relationship& r : found) {
    if (r.up > generations || r.down > generations) continue;
    if (cutAt >= 0 && r.up + r.down >= cutAt) continue;
    ways.push_back({r.up, r.down, r.half, r.ancestors, r.upPath, r.downPath});
  }
  std::sort(ways.begin(), ways.end());
  return ways;
}

// The search of every path, cut as the list was.
std::vector<testing_support::EnumeratedWay> Enumerated(const paf::Database& db, std::int32_t a,
                                                       std::int32_t b, int generations,
                                                       int cutAt = -1) {
  std::vector<testing_support::EnumeratedWay> ways =
      testing_support::EnumerateWays(db, a, b, generations);
  if (cutAt >= 0) {
    std::erase_if(ways, [&](const auto& w) { return w.up + w.down >= cutAt; });
  }
  return ways;
}

// Every ordered pair of a family: the ways found are those a search of
// every path finds, as far as the search looked whole, and nearest first.
void ExpectEveryWayOfEveryPair(const paf::Database& db, const std::string& where) {
  std::int32_t count = paf::usableIndividualCount(db);
  for (std::int32_t a = 1; a <= count; ++a) {
    for (std::int32_t b = 1; b <= count; ++b) {
      if (a == b) continue;
      FoundWays found = FindWays(db, a, b);
      int generations = 64;
      for (int limit : {found.upLimit, found.downLimit}) {
        if (limit >= 0) generations = std::min(generations, limit);
      }
      ASSERT_GE(generations, 10) << where << ": " << a << " -> " << b;
      ASSERT_EQ(AsEnumerated(found.ways, generations, found.cutAt),
                Enumerated(db, a, b, generations, found.cutAt))
          << where << ": " << a << " -> " << b;
      EXPECT_TRUE(std::is_sorted(found.ways.begin(), found.ways.end(),
                                 [](const Relationship& x, const Relationship& y) {
                                   return std::tie(x.up, x.down, x.half) <
                                          std::tie(y.up, y.down, y.half);
                                 }))
          << where << ": " << a << " -> " << b;
    }
  }
}

TEST(RelationshipFinder, EveryWayOfCollapsedFamiliesIsFoundFromEitherSide) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    ExpectEveryWayOfEveryPair(CollapsedFamily(seed).database("/db/"),
                              "seed " + std::to_string(seed));
  }
  Fixture x;
  ExpectEveryWayOfEveryPair(x.f.database("/db/"), "fixture");
}

// A brother and sister who marry in every generation: above the youngest
// pair, each line may pass either child of each marriage, and two lines
// share no one when they pass different children all the way, so the pair
// meets at the marriage k generations up in 2^(k-1) ways.
struct SiblingLadder {
  FamilyBuilder f;
  std::vector<int> sons;
  std::vector<int> daughters;
  explicit SiblingLadder(int generations) {
    sons.push_back(f.man("Son0"));
    daughters.push_back(f.woman("Daughter0"));
    for (int g = 1; g < generations; ++g) {
      int son = f.man("Son" + std::to_string(g));
      int daughter = f.woman("Daughter" + std::to_string(g));
      f.marry(sons.back(), daughters.back(), {son, daughter});
      sons.push_back(son);
      daughters.push_back(daughter);
    }
  }
};

TEST(RelationshipFinder, SiblingLadderMeetsAtEachMarriageInEveryWayItsLinesShareNoOne) {
  SiblingLadder ladder(6);
  paf::Database db = ladder.f.database("/db/");
  FoundWays found = FindWays(db, ladder.sons[5], ladder.daughters[5]);
  EXPECT_TRUE(found.complete());
  std::vector<int> perLevel(6, 0);
  for (const Relationship& r : found.ways) {
    ASSERT_EQ(r.up, r.down);
    ++perLevel[static_cast<size_t>(r.up)];
  }
  EXPECT_EQ(perLevel, (std::vector<int>{0, 1, 2, 4, 8, 16}));
  EXPECT_EQ(found.ways[0].code, " - s");
  EXPECT_TRUE(found.ways[0].reported);
  EXPECT_EQ(found.ways[1].code, " - 1c");
  EXPECT_EQ(found.ways[1].ancestors,
            (std::vector<std::int32_t>{ladder.sons[3], ladder.daughters[3]}));
  // Double first cousins: the son's line through his mother meets the
  // daughter's through her father.
  EXPECT_EQ(found.ways[1].upPath, (std::vector<std::int32_t>{ladder.sons[5], ladder.sons[4]}));
  EXPECT_EQ(found.ways[2].upPath, (std::vector<std::int32_t>{ladder.sons[5], ladder.daughters[4]}));
  EXPECT_EQ(found.ways[2].downPath,
            (std::vector<std::int32_t>{ladder.sons[4], ladder.daughters[5]}));
  EXPECT_EQ(AsEnumerated(found.ways, 64),
            testing_support::EnumerateWays(db, ladder.sons[5], ladder.daughters[5], 64));
}

TEST(RelationshipFinder, ATallLadderListsItsNearestWaysWholeAndItsFounderIsStillFound) {
  SiblingLadder ladder(40);
  paf::Database db = ladder.f.database("/db/");
  FoundWays found = FindWays(db, ladder.sons[39], ladder.daughters[39]);
  // Lines followed whole for ten generations; 1 + 2 + ... + 32 ways up to
  // sixth cousins, and the 64 seventh cousins would make too long a list.
  EXPECT_EQ(found.upLimit, 10);
  EXPECT_EQ(found.downLimit, 10);
  EXPECT_EQ(found.cutAt, 14);
  EXPECT_EQ(found.ways.size(), 63u);
  EXPECT_EQ(AsEnumerated(found.ways, 10),
            Enumerated(db, ladder.sons[39], ladder.daughters[39], 10, found.cutAt));
  // 2^39 lines lead to the founder; the search beyond the ten generations
  // still finds one.
  std::vector<Relationship> up = FindRelationships(db, ladder.sons[39], ladder.sons[0]);
  ASSERT_FALSE(up.empty());
  EXPECT_EQ(up[0].code, " - 37ggf");
  EXPECT_EQ(up[0].upPath.size(), 39u);
  std::vector<Relationship> down = FindRelationships(db, ladder.daughters[0], ladder.sons[39]);
  ASSERT_FALSE(down.empty());
  EXPECT_EQ(down[0].up, 0);
  EXPECT_EQ(down[0].down, 39);
}

// Two sibling ladders from the children of one couple: a person four rungs
// down each is related to one of the other only through the couple, in 16
// times 16 ways, too many to list. Relate still names the nearest: the ways
// of the first line to each ancestor, all real, the same from either side.
TEST(RelationshipFinder, TooManyNearestWaysStillNameTheRelationship) {
  FamilyBuilder f;
  int founder = f.man("Founder");
  int founderWife = f.woman("Founderwife");
  std::vector<int> top;
  for (const char* name : {"Ason", "Adaughter", "Bson", "Bdaughter"}) {
    top.push_back(name[1] == 's' ? f.man(name) : f.woman(name));
  }
  f.marry(founder, founderWife, top);
  std::vector<int> ends;
  for (int side = 0; side < 2; ++side) {
    int husband = top[static_cast<size_t>(2 * side)];
    int wife = top[static_cast<size_t>(2 * side + 1)];
    for (int g = 1; g <= 4; ++g) {
      int son = f.man("Son" + std::to_string(side) + std::to_string(g));
      int daughter = f.woman("Daughter" + std::to_string(side) + std::to_string(g));
      f.marry(husband, wife, {son, daughter});
      husband = son;
      wife = daughter;
    }
    ends.push_back(husband);
  }
  paf::Database db = f.database("/db/");
  FoundWays found = FindWays(db, ends[0], ends[1]);
  FoundWays mirror = FindWays(db, ends[1], ends[0]);
  EXPECT_EQ(found.cutAt, 10);  // fourth cousins: 5 generations up to the couple, 5 down
  EXPECT_EQ(mirror.cutAt, 10);
  ASSERT_FALSE(found.ways.empty());
  EXPECT_LE(found.ways.size(), 64u);
  std::vector<testing_support::EnumeratedWay> every =
      testing_support::EnumerateWays(db, ends[0], ends[1], 64);
  EXPECT_EQ(every.size(), 16u * 16u);
  for (const testing_support::EnumeratedWay& way : AsEnumerated(found.ways, 64)) {
    EXPECT_TRUE(std::binary_search(every.begin(), every.end(), way));
    EXPECT_EQ(way.up + way.down, 10);
  }
  EXPECT_EQ(found.ways.front().code, " - 4c");
  // The mirror holds the same ways, each seen from the other end.
  std::vector<testing_support::EnumeratedWay> mirrored;
  for (const Relationship& r : mirror.ways) {
    std::vector<std::int32_t> up(r.downPath.rbegin(), r.downPath.rend());
    std::vector<std::int32_t> down(r.upPath.rbegin(), r.upPath.rend());
    mirrored.push_back({r.down, r.up, r.half, r.ancestors, up, down});
  }
  std::sort(mirrored.begin(), mirrored.end());
  EXPECT_EQ(mirrored, AsEnumerated(found.ways, 64));
}

TEST(RelationshipFinder, NoneForTheSamePersonStrangersAndACycleOfParents) {
  Fixture x;
  paf::Database db = x.f.database("/db/");
  EXPECT_TRUE(FindRelationships(db, x.me, x.me).empty());
  EXPECT_TRUE(FindRelationships(db, x.me, x.stranger).empty());
  EXPECT_TRUE(FindRelationships(db, x.me, x.halfCousinWife).empty());

  // Damaged links: a man who is his own grandfather. The search ends.
  FamilyBuilder f;
  int a = f.man("A");
  int b = f.woman("B");
  int c = f.man("C");
  int d = f.woman("D");
  f.marry(a, b, {c});
  f.marry(c, d, {a});
  paf::Database cyclic = f.database("/db/");
  std::vector<Relationship> found = FindRelationships(cyclic, a, c);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().code, " - c");
}

TEST(RelationshipFinder, MarriageLinksNearestFirst) {
  Fixture x;
  paf::Database db = x.f.database("/db/");
  std::optional<MarriageLink> spouse = FindMarriageLink(db, x.dad, x.mum);
  ASSERT_TRUE(spouse);
  EXPECT_EQ(spouse->kind, MarriageLink::Kind::Spouse);
  EXPECT_EQ(spouse->section, "Spouses");
  EXPECT_EQ(spouse->code, " - sp");
  EXPECT_TRUE(spouse->reported);

  std::optional<MarriageLink> ofRelative = FindMarriageLink(db, x.me, x.secondWife);
  ASSERT_TRUE(ofRelative);
  EXPECT_EQ(ofRelative->kind, MarriageLink::Kind::SpouseOfRelative);
  EXPECT_EQ(ofRelative->through, x.grandpa);
  EXPECT_EQ(ofRelative->section, "Spouses of GrandParents");
  EXPECT_TRUE(ofRelative->reported);
  ofRelative = FindMarriageLink(db, x.me, x.halfCousinWife);
  ASSERT_TRUE(ofRelative);
  EXPECT_EQ(ofRelative->through, x.halfCousin);
  EXPECT_EQ(ofRelative->section, "Spouses of First Cousins");
  EXPECT_EQ(ofRelative->relationship.code, " - h1c");

  std::optional<MarriageLink> ofSpouse = FindMarriageLink(db, x.halfCousinWife, x.me);
  ASSERT_TRUE(ofSpouse);
  EXPECT_EQ(ofSpouse->kind, MarriageLink::Kind::RelativeOfSpouse);
  EXPECT_EQ(ofSpouse->through, x.halfCousin);
  EXPECT_EQ(ofSpouse->relationship.code, " - h1c");
  EXPECT_FALSE(ofSpouse->reported);  // no report lists a spouse's relatives so

  EXPECT_FALSE(FindMarriageLink(db, x.me, x.stranger));
}

// The report with --half holds everyone the report without it holds, each
// once: the full relatives person for person in the same order, section and
// code, except those it lists as half relatives, nearer than the plain
// report does (half-siblings who are also second cousins); and relate names
// the same half relationship, nearer than the plain report's when the
// plain report lists the person too.
void ExpectHalfAddsOnly(ReportHarness& h, std::int32_t start, const std::string& where,
                        int& halfSeen, int* movedSeen = nullptr) {
  RecordingListener plain;
  h.observer = &plain;
  h.options.half = false;
  ASSERT_EQ(h.run(start).end, report::ReportEnd::Completed) << where;
  RecordingListener half;
  h.observer = &half;
  h.options.half = true;
  ASSERT_EQ(h.run(start).end, report::ReportEnd::Completed) << where;

  std::map<std::int32_t, const ObservedPerson*> inPlain;
  for (const ObservedPerson& p : plain.people) inPlain[p.rin] = &p;
  std::vector<ObservedPerson> full;
  std::set<std::int32_t> printed;
  std::set<std::int32_t> moved;
  for (const ObservedPerson& p : half.people) {
    EXPECT_TRUE(printed.insert(p.rin).second) << where << ": " << p.rin << " printed twice";
    if (p.mark != report::PersonMark::Half) {
      full.push_back(p);
      continue;
    }
    ++halfSeen;
    EXPECT_EQ(p.code.substr(0, 4), " - h") << where << ": " << p.rin;
    std::vector<Relationship> found = FindRelationships(h.db, start, p.rin);
    auto named = std::find_if(found.begin(), found.end(), [&](const Relationship& r) {
      return r.half && r.code == p.code && Trimmed(r.section) == Trimmed(p.section);
    });
    EXPECT_TRUE(named != found.end())
        << where << ": " << start << " -> " << p.rin << " printed as " << p.section << p.code;
    if (inPlain.count(p.rin) == 0 || named == found.end()) continue;
    // Listed by the plain report too: the half relationship is the nearer.
    moved.insert(p.rin);
    auto reported =
        std::find_if(found.begin(), found.end(), [](const Relationship& r) { return r.reported; });
    ASSERT_TRUE(reported != found.end()) << where << ": " << start << " -> " << p.rin;
    EXPECT_LT(std::tie(named->up, named->down), std::tie(reported->up, reported->down))
        << where << ": " << start << " -> " << p.rin;
  }
  for (const ObservedPerson& p : plain.people) {
    EXPECT_EQ(printed.count(p.rin), 1u) << where << ": " << p.rin << " lost with --half";
  }
  if (movedSeen != nullptr) *movedSeen += static_cast<int>(moved.size());
  std::vector<const ObservedPerson*> stayed;
  for (const ObservedPerson& p : plain.people) {
    if (printed.count(p.rin) != 0 && moved.count(p.rin) == 0) stayed.push_back(&p);
  }
  ASSERT_EQ(full.size(), stayed.size()) << where;
  for (size_t i = 0; i < full.size(); ++i) {
    EXPECT_EQ(full[i].rin, stayed[i]->rin) << where << " #" << i;
    EXPECT_EQ(full[i].section, stayed[i]->section) << where << " #" << i;
    EXPECT_EQ(full[i].code, stayed[i]->code) << where << " #" << i;
  }
}

TEST(HalfRelatives, AddToTheReportAndAgreeWithRelateOnTheSample) {
  ReportHarness h(FamilyBuilder{});
  ASSERT_TRUE(LoadSample(h));
  int halfSeen = 0;
  for (std::int32_t start : UsableRins(h.db)) {
    ExpectHalfAddsOnly(h, start, "sample " + std::to_string(start), halfSeen);
  }
  EXPECT_GT(halfSeen, 100);
}

TEST(HalfRelatives, AddToTheReportAndAgreeWithRelateInCollapsedFamilies) {
  int halfSeen = 0;
  int movedSeen = 0;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    ReportHarness h(CollapsedFamily(seed));
    for (std::int32_t start = 1; start <= h.settings.individualCount; start += 3) {
      ExpectHalfAddsOnly(h, start, "seed " + std::to_string(seed), halfSeen, &movedSeen);
    }
  }
  EXPECT_GT(halfSeen, 1000);
  EXPECT_GT(movedSeen, 0);  // the families hold half relatives who are farther full ones
}

// A man whose two wives were first cousins: the children of the two
// marriages are half-siblings and second cousins. With --half each lists
// the other as the nearer, a half-sibling; without it, as a second cousin.
struct CousinWives {
  FamilyBuilder f{"Ward"};
  int greatGrandpa = f.man("Greatgrandpa");
  int greatGrandma = f.woman("Greatgrandma");
  int brother = f.man("Brother");
  int sister = f.woman("Sister");
  int brotherWife = f.woman("Brotherwife");
  int sisterHusband = f.man("Sisterhusband");
  int firstWife = f.woman("Firstwife");
  int secondWife = f.woman("Secondwife");
  int husband = f.man("Husband");
  int elder = f.man("Elder");
  int younger = f.woman("Younger");
  int youngerSon = f.man("Youngerson");
  CousinWives() {
    f.marry(greatGrandpa, greatGrandma, {brother, sister});
    f.marry(brother, brotherWife, {firstWife});
    f.marry(sisterHusband, sister, {secondWife});
    f.marry(husband, firstWife, {elder});
    f.marry(husband, secondWife, {younger});
    f.marry(0, younger, {youngerSon});
  }
};

TEST(HalfRelatives, AHalfSiblingWhoIsAlsoASecondCousinIsListedAsTheNearer) {
  CousinWives x;
  ReportHarness h(x.f);
  const struct {
    bool half;
    int CousinWives::*person;
    const char* section;
    const char* code;
  } table[] = {
      {false, &CousinWives::younger, "Second Cousins", " - 2c"},
      {false, &CousinWives::youngerSon, "Second Cousins Once Removed", " - 2c1r"},
      {true, &CousinWives::younger, "Siblings", " - hs"},
      {true, &CousinWives::youngerSon, "Nieces and Nephews", " - hn"},
  };
  for (const auto& c : table) {
    h.options.half = c.half;
    RecordingListener seen;
    h.observer = &seen;
    ASSERT_EQ(h.run(x.elder).end, report::ReportEnd::Completed);
    auto person = std::find_if(seen.people.begin(), seen.people.end(),
                               [&](const ObservedPerson& p) { return p.rin == x.*c.person; });
    ASSERT_TRUE(person != seen.people.end()) << c.code;
    EXPECT_EQ(Trimmed(person->section), c.section) << c.code;
    EXPECT_EQ(person->code, c.code);
    EXPECT_EQ(std::count_if(seen.people.begin(), seen.people.end(),
                            [&](const ObservedPerson& p) { return p.rin == x.*c.person; }),
              1);
  }
  // relate lists the nearer first, the report's way after it.
  std::vector<Relationship> found = FindRelationships(h.db, x.elder, x.younger);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].code, " - hs");
  EXPECT_FALSE(found[0].reported);
  EXPECT_EQ(found[1].code, " - 2c");
  EXPECT_TRUE(found[1].reported);
}

// Runs the report with spouses, in-laws and step-relatives of every usable
// RIN and checks that relate names each person listed by marriage in the
// section and with the code the report lists him or her under, and finds
// no blood relationship for them. Returns how many were compared.
int ExpectRelateAgreesByMarriage(ReportHarness& h, const std::string& where) {
  RecordingListener seen;
  h.observer = &seen;
  h.options.spouses = true;
  h.options.inLaws = true;
  h.options.steps = true;
  h.options.half = true;  // half relatives are blood relatives to relate
  int compared = 0;
  using Ways = std::vector<std::pair<std::string, std::string>>;
  for (std::int32_t start : UsableRins(h.db)) {
    seen.people.clear();
    if (h.run(start).end != report::ReportEnd::Completed) {
      ADD_FAILURE() << where << ": report of " << start << " did not complete";
      continue;
    }
    for (const ObservedPerson& p : seen.people) {
      if (!ByMarriageSection(p.section)) continue;
      ++compared;
      std::string pair = where + ": " + std::to_string(start) + " -> " + std::to_string(p.rin);
      EXPECT_TRUE(FindRelationships(h.db, start, p.rin).empty()) << pair;
      EXPECT_EQ(ReportedMarriageWays(h.db, start, p.rin), (Ways{{p.section, p.code}})) << pair;
    }
  }
  return compared;
}

TEST(RelateByMarriage, AgreesWithEveryReportOfTheSample) {
  ReportHarness h(FamilyBuilder{});
  ASSERT_TRUE(LoadSample(h));
  EXPECT_GT(ExpectRelateAgreesByMarriage(h, "sample"), 100);
}

TEST(RelateByMarriage, AgreesWithEveryReportOfFamiliesWithRemarriages) {
  StepFamily steps;
  ReportHarness stepHarness(steps.f);
  EXPECT_GT(ExpectRelateAgreesByMarriage(stepHarness, "steps"), 10);
  InLawFamily inLaws;
  ReportHarness inLawHarness(inLaws.f);
  EXPECT_GT(ExpectRelateAgreesByMarriage(inLawHarness, "in-laws"), 10);
}

TEST(RelateByMarriage, AgreesWithEveryReportOfCollapsedFamilies) {
  int compared = 0;
  for (unsigned seed = 1; seed <= 3; ++seed) {
    ReportHarness h(CollapsedFamily(seed));
    compared += ExpectRelateAgreesByMarriage(h, "seed " + std::to_string(seed));
  }
  EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace relate
