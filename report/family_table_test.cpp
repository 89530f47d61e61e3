#include "report/family_table.h"

#include <gtest/gtest.h>

#include <string>

#include "paf/database.h"
#include "paf/packed_date.h"
#include "testing/family_builder.h"

namespace report {
namespace {

using testing_support::FamilyBuilder;

// A small family with the fields the table keeps set in every way: a
// christening year for a missing birth year, a burial year for a missing
// death year, a title, a second marriage, a second given name.
FamilyBuilder SmallFamily() {
  FamilyBuilder f("Carver");
  int john = f.man("John", "1850", "1920");
  int mary = f.woman("Mary");
  f.at(mary).christeningDate = paf::encodeDate("1852");
  f.at(mary).burialDate = paf::encodeDate("1930");
  int ann = f.woman("Ann", "", "1901");
  int son = f.man("Tom", "1875");
  f.at(son).title = "Jr";
  f.at(son).given2 = "Lee";
  int daughter = f.woman("Eve", "1877");
  int late = f.man("Abel", "1890");
  f.marry(john, mary, {son, daughter});
  f.marry(john, ann, {late});
  return f;
}

// Every number the table may be asked for, from 0 to counts beyond the
// files, holds what the record readers give for it: the facts of the
// record, or all zeros where the file holds no whole record. A table
// attached to the database (links read as asked for, last to first here)
// holds the same links.
void ExpectAsTheReadersGive(const paf::Database& db, std::int32_t people, std::int32_t marriages,
                            const std::string& where) {
  FamilyTable table;
  table.load(db, people, marriages);
  FamilyTable attached;
  attached.attach(db, people, marriages);
  for (std::int32_t rin = people; rin >= 0; --rin) {
    paf::IndividualRecord record;
    paf::readIndividual(db, rin, record);
    EXPECT_EQ(table.links(rin), personLinks(record)) << where << ": RIN " << rin;
    EXPECT_EQ(table.facts(rin), personFacts(record)) << where << ": RIN " << rin;
    EXPECT_EQ(attached.links(rin), personLinks(record)) << where << ": attached, RIN " << rin;
  }
  for (std::int32_t number = marriages; number >= 0; --number) {
    paf::MarriageRecord record;
    paf::readMarriage(db, number, record);
    EXPECT_EQ(table.marriage(number), marriageFacts(record)) << where << ": marriage " << number;
    EXPECT_EQ(attached.marriage(number), marriageFacts(record))
        << where << ": attached, marriage " << number;
  }
}

TEST(FamilyTable, HoldsWhatTheRecordReadersGive) {
  paf::Database whole = SmallFamily().database("/db/");
  ASSERT_EQ(paf::usableIndividualCount(whole), 6);
  ExpectAsTheReadersGive(whole, 6, 2, "whole files");
  // Counts beyond the files (a header promising more records).
  ExpectAsTheReadersGive(whole, 9, 4, "counts beyond the files");
  // The last individual record and the last marriage record cut short.
  paf::Database cut = paf::databaseFromBytes(
      "/db/", whole.names, whole.individuals.substr(0, whole.individuals.size() - 5),
      whole.marriages.substr(0, whole.marriages.size() - 1));
  ExpectAsTheReadersGive(cut, 6, 2, "records cut short");
  FamilyTable table;
  table.load(cut, 6, 2);
  EXPECT_EQ(table.links(6), PersonLinks{});
  EXPECT_EQ(table.facts(6), PersonFacts{});
  EXPECT_EQ(table.marriage(2), MarriageFacts{});
}

TEST(FamilyTable, YearsFallBackToChristeningAndBurial) {
  paf::Database db = SmallFamily().database("/db/");
  FamilyTable table;
  table.load(db, 6, 2);
  EXPECT_EQ(table.facts(1).born, 1850);
  EXPECT_EQ(table.facts(1).died, 1920);
  EXPECT_EQ(table.facts(2).born, 1852);  // christened
  EXPECT_EQ(table.facts(2).died, 1930);  // buried
  EXPECT_EQ(table.facts(3).born, 0);
  EXPECT_EQ(table.facts(3).died, 1901);
  EXPECT_EQ(table.links(1).sex, 'M');
  EXPECT_NE(table.facts(4).names.title, 0);
  // The husband's chain leads from his first marriage to his second.
  EXPECT_EQ(table.links(1).ownMarriage, 1);
  EXPECT_EQ(table.marriage(1).husbandNextMarriage, 2);
  EXPECT_EQ(table.links(6).parentsMarriage, 2);
}

}  // namespace
}  // namespace report
