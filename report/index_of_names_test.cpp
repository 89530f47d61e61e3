/*
 * Checks the sorted index of names, from the single 80-byte element up to whole runs of
 * PrintIndexOfNames over hand-made entries. Entries go into an IndexEntries, through a store's
 * record array and out to a listener, which is either a TextReport writing to screen, printer or
 * file, or a recorder keeping each line with the person it names. The sorting and layout tests
 * share a fixture that gtest builds anew for each test, so entries do not carry over. The last
 * tests make the printer, the reading back or the creation of the array fail, and check both the
 * outcome and what was told before it.
 */
#include "report/index_of_names.h"

#include <gtest/gtest.h>

#include "store/expanded_memory.h"
#include "store/memory_blocks.h"
#include "store/store.h"
#include "testing/report_harness.h"

namespace report {
namespace {

using testing_support::FamilyBuilder;
using testing_support::OneManRun;
using testing_support::ParseTranscript;
using testing_support::RecordingListener;
using testing_support::ReportHarness;

TEST(IndexElement, PadsCutsAndTrims) {
  IndexEntry short_ = MakeIndexElement("SMITH, Ann - c");
  // The text is 14 characters long, so byte 14 is the first padding blank, byte 78 the last one,
  // and byte 79 the closing zero.
  EXPECT_EQ(short_[14], ' ');
  EXPECT_EQ(short_[78], ' ');
  EXPECT_EQ(short_[79], '\0');
  EXPECT_EQ(IndexElementText(short_), "SMITH, Ann - c");
  std::string longLine(100, 'x');
  IndexEntry cut = MakeIndexElement(longLine);
  EXPECT_EQ(IndexElementText(cut), std::string(79, 'x'));
  EXPECT_EQ(IndexElementText(MakeIndexElement("")), "");
}

// Trailing blanks and zero bytes are dropped in words of eight: the text
// ends right wherever its last other byte lies, and inner blanks and zero
// bytes stay.
TEST(IndexElement, TrimsToTheLastByteThatIsNeitherBlankNorZero) {
  // 79 is the longest text an element holds. Running through every length puts the last text byte
  // at each position within a word of eight, so both the word loop and the byte loop of
  // IndexElementText have to stop correctly.
  for (size_t end = 1; end <= 79; ++end) {
    IndexEntry element = MakeIndexElement(std::string(end, 'a'));
    // The two guards keep the last 'a' in place: with end 1 it is byte 0, and with end 2 it is
    // byte end / 2 = 1.
    if (end > 1) element[0] = ' ';
    if (end > 2) element[end / 2] = '\0';
    // Every third padding byte becomes zero, so the words to be trimmed mix blanks with zero
    // bytes.
    for (size_t k = end; k < 79; k += 3) element[k] = '\0';
    std::string_view text = IndexElementText(element);
    ASSERT_EQ(text.size(), end) << "text of " << end << " bytes";
    EXPECT_EQ(text.back(), 'a');
  }
}

// Runs the index on its own over hand-made entries.
struct IndexOnly : ::testing::Test, OneManRun {
  IndexOnly() : OneManRun("Only") {}

  TextReport& text = pieces.text;
  IndexEntries entries;
  IndexEntry element{};
  store::ArrayRequest request;

