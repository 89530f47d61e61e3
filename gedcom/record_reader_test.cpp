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
                         "PEDI", "HUSB", "WIFE", "CHIL", "NOTE", "SOUR", "CHAN", "RESI", "GEDC", "VERS",
                         "SNOTE", "PHRASE", "UID", "EXID", "TRAN", "_RIN"};
  static_assert(std::size(names) == static_cast<std::size_t>(Tag::Count) - 1);
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(tagCode(names[i]), static_cast<Tag>(i + 1)) << names[i];
  }
  for (const char* other : {"", "FA", "Name", "name", "NAMES", "FAMX", "SOURC", "NOT", "_UID",
                            "HEAD1", "HEA", "RINS", "SE", "CHRA", "OBJE", "ADOP", "EMIG",
                            "SPFX", "CHA", "RES", "CHANG", "SNOTES", "PHRASES", "PHRAS",
                            "SNOTEXYZ", "UIDS"}) {
    EXPECT_EQ(tagCode(other), Tag::Other) << other;
  }
}

// The records of a text, each as "TAG=value" lines, read with the limits.
struct ReadRecords {
  std::vector<std::vector<std::string>> records;
  long cutLines = 0;
  int firstCutLine = 0;
  ReaderCounts counts;
};

ReadRecords readRecords(const std::string& text, RecordLimits limits, PieceSizes sizes = {}) {
  FileLines lines(
      [text] {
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
      },
      sizes);
  RecordReader reader(lines, limits);
  ReadRecords read;
  Record record;
  while (reader.next(record)) {
    std::vector<std::string>& kept = read.records.emplace_back();
    for (const Line& line : record) {
      std::string xref = line.xref.empty() ? "" : "@" + std::string(line.xref) + "@ ";
      kept.push_back(std::to_string(line.level) + " " + xref + std::string(line.value));
    }
  }
  EXPECT_TRUE(reader.status().ok) << reader.status().message;
  read.cutLines = reader.cutLines();
  read.firstCutLine = reader.firstCutLine();
  read.counts = reader.counts();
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
  EXPECT_EQ(read.records[1], (std::vector<std::string>{"0 @I1@ ", "1 A", "2 x", "1 kept"}));
  EXPECT_EQ(read.records[2], (std::vector<std::string>{"0 @I2@ ", "1 B"}));
  EXPECT_EQ(read.cutLines, 5);
  EXPECT_EQ(read.firstCutLine, 6);

  ReadRecords roomy = readRecords(text, {});
  EXPECT_EQ(roomy.records[1],
            (std::vector<std::string>{"0 @I1@ ", "1 A", "2 x", "1 kept\ntoo", "1 ", "2 1900",
                                      "1 one", "1 twothree", "1 four"}));
  EXPECT_EQ(roomy.cutLines, 0);
}

// A record's lines point into the piece of the file read last until the
// next piece is read over it: whatever the pieces, the records are the same.
TEST(RecordReader, RecordsOverPiecesAreTheRecordsOfTheWholeFile) {
  std::string text =
      "0 HEAD\r\n1 CHAR UTF-8\r\n"
      "0 @I1@ INDI\r\n1 NAME J\xC3\xB6rg /Smith/\r\n1 NOTE one\r\n2 CONC  two\r\n2 CONT three\r\n"
      "1 _UID x\r\n2 _SUB y\r\n1 FAMS @F1@\r\n"
      "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 NOTE " +
      std::string(300, 'n') +
      "\r\n2 CONC end\r\n"
      "0 @N1@ NOTE a\r\n1 CONT b\r\n0 TRLR\r\n";
  ReadRecords whole = readRecords(text, {});
  ASSERT_EQ(whole.records.size(), 4u);
  // One blank ends the tag CONC and the second belongs to the value, hence "one two"; _UID takes
  // _SUB with it.
  EXPECT_EQ(whole.records[1], (std::vector<std::string>{"0 @I1@ ", "1 J\xC3\xB6rg /Smith/",
                                                        "1 one two\nthree", "1 @F1@"}));
  EXPECT_EQ(whole.records[3], (std::vector<std::string>{"0 @N1@ a\nb"}));
  // The NOTE of 300 letters is longer than the largest size here, 80.
  for (std::size_t piece = 1; piece <= 80; ++piece) {
    SCOPED_TRACE(piece);
    ReadRecords read = readRecords(text, {}, {piece, std::size_t{1} << 20, 40});
    EXPECT_EQ(read.records, whole.records);
  }
}

// A line that is not of GEDCOM form is left out with what is under it; a
// CONC or CONT after it at the level the left-out lines reached continues
// nothing (it is counted as malformed), never a line of the record before,
// whose joined value is gone by then.
TEST(RecordReader, ContinuationAfterLeftOutLinesContinuesNothingOfTheRecordBefore) {
  const std::string first =
      "0 HEAD\n0 @I1@ INDI\n1 NAME A\n2 GIVN " + std::string(40, 'g') + "\n3 CONC " +
      std::string(40, 'h') + "\n";
  struct Case {
    const char* name;
    std::string second;
    long malformed;
    int firstMalformed;
  };
  const Case cases[] = {
      {"CONT after malformed lines", "0 @I2@ INDI\n1 NAME D\n2 !x\n3 !y\n3 CONT marker\n0 TRLR\n",
       3, 8},
      {"CONT under malformed lines below a malformed line at level 0",
       "0 @x\n2 x\n2!m\n2 CONT marker\n0 @I2@ INDI\n1 NAME D\n0 TRLR\n", 3, 6},
      {"CONC after a level jump", "0 @I2@ INDI\n1 NAME D\n3 SOUR x\n4 !y\n3 CONC marker\n0 TRLR\n",
       2, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadRecords read = readRecords(first + c.second, {});
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records[1], (std::vector<std::string>{"0 @I1@ ", "1 A",
                                                         "2 " + std::string(40, 'g') +
                                                             std::string(40, 'h')}));
    EXPECT_EQ(read.records[2], (std::vector<std::string>{"0 @I2@ ", "1 D"}));
    EXPECT_EQ(read.counts.malformedLines.firstLine, c.firstMalformed);
    EXPECT_EQ(read.counts.malformedLines.count, c.malformed);
  }
}

}  // namespace
}  // namespace gedcom
