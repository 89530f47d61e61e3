/*
 * Builds small archives in memory with zipOf and checks that gedcomOfGedzip returns the exact
 * bytes of gedcom.ged or refuses with a message naming the cause. Damaged archives are made by
 * changing single bytes of a good one at their offsets in the zip layout.
 */
#include "gedcom/gedzip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/zip_archive.h"

namespace gedcom {
namespace {

using testing_support::zipOf;
using Entry = testing_support::ZipEntry;

const std::string kGedcom = "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @I1@ INDI\n1 NAME Ann /Roe/\n0 TRLR\n";

TEST(Gedzip, TheGedcomFileIsFoundAndUnpacked) {
  std::string photo(5000, '\x89');
  struct Case {
    const char* what;
    std::vector<Entry> entries;
  } cases[] = {
      {"deflated", {{"gedcom.ged", kGedcom}}},
      {"stored", {{"gedcom.ged", kGedcom, 0}}},
      {"after a media file", {{"photos/ann.jpg", photo}, {"gedcom.ged", kGedcom}}},
      {"empty", {{"gedcom.ged", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string gedcom;
    host::Status status = gedcomOfGedzip(zipOf(c.entries), gedcom);
    ASSERT_TRUE(status.ok) << status.message;
    // Each case lists gedcom.ged last, so the last entry holds the expected bytes.
    EXPECT_EQ(gedcom, c.entries.back().bytes);
  }
}

TEST(Gedzip, WhatIsNoSoundArchiveIsRefusedAndSaysWhy) {
  std::string good = zipOf({{"gedcom.ged", kGedcom}});
  std::string directorySum = good;
  // The signature of a directory entry; the offsets added to `entry` below are the ones
  // gedcomOfGedzip reads, 16 for the check sum and 10 for the method.
  std::size_t entry = good.find("PK\x01\x02");
  directorySum[entry + 16] = static_cast<char>(directorySum[entry + 16] ^ 1);
  std::string packedData = good;
  // Past the 30-byte local header and the ten letters of "gedcom.ged", this is the sixth byte of
  // the packed data.
  packedData[30 + 10 + 5] = static_cast<char>(packedData[30 + 10 + 5] ^ 0x55);
  std::string unknownMethod = good;
  unknownMethod[entry + 10] = 12;  // bzip2
  struct Case {
    const char* what;
    std::string zip;
    // A fragment of the expected message. For damaged data it is only the entry's name, because
    // either the unpacking or the check sum may notice first. The "cut short" case loses its
    // packed data, so the directory no longer lies where the end record points.
    const char* why;
  } cases[] = {
      {"not a zip", kGedcom, "no zip directory"},
      {"too short", "PK", "too short"},
      {"no gedcom.ged", zipOf({{"GEDCOM.GED", kGedcom}, {"notes.txt", "x"}}), "holds no gedcom.ged"},
      {"cut short", good.substr(0, 40) + good.substr(good.find("PK\x01\x02")), "damaged"},
      {"a wrong check sum", directorySum, "check sum"},
      {"damaged data", packedData, "gedcom.ged"},
      {"another packing", unknownMethod, "does not unpack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string gedcom;
    host::Status status = gedcomOfGedzip(c.zip, gedcom);
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.message.find(c.why), std::string::npos) << status.message;
  }
}

TEST(Gedzip, AnEntryLargerThanTheLimitIsNotUnpacked) {
  std::string big(100000, 'A');
  std::string gedcom;
  host::Status status = gedcomOfGedzip(zipOf({{"gedcom.ged", big}}), gedcom, 50000);
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.message.find("larger"), std::string::npos);
  // The limit is inclusive: 100000 bytes pass a limit of 100000.
  EXPECT_TRUE(gedcomOfGedzip(zipOf({{"gedcom.ged", big}}), gedcom, 100000).ok);
}

TEST(Gedzip, NamedByItsExtensionInAnyCase) {
  EXPECT_TRUE(isGedzipPath("family.gdz"));
  EXPECT_TRUE(isGedzipPath("/a/b/FAMILY.GDZ"));
  EXPECT_FALSE(isGedzipPath("family.ged"));
  EXPECT_FALSE(isGedzipPath(".gdz"));
  EXPECT_FALSE(isGedzipPath("gdz"));
}

}  // namespace
}  // namespace gedcom