  // Call this once per test: the lines are added to the fixture's entries, but the count covers
  // just the lines of this call, so a second call would print the first entries again. The result
  // is read from the screen, so tests of the printer or the file ignore it and look at the bytes
  // there.
  std::vector<std::string> printIndex(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) entries.add(line);
    auto count = static_cast<std::int32_t>(lines.size());
    // EXPECT is used because gtest's ASSERT macros return without a value, which does not compile
    // in a function returning a vector.
    EXPECT_EQ(PrintIndexOfNames(entries, text, h.store, count, false, element, request).end,
              ReportEnd::Completed);
    return ParseTranscript(h.screen.transcript()).index;
  }
};

TEST_F(IndexOnly, SortsByBytesCommaAfterSpaceCapitalsFirst) {
  std::vector<std::string> printed = printIndex({
      "SMITHSON, Al - c",
      "SMITH, bob - c",
      "SMITH JONES, Cy - c",
      "SMITH, Bob - c",
      "SMITH-LEE, Di - c",
      "SMITH, Ann - i",
  });
  // The byte after SMITH decides first: blank is 32, comma 44, hyphen 45 and 'S' 83. Between the
  // two Bobs it is 'B' (66) before 'b' (98).
  EXPECT_EQ(printed, (std::vector<std::string>{
                         "SMITH JONES, Cy - c",
                         "SMITH, Ann - i",
                         "SMITH, Bob - c",
                         "SMITH, bob - c",
                         "SMITH-LEE, Di - c",
                         "SMITHSON, Al - c",
                     }));
}

TEST_F(IndexOnly, PrinterIndexStartsANewPageWithoutTitleAndPages) {
  h.settings.destination = report::OutputDestination::Printer;
  h.settings.compressed = -1;
  h.settings.compressOffCount = 2;
  // With a count of 2, just 27 and 18 are expected at the printer, as \x1b\x12; the zeros that
  // fill up the array are not sent.
  h.settings.compressOffCodes = {27, 18, 0, 0, 0};
  h.settings.topMargin = 2;
  h.settings.paperHeight = 5;
  h.settings.bottomMargin = 1;
  printIndex({"B, B - c", "A, A - i", "C, C - c"});
  // Page lines start at the top margin (2); the page ends when they reach 4.
  EXPECT_EQ(h.printer.bytes(),
            "\x1b\x12"
            "\f\r\n\r\n"
            "A, A - i\r\nB, B - c\r\n\f\r\n\r\n"
            "C, C - c\r\n");
}

TEST_F(IndexOnly, FileGetsTitleBlockAndEntries) {
  h.settings.destination = report::OutputDestination::File;
  h.settings.outputFileName = h.dir.file("OUT.TXT");
  printIndex({"B, B - c", "A, A - i"});
  text.finish(true);
  EXPECT_EQ(testing_support::readBytes(h.dir.file("OUT.TXT")),
            "\r\n                                  Index of Names\r\n\r\n"
            "A, A - i\r\nB, B - c\r\n");
}

TEST_F(IndexOnly, NoEntriesPrintsNothing) {
  // PrintIndexOfNames returns on a count of 0 before it creates an array or tells the title, and
  // this still counts as Completed.
  EXPECT_TRUE(printIndex({}).empty());
  EXPECT_FALSE(ParseTranscript(h.screen.transcript()).hasIndexTitle);
}

// A printer that fails from the first send holding `trigger` on.
class FailsOnSeeing : public testing_support::MemoryPrinter {
 public:
  explicit FailsOnSeeing(std::string trigger) : trigger_(std::move(trigger)) {}
  host::Status send(std::string_view bytes) override {
    // The failure is set before the bytes are passed on, so the send holding the trigger already
    // fails. The search covers one send at a time; a trigger split over two sends would go
    // unnoticed.
    if (bytes.find(trigger_) != std::string_view::npos) failWith("printer out of paper");
    return MemoryPrinter::send(bytes);
  }

