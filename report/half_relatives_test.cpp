#include "report/half_relatives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "report/relationship_finder.h"
#include "report/report_test_support.h"
#include "testing/family_builder.h"

namespace report {
namespace {

using testing_support::FamilyBuilder;

// Me with half relatives on both sides and at every depth: a father's and a
// mother's other marriages, a half-sibling's child (so the nieces level has
// only half relatives), half-aunts and -uncles from both grandparents' other
// marriages, a half-aunt's child, and a child of Dad and Mum's sister, who is
// a half-sibling and a full first cousin at once, listed as the nearer.
struct HalfFamily {
  FamilyBuilder f;
  int grandpa = f.man("Grandpa");
  int grandma = f.woman("Grandma");
  int second = f.woman("Second");
  int dad = f.man("Dad");
  int uncle = f.man("Uncle");
  int halfaunt = f.woman("Halfaunt");
  int halfcousin = f.man("Halfcousin");
  int othergrandpa = f.man("Othergrandpa");
  int othergrandma = f.woman("Othergrandma");
  int earlyhusband = f.man("Earlyhusband");
  int halfuncle = f.man("Halfuncle");
  int mum = f.woman("Mum");
  int aunt = f.woman("Aunt");
  int me = f.man("Me");
  int sister = f.woman("Sister");
  int stepmum = f.woman("Stepmum");
  int halfbrother = f.man("Halfbrother");
  int halfsister = f.woman("Halfsister");
  int cousinsister = f.woman("Cousinsister");
  int firsthusband = f.man("Firsthusband");
  int mumsdaughter = f.woman("Mumsdaughter");
  int halfnephew = f.man("Halfnephew");
  HalfFamily() {
    f.marry(grandpa, grandma, {dad, uncle});
    f.marry(grandpa, second, {halfaunt});
    f.marry(0, halfaunt, {halfcousin});
    f.marry(othergrandpa, othergrandma, {mum, aunt});
    f.marry(earlyhusband, othergrandma, {halfuncle});
    f.marry(dad, mum, {me, sister});
    f.marry(dad, stepmum, {halfbrother, halfsister});
    f.marry(dad, aunt, {cousinsister});
    f.marry(firsthusband, mum, {mumsdaughter});
    f.marry(halfbrother, 0, {halfnephew});
  }
};

struct Line {
  std::string section;
  std::string code;
  std::string text;
};

TEST(HalfRelatives, ListedAfterTheFullOnesOfTheirSectionAndMarked) {
  HalfFamily x;
  ReportHarness h(x.f);
  h.options.half = true;
  ASSERT_EQ(h.run(x.me).end, ReportEnd::Completed);
  ParsedReport report = h.parsed();
  std::vector<Line> lines;
  for (const PrintedPerson& p : report.people) lines.push_back({Trimmed(p.section), "", p.text});
  std::map<std::string, std::string> codes;  // index name to code
  for (const std::string& entry : report.index) {
    size_t dash = entry.find(" - ");
    codes[Trimmed(entry.substr(0, dash))] = entry.substr(dash);
  }
  std::vector<Line> expected = {
      {"Parents", " - f", "Dad SMITH"},
      {"Parents", " - m", "Mum SMITH"},
      {"Siblings", " - s", "Sister SMITH"},
      {"Siblings", " - hb", "Halfbrother SMITH (half)"},
      {"Siblings", " - hs", "Halfsister SMITH (half)"},
      {"Siblings", " - hs", "Cousinsister SMITH (half)"},
      {"Siblings", " - hs", "Mumsdaughter SMITH (half)"},
      {"Nieces and Nephews", " - hn", "Halfnephew SMITH (half)"},
      {"GrandParents", " - gf", "Grandpa SMITH"},
      {"GrandParents", " - gm", "Grandma SMITH"},
      {"GrandParents", " - gf", "Othergrandpa SMITH"},
      {"GrandParents", " - gm", "Othergrandma SMITH"},
      {"Aunts and Uncles", " - u", "Uncle SMITH"},
      {"Aunts and Uncles", " - a", "Aunt SMITH"},
      {"Aunts and Uncles", " - ha", "Halfaunt SMITH (half)"},
      {"Aunts and Uncles", " - hu", "Halfuncle SMITH (half)"},
      {"First Cousins", " - h1c", "Halfcousin SMITH (half)"},
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i].section, expected[i].section) << i;
    EXPECT_EQ(lines[i].text, expected[i].text) << i;
    std::string given = expected[i].text.substr(0, expected[i].text.find(' '));
    EXPECT_EQ(codes["SMITH, " + given], expected[i].code) << given;
  }
  std::vector<std::string> counts;
  for (const std::string& line : report.countLines) counts.push_back(Trimmed(line));
  EXPECT_EQ(counts, (std::vector<std::string>{
                        "There are 2 Parents",
                        "There are 5 Siblings, 4 of them half",
                        "There are 1 Nieces and Nephews, 1 of them half",
                        "There are 4 GrandParents",
                        "There are 4 Aunts and Uncles, 2 of them half",
                        "There are 1 First Cousins, 1 of them half",
                    }));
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
  ASSERT_EQ(h.run(start).end, ReportEnd::Completed) << where;
  RecordingListener half;
  h.observer = &half;
  h.options.half = true;
  ASSERT_EQ(h.run(start).end, ReportEnd::Completed) << where;

  std::map<std::int32_t, const ObservedPerson*> inPlain;
  for (const ObservedPerson& p : plain.people) inPlain[p.rin] = &p;
  std::vector<ObservedPerson> full;
  std::set<std::int32_t> printed;
  std::set<std::int32_t> moved;
  for (const ObservedPerson& p : half.people) {
    EXPECT_TRUE(printed.insert(p.rin).second) << where << ": " << p.rin << " printed twice";
    if (p.mark != PersonMark::Half) {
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
    auto reported = std::find_if(found.begin(), found.end(),
                                 [](const Relationship& r) { return r.reported; });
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
    ASSERT_EQ(h.run(x.elder).end, ReportEnd::Completed);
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

}  // namespace
}  // namespace report
