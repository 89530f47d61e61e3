/*
 * Runs small GEDCOM texts through roundTrip and checks both the comparison and the summary of the
 * first import. One text is plain, one holds values the import has to change, and one fails to
 * import. Where decoded dates matter, the test also calls importGedcom itself, because RoundTrip
 * does not keep the database.
 */
#include "gedcom/round_trip.h"

#include <gtest/gtest.h>

#include <string>

#include "gedcom/gedcom_import.h"
#include "paf/packed_date.h"

namespace gedcom {
namespace {

TEST(RoundTrip, AFileComesBackTheSameAndItsCountsAreKept) {
  RoundTrip trip = roundTrip(
      "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Roe/\n1 BIRT\n2 DATE ABT 1850\n"
      "1 FAMS @F1@\n0 @I2@ INDI\n1 NAME Bo /Roe/\n1 FAMC @F1@\n"
      "0 @F1@ FAM\n1 WIFE @I1@\n1 CHIL @I2@\n1 NOTE dropped\n0 @F2@ FAM\n0 TRLR\n");
  ASSERT_TRUE(trip.imported.status.ok) << trip.imported.status.message;
  EXPECT_TRUE(trip.same) << trip.difference;
  EXPECT_EQ(trip.imported.counts.people, 2);
  EXPECT_EQ(trip.imported.counts.families, 1);
  EXPECT_EQ(trip.imported.counts.notes.count, 1);
  // @F2@ has neither spouse nor child, so it is counted here and not among the families.
  EXPECT_EQ(trip.imported.counts.emptyFamilies.count, 1);
  EXPECT_EQ(trip.imported.names, 3);  // Ann, Roe, Bo
}

// What another program wrote and the first import changed (cut texts,
// places of five levels, underscores, the export's own date phrases) comes
// back the same through the export.
TEST(RoundTrip, WhatTheImportCutOrReadComesBackTheSame) {
  std::string file =
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @I1@ INDI\n1 NAME Edward_VII Albert /of_Saxe-Coburg/\n1 TITL Lord Hungerford, of "
      "Heytesbury\n"
      "1 BIRT\n2 DATE (10 JAN)\n2 PLAC Rue Haute, Melun, Seine-et-Marne, \xC3\x8Ele-de-France, "
      "FRANCE\n"
      "1 DEAT\n2 DATE (SEE NOTE 1901)\n1 BURI\n2 DATE (ABT SEE NOTE)\n"
      "1 CHR\n2 DATE 31 FEB 1800\n1 FAMS @F2@\n"
      "0 @I2@ INDI\n1 NAME Anna Maria Luise Charlotte /Vogel /\n1 FAMS @F2@\n"
      "0 @F1@ FAM\n"
      "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n0 TRLR\n";
  ImportResult first = importGedcom(file);
  // Must end the test on failure, since the code below takes the first individual.
  ASSERT_TRUE(first.status.ok) << first.status.message;
  paf::NewIndividual edward = paf::plainDatabase(first.database).individuals.at(0);
  // The parts are day, month and year, with 0 for one that is absent. "(SEE NOTE 1901)" is
  // expected as month 13 with year 1901, and "(ABT SEE NOTE)" as month 13 without a year.
  EXPECT_EQ(paf::decodeDate(edward.birthDate), (paf::DateParts{10, 1, 0, paf::kPlainDate}));
  EXPECT_EQ(paf::decodeDate(edward.deathDate), (paf::DateParts{0, 13, 1901, paf::kPlainDate}));
  EXPECT_EQ(paf::decodeDate(edward.burialDate), (paf::DateParts{0, 13, 0, paf::kAboutDate}));
  RoundTrip trip = roundTrip(file);
  EXPECT_TRUE(trip.same) << trip.difference;
  EXPECT_EQ(trip.imported.cutTexts.size(), 1u);  // the title
  EXPECT_EQ(trip.imported.counts.families, 1);
}

// Both lines are well formed and the trailer is absent. roundTrip returns after the first import,
// so same keeps its initial false.
TEST(RoundTrip, AFileThatCannotBeImportedSaysWhy) {
  RoundTrip trip = roundTrip("0 HEAD\n0 @I1@ INDI\n");
  EXPECT_FALSE(trip.imported.status.ok);
  EXPECT_NE(trip.imported.status.message.find("0 TRLR"), std::string::npos);
  EXPECT_FALSE(trip.same);
}

}  // namespace
}  // namespace gedcom