 private:
  std::string trigger_;
};

// Records each index line with whom it was told it names.
struct IndexLineRecorder : RecordingListener {
  void indexLine(const IndexLine& line) override {
    // The text is copied because it is made from a view of the element, which the next line
    // overwrites.
    lines.push_back({std::string(line.text), line.who.rin, line.who.place});
  }
  // The answer changes the path through PrintIndexOfNames: when true, elements carry their entry's
  // number, are read up to 64 at a time, and equal lines are gathered into a run before they are
  // told.
  bool wantsIndexPeople() const override { return named; }
  bool named = true;
  struct Line {
    std::string text;
    std::int32_t rin;
    // The entry's number in the order added, counting from 0; -1 when the line names no entry.
    std::int32_t place;
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> lines;
};

TEST_F(IndexOnly, TellsTheListenerWhomEachLineNamesAlsoForEqualLines) {
  IndexLineRecorder recorder;
  entries.add("SMITH, Ann - i", 5);
  entries.add("SMITH, Bob - c", 9);
  entries.add("JONES, Cy - sp", 7);
  entries.add("SMITH, Bob - c", 3);
  // One line more than there are entries: a blank line naming no one.
  ASSERT_EQ(PrintIndexOfNames(entries, recorder, h.store, 5, false, element, request).end,
            ReportEnd::Completed);
  // The blank line sorts first because its blanks are below any letter. The two equal Bob lines
  // come from entries 1 and 3, so RIN 9 is told before RIN 3: the order added counts, not the RIN.
  EXPECT_EQ(recorder.lines, (std::vector<IndexLineRecorder::Line>{{"", 0, -1},
                                                                  {"JONES, Cy - sp", 7, 2},
                                                                  {"SMITH, Ann - i", 5, 0},
                                                                  {"SMITH, Bob - c", 9, 1},
                                                                  {"SMITH, Bob - c", 3, 3}}));
}

// Each line names the entry it was made of, in the lines' own order (byte
// for byte as the array sorts them); equal lines name their entries in the
// order they were added.
TEST_F(IndexOnly, EachLineNamesTheEntryItWasMadeOf) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    // The entry numbers expected, in sorted order. In the second case ABBOT is entry 1 and the
    // equal HALE lines are entries 0, 2 and 3, giving 1, 0, 2, 3.
    std::vector<std::int32_t> places;
  };
  // The literal "\x8e" stands apart from "BERG" because a hex escape takes in all hex digits that
  // follow, and B and E would be read as part of it.
  const std::vector<Case> cases = {
      {"no entries", {}, {}},
      {"equal entries in the order added",
       {"HALE, Ann - 2c", "ABBOT, Tom - i", "HALE, Ann - 2c", "HALE, Ann - 2c"},
       {1, 0, 2, 3}},
      {"long names that differ late",
       {"WORTHINGTON-SMYTHE, Alexandra Bea - 5c6r", "WORTHINGTON-SMYTHE, Alexandra Bea - 5c2r",
        "WORTHINGTON-SMYTHE, Alexandra Bea - 5c6r"},
       {1, 0, 2}},
      // The padding blank sorts above a control character and below '!'.
      {"padding compares as a blank", {"SMITH, Al!", "SMITH, Al", "SMITH, Al\x10"}, {2, 1, 0}},
      {"bytes above 127 after ASCII",
       {"\x8e"
        "BERG, Jo - c",
        "ZOLA, Em - c"},
       {1, 0}},
      {"capitals before small letters", {"SMITH, bob - c", "SMITH, Bob - c"}, {1, 0}},
  };
  // The cases can share one store because a completed index releases its array; the entries are
  // made anew, as IndexEntries only grows.
  for (const Case& c : cases) {
    IndexEntries some;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      // RINs start at 100 so that they differ from the places, yet each can be checked as 100 +
      // place.
      some.add(c.lines[i], static_cast<std::int32_t>(100 + i));
    }
    IndexLineRecorder recorder;
    auto count = static_cast<std::int32_t>(c.lines.size());
    ASSERT_EQ(PrintIndexOfNames(some, recorder, h.store, count, false, element, request).end,
              ReportEnd::Completed)
        << c.what;
    std::vector<std::int32_t> places;
    for (const IndexLineRecorder::Line& line : recorder.lines) {
      places.push_back(line.place);
      EXPECT_EQ(line.rin, 100 + line.place) << c.what;
      // The whole line can be compared since each is shorter than 80 characters and ends in
      // neither a blank nor a zero byte; the trailing \x10 is not trimmed.
      EXPECT_EQ(line.text, c.lines[static_cast<size_t>(line.place)]) << c.what;
    }
    EXPECT_EQ(places, c.places) << c.what;
  }
}

TEST(IndexFailure, WriteFailureStopsTheIndexAtTheFailingEntry) {
  FamilyBuilder family;
  family.man("Only");
  ReportHarness h{family};
  h.settings.destination = report::OutputDestination::Printer;
  FailsOnSeeing printer("SMITH, Bob");
  TextReport text(h.db, h.screen, &printer, h.files, h.settings);
  IndexEntries entries;
  for (const char* entry :
       {"SMITH, Cy - c", "SMITH, Ann - i", "SMITH, Bob - c", "SMITH, Dan - c"}) {
    entries.add(entry);
  }
  IndexEntry element{};
  store::ArrayRequest request;
  // Sorted, the entries run Ann, Bob, Cy, Dan, so the printer fails at the second. The loop over
  // the lines then ends, and the outcome takes its message from the listener's status.
  ReportOutcome outcome = PrintIndexOfNames(entries, text, h.store, 4, false, element, request);
  EXPECT_EQ(outcome.end, ReportEnd::Failed);
  EXPECT_EQ(outcome.message, "printer out of paper");
  // Nothing is listed after the entry that could not be printed.
  EXPECT_EQ(ParseTranscript(h.screen.transcript()).index,
            (std::vector<std::string>{"SMITH, Ann - i", "SMITH, Bob - c"}));
}

