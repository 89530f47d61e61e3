/*
 * Checks how RIN lists are split and parsed, how refusals are worded, and how RinListReader copes
 * with entries that cross its pieces. Refusals are tested against small databases built in memory,
 * and the reader against an in-memory input file, so no test here touches the disk.
 */
#include "inputs/rin_list.h"

#include <gtest/gtest.h>

#include "paf/database.h"
#include "paf/database_writer.h"

namespace inputs {
namespace {

paf::Database databaseOf(std::size_t people) {
  paf::NewDatabase input;
  for (std::size_t i = 0; i < people; ++i) {
    paf::NewIndividual person;
    person.given1 = "Ann";
    person.surname = "Roe";
    input.individuals.push_back(person);
  }
  paf::BuildResult built = paf::buildDatabaseFiles(input);
  // EXPECT rather than ASSERT, because ASSERT can return only from a void function.
  EXPECT_TRUE(built.status.ok) << built.status.message;
  // "/db/" is just the directory recorded in the result; the records come from the bytes passed
  // along.
  return paf::databaseFromBytes("/db/", built.files.names, built.files.individuals,
                                built.files.marriages);
}

TEST(RinRefusal, SaysWhichRinsTheDatabaseHolds) {
  paf::Database three = databaseOf(3);
  paf::Database none = databaseOf(0);
  struct Case {
    const paf::Database* db;
    std::string text;
    std::string refusal;
  };
  const Case cases[] = {
      {&three, "3", ""},
      {&three, "4", "RIN 4 is not in the database (RINs must be between 1 and 3)"},
      {&three, "0", "RIN 0 is not in the database (RINs must be between 1 and 3)"},
      {&three, "x", "'x' is not a RIN"},
      {&none, "1", "RIN 1 is not in the database (it holds nobody)"},
  };
  for (const Case& c : cases) {
    std::vector<RinEntry> entries = parseRinList(c.text);
    // Stops the test before entries[0] is used on an empty list.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(rinRefusal(entries[0], *c.db), c.refusal) << c.text;
  }
}

TEST(RinList, SplitsOnLineEndsBlanksAndCommas) {
  std::vector<RinEntry> entries = parseRinList("12 15\r\n\r\n7,8 ,  9\n  \n44");
  std::vector<std::int64_t> numbers;
  for (const RinEntry& e : entries) {
    EXPECT_TRUE(e.isNumber) << e.text;
    numbers.push_back(e.number);
  }
  EXPECT_EQ(numbers, (std::vector<std::int64_t>{12, 15, 7, 8, 9, 44}));
  EXPECT_TRUE(parseRinList("").empty());
  EXPECT_TRUE(parseRinList(" \r\n , \n   ").empty());
}

TEST(RinList, KeepsTextThatIsNotANumberForTheMessage) {
  // The last entry has 14 digits, more than the 12 parseRin accepts, so it stays text.
  std::vector<RinEntry> entries = parseRinList("3 x7 -2 +5 99999999999999");
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_TRUE(entries[0].isNumber);
  EXPECT_FALSE(entries[1].isNumber);
  EXPECT_EQ(entries[1].text, "x7");
  // A negative entry still parses as a number; rejecting it as out of range is left to rinRefusal.
  EXPECT_EQ(entries[2].number, -2);
  EXPECT_EQ(entries[3].number, 5);
  EXPECT_FALSE(entries[4].isNumber);
}

TEST(RinListReader, ReadsPieceByPieceWhateverTheLength) {
  // Entries across the 64 KB pieces of the reader, and one entry far longer
  // than any number, which keeps only its start for the message.
  std::string bytes;
  // Both separators take two bytes, so these entries fill 198,894 bytes and cross three boundaries
  // of 65,536-byte pieces.
  for (int i = 1; i <= 30000; ++i) bytes += std::to_string(i) + (i % 7 == 0 ? "\r\n" : ", ");
  bytes += std::string(200000, '9') + " 5";
  struct Bytes : host::InputFile {
    std::string data;
    size_t at = 0;
    host::Status read(std::string& piece, size_t limit) override {
      // At the end of the data substr gives an empty piece, which the reader takes as the end of
      // the file.
      piece = data.substr(at, limit);
      at += piece.size();
      return host::Status::success();
    }
  };
  auto file = std::make_unique<Bytes>();
  file->data = bytes;
  RinListReader reader(std::move(file));
  std::vector<RinEntry> read;
  RinEntry entry;
  while (reader.next(entry)) read.push_back(entry);
  // next() returns false for a read error as well as at the end, so the status must be checked.
  EXPECT_TRUE(reader.status().ok);
  // The 30,000 numbers, the long run of nines and the final 5.
  ASSERT_EQ(read.size(), 30002u);
  for (int i = 1; i <= 30000; ++i) ASSERT_EQ(read[i - 1].number, i) << i;
  EXPECT_FALSE(read[30000].isNumber);
  EXPECT_EQ(read[30000].text, std::string(40, '9') + "...");
  EXPECT_EQ(read[30001].number, 5);
}

}  // namespace
}  // namespace inputs
