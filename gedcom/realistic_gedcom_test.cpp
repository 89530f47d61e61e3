// The generated family historian's file (testing/realistic_gedcom.h) read
// as a database and checked as a user's would be: the benchmarks of `check`
// measure what it finds, so it must find only what real databases hold.
#include "testing/realistic_gedcom.h"

#include <gtest/gtest.h>

#include "gedcom/gedcom_import.h"
#include "paf/database_writer.h"
#include "paf/packed_date.h"
#include "paf/plausibility.h"

namespace gedcom {
namespace {

paf::Database generated(int people) {
  ImportResult imported = importGedcom(testing_support::realisticGedcom(people), RecordLimit::None);
  EXPECT_TRUE(imported.status.ok) << imported.status.message;
  paf::DecodeResult decoded = paf::buildDecodedDatabase(std::move(imported.database), "/db/");
  EXPECT_TRUE(decoded.status.ok) << decoded.status.message;
  return std::move(decoded.database);
}

// Parents die after their children are born (a father at most about nine
// months before), while most people still have a death date to compare.
TEST(RealisticGedcom, ParentsDieAfterTheBirthsOfTheirChildren) {
  paf::Database db = generated(6000);
  const std::int32_t people = paf::usableIndividualCount(db);
  ASSERT_GE(people, 6000);
  int withDeath = 0;
  paf::IndividualRecord person;
  for (std::int32_t rin = 1; rin <= people; ++rin) {
    paf::readIndividual(db, rin, person);
    if (paf::decodeDate(person.deathDate).year != 0) ++withDeath;
  }
  EXPECT_GT(withDeath, people / 2);

  paf::PlausibilityLimits limits;
  limits.thisYear = 2027;
  int afterParentDied = 0;
  for (const paf::Doubt& doubt : paf::checkPlausibility(db, limits)) {
    if (doubt.kind == paf::DoubtKind::BornAfterMotherDied ||
        doubt.kind == paf::DoubtKind::BornAfterFatherDied) {
      ++afterParentDied;
    }
  }
  EXPECT_EQ(afterParentDied, 0);
}

}  // namespace
}  // namespace gedcom
