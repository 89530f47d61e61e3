#include "gedcom/round_trip.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(trip.imported.counts.emptyFamilies.count, 1);
  EXPECT_EQ(trip.imported.names, 3);  // Ann, Roe, Bo
}

TEST(RoundTrip, AFileThatCannotBeImportedSaysWhy) {
  RoundTrip trip = roundTrip("0 HEAD\n0 @I1@ INDI\n");
  EXPECT_FALSE(trip.imported.status.ok);
  EXPECT_NE(trip.imported.status.message.find("0 TRLR"), std::string::npos);
  EXPECT_FALSE(trip.same);
}

}  // namespace
}  // namespace gedcom
