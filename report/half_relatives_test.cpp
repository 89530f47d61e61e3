/*
 * Runs one report with the half option on over a made-up family and compares the whole result: the
 * people in printed order with their sections and marks, the code each has in the index, and the
 * count lines. The family is built once in HalfFamily, whose members keep the numbers the builder
 * returns, and the expected lists are written out by hand. A new person or marriage there
 * therefore changes the expected people, codes and counts together.
 */
#include "report/half_relatives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "testing/family_builder.h"
#include "testing/report_harness.h"

namespace report {
namespace {

using testing_support::FamilyBuilder;
using testing_support::ParsedReport;
using testing_support::PrintedPerson;
using testing_support::ReportHarness;
using testing_support::Trimmed;

// Me with half relatives on both sides and at every depth: a father's and a
// mother's other marriages, a half-sibling's child (so the nieces level has
// only half relatives), half-aunts and -uncles from both grandparents' other
// marriages, a half-aunt's child, and a child of Dad and Mum's sister, who is
// a half-sibling and a full first cousin at once, listed as the nearer.
struct HalfFamily {
  // Must stay the first member: members are initialized in the order declared, and each number
  // below comes from a call on it.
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
    // No husband is recorded (0), so Halfcousin hangs from Halfaunt alone.
    f.marry(0, halfaunt, {halfcousin});
    f.marry(othergrandpa, othergrandma, {mum, aunt});
    f.marry(earlyhusband, othergrandma, {halfuncle});
    f.marry(dad, mum, {me, sister});
    f.marry(dad, stepmum, {halfbrother, halfsister});
    // Cousinsister shares Dad with Me, and her mother is Mum's sister. She is expected once, under
    // Siblings with "hs", and not again under First Cousins.
    f.marry(dad, aunt, {cousinsister});
    f.marry(firsthusband, mum, {mumsdaughter});
    // The one child at the nieces and nephews level: that section has to appear although no full
    // relative is in it.
    f.marry(halfbrother, 0, {halfnephew});
  }
};

struct Line {
  std::string section;
  // Filled in `expected` only; the printed people are collected without it, and their codes are
  // checked through the index.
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
    // The separator stays with the code: "SMITH, Dad - f" gives the key "SMITH, Dad" and the value
    // " - f". The map holds one code for a name, so the given names in the family must all differ.
    size_t dash = entry.find(" - ");
    codes[Trimmed(entry.substr(0, dash))] = entry.substr(dash);
  }
  // Half-siblings come by parent and then by marriage: Dad's with Stepmum, Dad's with Aunt, then
  // Mum's with Firsthusband. Those who only married in, such as Stepmum, are not listed.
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
  // Ends the test on a mismatch, since the loop below reads both lists up to the expected length.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i].section, expected[i].section) << i;
    EXPECT_EQ(lines[i].text, expected[i].text) << i;
    std::string given = expected[i].text.substr(0, expected[i].text.find(' '));
    // A name missing from the index reads as an empty code here, so the comparison fails and names
    // the person.
    EXPECT_EQ(codes["SMITH, " + given], expected[i].code) << given;
  }
  std::vector<std::string> counts;
  for (const std::string& line : report.countLines) counts.push_back(Trimmed(line));
  // The first number includes the half relatives: one full sister and four half-siblings make 5.
  // Sections without half relatives have no such ending.
  EXPECT_EQ(counts, (std::vector<std::string>{
                        "There are 2 Parents",
                        "There are 5 Siblings, 4 of them half",
                        "There are 1 Nieces and Nephews, 1 of them half",
                        "There are 4 GrandParents",
                        "There are 4 Aunts and Uncles, 2 of them half",
                        "There are 1 First Cousins, 1 of them half",
                    }));
}

}  // namespace
}  // namespace report
