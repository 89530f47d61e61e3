/*
 * Checks the text of report lines at two levels. The first tests call the formatting functions
 * directly and compare strings; the PrinterPaging tests send a person through the text listener to
 * a printer and check the bytes, the running line count and the index entry. That fixture reads
 * its one person once, and each test sets the page settings it depends on before writing.
 */
#include "report/report_line_writer.h"

#include <gtest/gtest.h>

#include "paf/packed_date.h"
#include "report/report_sections.h"
#include "testing/report_harness.h"

namespace report {
namespace {

using testing_support::FamilyBuilder;
using testing_support::OneManRun;

TEST(LifeYears, ChristeningAndBurialStandInForMissingYears) {
  struct Case {
    const char* birth;
    const char* christening;
    const char* death;
    const char* burial;
    const char* expected;
  } cases[] = {
      {"", "", "", "", ""},
      {"1850", "", "1921", "", " (1850-1921)"},
      {"1850", "", "", "", " (1850-)"},
      {"", "", "1921", "", " (1921)"},
      {"", "3 MAR 1851", "", "", " (1851-)"},
      {"", "", "", "4 APR 1922", " (1922)"},
      {"1850", "1851", "1921", "1922", " (1850-1921)"},
  };
  for (const Case& c : cases) {
    paf::IndividualRecord person;
    // An empty string becomes a default PackedDate, which the expected texts rely on counting as
    // an unknown year.
    auto date = [](const char* text) { return *text ? paf::encodeDate(text) : paf::PackedDate{}; };
    person.birthDate = date(c.birth);
    person.christeningDate = date(c.christening);
    person.deathDate = date(c.death);
    person.burialDate = date(c.burial);
    EXPECT_EQ(LifeYears(person), c.expected)
        << c.birth << "/" << c.christening << "/" << c.death << "/" << c.burial;
  }
}

TEST(ReportLineText, RinRightAlignedInSixColumns) {
  FamilyBuilder f;
  f.man("John");
  paf::Database db = f.database("/nowhere/");
  paf::IndividualRecord john;
  paf::readIndividual(db, 1, john);
  // The number printed is the argument, not the RIN 1 the record was read from: 7 gets five blanks
  // before it, 123456 fills the width and gets none.
  EXPECT_EQ(ReportLineText(db, 7, john), "     7.  John SMITH");
  EXPECT_EQ(ReportLineText(db, 123, john), "   123.  John SMITH");
  EXPECT_EQ(ReportLineText(db, 123456, john), "123456.  John SMITH");
}

// Drives the line writer on its own, with the printer as destination.
struct PrinterPaging : ::testing::Test, OneManRun {
  // These references bind to the base's pieces, which exist by then because bases are constructed
  // before members.
  paf::IndividualRecord& person = pieces.person;
  ReportRun& run = pieces.run;

  PrinterPaging() : OneManRun("Pat") {
    h.settings.destination = report::OutputDestination::Printer;
    paf::readIndividual(h.db, rin, person);
  }
  // The line as the text prints it, and its index entry.
  void writeLine() {
    // ListedPerson holds only a reference to the facts, so they stay in a local that outlives the
    // call.
    PersonFacts facts = personFacts(person);
    pieces.text.person({rin, facts, " - c"});
    AppendIndexEntry(run, rin, facts, " - c");
  }
};

TEST_F(PrinterPaging, EjectsAtPaperHeightLessBottomMargin) {
  h.settings.paperHeight = 66;
  h.settings.bottomMargin = 6;
  h.settings.topMargin = 3;
  h.settings.leftMargin = 2;
  // The page ends at 66 - 6 = 60 lines, so from 58 the first line gives 59 and the second reaches
  // the limit.
  h.settings.lineCount = 58;
  writeLine();
  EXPECT_EQ(h.settings.lineCount, 59);
  writeLine();  // the 60th line ends the page
  EXPECT_EQ(h.settings.lineCount, 3);
  std::string line = "       1.  Pat SMITH\r\n";
  // Seven blanks are the left margin of 2 plus five of RIN padding; after the form feed come three
  // line ends, matching the count of 3.
  EXPECT_EQ(h.printer.bytes(), line + line + "\f\r\n\r\n\r\n");
  EXPECT_EQ(h.screen.transcript().size(), 2u);
}

TEST_F(PrinterPaging, TopMarginZeroAndBottomBeyondHeight) {
  h.settings.topMargin = 0;
  h.settings.paperHeight = 10;
  // The limit is 10 - 10 = 0, so every line ends its page; even with no top margin one line end
  // follows the form feed.
  h.settings.bottomMargin = 10;
  h.settings.lineCount = 0;
  writeLine();
  writeLine();
  std::string line = "     1.  Pat SMITH\r\n";
  EXPECT_EQ(h.printer.bytes(), line + "\f\r\n" + line + "\f\r\n");
  EXPECT_EQ(h.settings.lineCount, 0);
}

TEST_F(PrinterPaging, IndexEntryIsKeptForTheIndex) {
  writeLine();
  ASSERT_EQ(run.index.size(), 1u);
  EXPECT_EQ(run.index.text(0), "SMITH, Pat - c");
  EXPECT_EQ(run.index.rin(0), rin);
}

}  // namespace
}  // namespace report
