#include "gedcom/record_tally.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gedcom/gedcom_import.h"
#include "testing/realistic_gedcom.h"

namespace gedcom {
namespace {

using namespace std::literals;

struct TallyCase {
  std::string_view text;
  std::size_t people, families, links, records;
};

TEST(RecordTally, CountsTheLinesThatMakeRecordsAndLinks) {
  const TallyCase cases[] = {
      {"0 HEAD\n0 @I1@ INDI\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n0 TRLR\n"sv, 1, 1, 2, 2},
      // CR LF line ends, blanks before the level, tabs, a last line not ended.
      {"0 @I1@ INDI\r\n  1 FAMC @F1@\r\n0\t@F1@\tFAM\r\n1 CHIL @I1@"sv, 1, 1, 2, 2},
      // Levels of two digits, every link tag, ids of other forms.
      {"0 @a b@ INDI\n12 WIFE @x@\n1 FAMS\n1 FAMC @F@\n1 HUSB\n1 CHIL @I@\n"sv, 1, 0, 5, 1},
      // Not records or links: other tags, tags that only begin so, a level
      // other than 0 on a record line, no id, no level, no blank.
      {"0 @S1@ SOUR\n0 @I1@ INDIX\n1 @I2@ INDI\n0 INDI\nINDI\n0 @F1@ FAMS\n1 FAMSX\n"
       "1 HUS\n1 famc\n0@I3@ INDI\n1FAMS @F1@\n0 @I4@\n0 @I5 INDI\n"sv,
       0, 0, 0, 4},
      // UTF-16: nothing is counted.
      {"\xFF\xFE" "0\0 \0@\0I\0" "1\0@\0 \0I\0N\0D\0I\0\n\0"sv, 0, 0, 0, 0},
      {""sv, 0, 0, 0, 0},
  };
  for (const TallyCase& c : cases) {
    RecordTally tally = tallyRecords(c.text);
    EXPECT_EQ(tally.people, c.people) << c.text;
    EXPECT_EQ(tally.families, c.families) << c.text;
    EXPECT_EQ(tally.links, c.links) << c.text;
    EXPECT_EQ(tally.records, c.records) << c.text;
  }
}

// A line cut between two pieces anywhere, even a long one, counts once.
TEST(RecordTally, PiecesCountAsTheWholeDoes) {
  std::string text = "0 HEAD\n0 @" + std::string(30, 'I') + "@ INDI\n1 NOTE " +
                     std::string(200, 'x') + "\n1 FAMS @F1@\n0 @F1@ FAM\n1 WIFE @I@";
  RecordTally whole = tallyRecords(text);
  ASSERT_EQ(whole.people, 1u);
  ASSERT_EQ(whole.families, 1u);
  ASSERT_EQ(whole.links, 2u);
  ASSERT_EQ(whole.records, 2u);
  for (std::size_t size = 1; size <= 40; ++size) {
    RecordTallier tallier;
    for (std::size_t at = 0; at < text.size(); at += size) tallier.add(text.substr(at, size));
    RecordTally pieces = tallier.finish();
    EXPECT_EQ(pieces.people, whole.people) << size;
    EXPECT_EQ(pieces.families, whole.families) << size;
    EXPECT_EQ(pieces.links, whole.links) << size;
    EXPECT_EQ(pieces.records, whole.records) << size;
  }
}

// On a family historian's file the count is what the import reads: the
// lists are made as large as they will be, no more.
TEST(RecordTally, MatchesTheImportOfAGeneratedFamily) {
  std::string text = testing_support::realisticGedcom(3000);
  RecordTally tally = tallyRecords(text);
  ImportResult imported = importGedcom(text, RecordLimit::None);
  ASSERT_TRUE(imported.status.ok) << imported.status.message;
  EXPECT_EQ(tally.people, static_cast<std::size_t>(imported.counts.people));
  EXPECT_GE(tally.families, static_cast<std::size_t>(imported.counts.families));
  EXPECT_GE(tally.records, tally.people + tally.families);
  EXPECT_GT(tally.links, tally.people);
}

// Through an opener, as a file is read; nothing when it cannot be opened.
TEST(RecordTally, ReadsAFileThroughItsOpener) {
  std::string text = testing_support::realisticGedcom(500);
  RecordTally whole = tallyRecords(text);
  EXPECT_GT(whole.people, 0u);
  std::size_t opened = 0;
  RecordTally read = tallyRecords([&]() -> host::OpenInputResult {
    ++opened;
    struct Pieces : host::InputFile {
      std::string_view rest;
      host::Status read(std::string& piece, std::size_t limit) override {
        piece.assign(rest.substr(0, std::min<std::size_t>(limit, 777)));
        rest.remove_prefix(piece.size());
        return host::Status::success();
      }
    };
    auto file = std::make_unique<Pieces>();
    file->rest = text;
    return {host::Status::success(), std::move(file)};
  });
  EXPECT_EQ(opened, 1u);
  EXPECT_EQ(read.people, whole.people);
  EXPECT_EQ(read.families, whole.families);
  EXPECT_EQ(read.links, whole.links);
  RecordTally none = tallyRecords(
      [] { return host::OpenInputResult{host::Status::notFound("no such file"), nullptr}; });
  EXPECT_EQ(none.people + none.families + none.links, 0u);
}

}  // namespace
}  // namespace gedcom
