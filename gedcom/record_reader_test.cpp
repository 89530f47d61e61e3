#include "gedcom/record_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

// The records of a text, each as "TAG=value" lines, read with the limits.
struct ReadRecords {
  std::vector<std::vector<std::string>> records;
  long cutLines = 0;
  int firstCutLine = 0;
};

ReadRecords readRecords(const std::string& text, RecordLimits limits) {
  FileLines lines([text] {
    struct Bytes : host::InputFile {
      std::string left;
      host::Status read(std::string& piece, std::size_t limit) override {
        piece = left.substr(0, limit);
        left.erase(0, piece.size());
        return host::Status::success();
      }
    };
    auto file = std::make_unique<Bytes>();
    file->left = text;
    return host::OpenInputResult{host::Status::success(), std::move(file)};
  });
  RecordReader reader(lines, limits);
  ReadRecords read;
  Record record;
  while (reader.next(record)) {
    std::vector<std::string>& kept = read.records.emplace_back();
    for (const Line& line : record) {
      kept.push_back(std::to_string(line.level) + " " + std::string(line.value));
    }
  }
  EXPECT_TRUE(reader.status().ok) << reader.status().message;
  read.cutLines = reader.cutLines();
  read.firstCutLine = reader.firstCutLine();
  return read;
}

TEST(RecordReader, KeepsNoMoreOfARecordThanItsLimits) {
  std::string text =
      "0 HEAD\n"
      "0 @I1@ INDI\n1 NAME A\n2 NOTE x\n1 NOTE kept\n2 CONT too\n1 BIRT\n2 DATE 1900\n"
      "1 FAMS one\n1 FAMS two\n2 CONC three\n1 FAMS four\n"
      "0 @I2@ INDI\n1 NAME B\n0 TRLR\n";
  // Four lines and 12 bytes of values a record: the CONT (line 6) passes
  // the bytes, the BIRT and the FAMS lines the lines; the lines under a line
  // dropped go with it uncounted.
  ReadRecords read = readRecords(text, {4, 12});
  ASSERT_EQ(read.records.size(), 3u);
  EXPECT_EQ(read.records[1], (std::vector<std::string>{"0 ", "1 A", "2 x", "1 kept"}));
  EXPECT_EQ(read.records[2], (std::vector<std::string>{"0 ", "1 B"}));
  EXPECT_EQ(read.cutLines, 5);
  EXPECT_EQ(read.firstCutLine, 6);

  ReadRecords roomy = readRecords(text, {});
  EXPECT_EQ(roomy.records[1],
            (std::vector<std::string>{"0 ", "1 A", "2 x", "1 kept\ntoo", "1 ", "2 1900", "1 one",
                                      "1 twothree", "1 four"}));
  EXPECT_EQ(roomy.cutLines, 0);
}

}  // namespace
}  // namespace gedcom
