#include "gedcom/record_reader.h"

#include <gtest/gtest.h>

namespace gedcom {
namespace {

TEST(RecordReader, EachTagReadIsKnownAndNoOther) {
  const char* names[] = {"HEAD", "TRLR", "CONC", "CONT", "INDI", "FAM",  "RIN",  "NAME",
                         "GIVN", "SURN", "NSFX", "NPFX", "TITL", "SEX",  "BIRT", "CHR",
                         "BAPM", "DEAT", "BURI", "DATE", "PLAC", "REFN", "FAMS", "FAMC",
                         "PEDI", "HUSB", "WIFE", "CHIL", "NOTE", "SOUR"};
  static_assert(std::size(names) == static_cast<std::size_t>(Tag::Count) - 1);
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(tagCode(names[i]), static_cast<Tag>(i + 1)) << names[i];
  }
  for (const char* other : {"", "FA", "Name", "name", "NAMES", "FAMX", "SOURC", "NOT", "_UID",
                            "HEAD1", "HEA", "RINS", "SE", "CHRA", "OBJE"}) {
    EXPECT_EQ(tagCode(other), Tag::Other) << other;
  }
}

}  // namespace
}  // namespace gedcom