// Frees the index's array (the store's first) once it has been told
// `freeAt` lines: the array can give no more lines back.
struct ArrayGoesAway : IndexLineRecorder {
  ArrayGoesAway(store::Store& store, size_t freeAt) : store_(store), freeAt_(freeAt) {}
  void indexLine(const IndexLine& line) override {
    IndexLineRecorder::indexLine(line);
    // The line is recorded first, so the count includes it. Testing for equality frees the array
    // once, as the count passes freeAt_ a single time.
    if (lines.size() == freeAt_) {
      static_cast<void>(store::FreeArray(store_, store::HandleOfSlot(1)));
    }
  }

 private:
  store::Store& store_;
  size_t freeAt_;
};

// A line that cannot be read back stops the index with the failure, after
// every line before it and none after, whether or not the lines say whom
// they name (they are then read some lines ahead).
TEST(IndexFailure, ALineThatCannotBeReadBackStopsTheIndexAfterTheLinesBefore) {
  std::vector<std::string> sorted;
  IndexEntries entries;
  for (int i = 99; i >= 0; --i) {
    // Starting at 100 keeps every number at three digits, so byte order equals numeric order.
    // Entries are added from the highest down and put at the front of `sorted`, which leaves it
    // ascending with RIN i + 1 at index i.
    std::string line = "SMITH, Person" + std::to_string(100 + i) + " - c";
    entries.add(line, i + 1);
    sorted.insert(sorted.begin(), line);
  }
  for (bool named : {false, true}) {
    // A store of its own for each round makes the index's array the first one in it, which is the
    // slot the listener frees.
    store::Store arrays;
    ArrayGoesAway listener(arrays, 2);
    listener.named = named;
    IndexEntry element{};
    store::ArrayRequest request;
    ReportOutcome outcome =
        PrintIndexOfNames(entries, listener, arrays, 100, false, element, request);
    EXPECT_EQ(outcome.end, ReportEnd::Failed) << named;
    EXPECT_NE(outcome.message.find("could not be read back"), std::string::npos) << outcome.message;
    ASSERT_GT(listener.lines.size(), 0u) << named;
    // Without names the lines are read singly, so 2 are told before the third read fails. With
    // names the first 64 are already in memory when the array goes, and all 64 are told before the
    // next block fails. The 100 entries exceed that block, so both rounds stop early.
    ASSERT_LT(listener.lines.size(), sorted.size()) << named;
    for (size_t i = 0; i < listener.lines.size(); ++i) {
      EXPECT_EQ(listener.lines[i].text, sorted[i]) << named << " line " << i;
      EXPECT_EQ(listener.lines[i].rin, named ? static_cast<int>(i) + 1 : 0) << named;
    }
  }
}

TEST(IndexFailure, ArrayThatCannotBeCreatedEndsTheProgramWithTheMessage) {
  FamilyBuilder family;
  family.man("Only");
  ReportHarness h{family};
  store::ExpandedMemorySettings noManager;
  noManager.present = false;
  store::ConventionalMemorySettings tiny;
  // The array needs two elements, one more than the count, of at least 80 bytes each. Those 160
  // bytes do not fit in 64, and with no expanded memory either, both attempts to create it fail.
  tiny.freeBytes = 64;
  store::Store starved(noManager, tiny);
  TextReport text(h.db, h.screen, &h.printer, h.files, h.settings);
  IndexEntries entries;
  entries.add("SMITH, Only - i");
  IndexEntry element{};
  store::ArrayRequest request;
  EXPECT_EQ(PrintIndexOfNames(entries, text, starved, 1, false, element, request).end,
            ReportEnd::EndProgram);
  std::vector<std::string> lines = h.screen.transcript();
  // Stops the test here if the screen holds too few lines, since the checks below index into them
  // directly.
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "An error occurred while creating the array for the index.");
  EXPECT_EQ(lines[1], "Error was lack of memory, both EMS and RAM.");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "You did not have sufficient memory to load all your names.");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "Contact the author for help:");
}

}  // namespace
}  // namespace report
