#include "report/family_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paf/records.h"
#include "testing/family_builder.h"
#include "testing/report_harness.h"

namespace report {
namespace {

using testing_support::FamilyBuilder;
using testing_support::HarnessRun;
using testing_support::ReportHarness;

// A couple with `count` children whose sibling chain (youngest first) is
// damaged: the eldest's next-sibling link points back to the child at
// position `back` of the chain (0: the youngest). The list must hold every
// child once, youngest first, and end where the chain comes back.
TEST(ChildList, EndsWhereADamagedChainComesBack) {
  struct Case {
    int count;
    int back;
  };
  // Short chains, and chains longer than a family's, coming back to an
  // early child or to one near their end.
  const Case cases[] = {{3, 0}, {6, 4}, {23, 10}, {24, 0}, {25, 3}, {30, 5}, {40, 38}, {60, 59}};
  for (const Case& c : cases) {
    FamilyBuilder f;
    int father = f.man("Father");
    int mother = f.woman("Mother");
    std::vector<int> children;  // eldest first
    for (int k = 0; k < c.count; ++k) children.push_back(f.person("C" + std::to_string(k), 'M'));
    f.marry(father, mother, children);
    ReportHarness h(f);
    std::vector<std::int32_t> chain(children.rbegin(), children.rend());  // youngest first
    std::string individuals = h.db.individuals;
    paf::encodeWord(static_cast<std::int16_t>(chain[static_cast<size_t>(c.back)]),
                    reinterpret_cast<unsigned char*>(
                        &individuals[static_cast<size_t>(children.front()) * 92 + 74]));
    h.db = paf::databaseFromBytes(h.db.directory, h.db.names, individuals, h.db.marriages);
    HarnessRun pieces(h);
    pieces.run.visited.assign(static_cast<size_t>(h.settings.individualCount) + 1, 0);
    pieces.run.family.load(h.db, h.settings.individualCount, h.settings.marriageCount);
    std::vector<std::int32_t> list;
    ChildList(pieces.run, chain.front(), list);
    EXPECT_EQ(list, chain) << c.count << " children, back to " << c.back;
    // The same once more: the marks of one chain never end another.
    ChildList(pieces.run, chain.front(), list);
    EXPECT_EQ(list, chain) << c.count << " children, again";
  }
}

}  // namespace
}  // namespace report
