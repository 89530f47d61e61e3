#include "gedcom/gedcom_date.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gedcom {
namespace {

using paf::DateParts;

// The rows below fill these fields by position, so a change of their order has to be made in the
// table too.
struct DateCase {
  std::string value;
  DateParts parts;  // day, month, year, modifier
  DateLoss loss;
};

TEST(GedcomDate, EveryFormBecomesItsPackedDate) {
  const int bef = paf::kBeforeDate, abt = paf::kAboutDate, plain = paf::kPlainDate,
            aft = paf::kAfterDate;
  std::string many;
  for (int i = 0; i < 20; ++i) many += " WORD";
  std::vector<DateCase> cases = {
      {"12 JAN 1850", {12, 1, 1850, plain}, DateLoss::None},
      {"jan 1850", {0, 1, 1850, plain}, DateLoss::None},
      {"1850", {0, 0, 1850, plain}, DateLoss::None},
      {"ABT 3 MAR 1901", {3, 3, 1901, abt}, DateLoss::None},
      {"CAL 1901", {0, 0, 1901, abt}, DateLoss::None},
      {"EST DEC 1901", {0, 12, 1901, abt}, DateLoss::None},
      {"BEF 1840", {0, 0, 1840, bef}, DateLoss::None},
      {"AFT 31 DEC 4095", {31, 12, 4095, aft}, DateLoss::None},
      {"BET 1850 AND 1860", {0, 0, 1850, abt}, DateLoss::Range},
      {"FROM 2 MAY 1850 TO 1860", {2, 5, 1850, abt}, DateLoss::Range},
      {"FROM 1850", {0, 0, 1850, abt}, DateLoss::Range},
      {"TO 1860", {0, 0, 1860, abt}, DateLoss::Range},
      {"12 JAN 1750/51", {12, 1, 1750, plain}, DateLoss::DualYear},
      {"ABT 1750/51", {0, 0, 1750, abt}, DateLoss::DualYear},
      {"INT 12 JAN 1850 (the week after the flood)", {12, 1, 1850, plain}, DateLoss::Phrase},
      {"(in the spring of 1850)", {0, 0, 1850, plain}, DateLoss::YearOnly},
      {"@#DJULIAN@ 12 JAN 1700", {12, 1, 1700, plain}, DateLoss::Julian},
      {"@#DHEBREW@ 5610", {0, 0, 0, bef}, DateLoss::Dropped},
      {"@#DGREGORIAN@ 12 JAN 1850", {12, 1, 1850, plain}, DateLoss::None},
      {"32 JAN 1850", {0, 1, 1850, plain}, DateLoss::ImpossibleDay},
      {"12 JANUARY 1850", {12, 1, 1850, plain}, DateLoss::None},
      {"12 JAM 1850", {0, 0, 1850, plain}, DateLoss::YearOnly},
      {"12 EDC 1850", {0, 0, 1850, plain}, DateLoss::YearOnly},
      {"5000", {0, 0, 0, bef}, DateLoss::Dropped},
      {"44 B.C.", {0, 0, 0, bef}, DateLoss::BeforeChrist},
      {"unknown", {0, 0, 0, bef}, DateLoss::Dropped},
      {"", {0, 0, 0, bef}, DateLoss::None},
      // Near the usual form, read the long way.
      {"ABT  1850", {0, 0, 1850, abt}, DateLoss::None},
      {" 12 JAN 1850 ", {12, 1, 1850, plain}, DateLoss::None},
      {"12\tJAN 1850", {12, 1, 1850, plain}, DateLoss::None},
      {"012 JAN 01850", {12, 1, 1850, plain}, DateLoss::None},
      {"0 JAN 1850", {0, 1, 1850, plain}, DateLoss::ImpossibleDay},
      {"12 JAN 0", {0, 0, 0, bef}, DateLoss::Dropped},
      {"ABT", {0, 0, 0, bef}, DateLoss::Dropped},
      {"BEF 1 2 1850", {0, 0, 1850, bef}, DateLoss::YearOnly},
      {"AFT 1 JAN 1850 1860", {0, 0, 1850, aft}, DateLoss::YearOnly},
      // Values of more words than a date form reads, each deciding word
      // after the sixteenth.
      {"ABT 1850" + many + " BC", {0, 0, 0, bef}, DateLoss::BeforeChrist},
      {"BET 1850" + many + " AND 1860", {0, 0, 1850, abt}, DateLoss::YearOnly},
      {"INT 1850" + many + " (phrase)", {0, 0, 1850, plain}, DateLoss::YearOnly},
      {"@#DGREGORIAN@ 1850" + many, {0, 0, 1850, plain}, DateLoss::YearOnly},
      // Qualifiers as people write them.
      {"abt. 1200", {0, 0, 1200, abt}, DateLoss::None},
      {"About 3 Mar 1901", {3, 3, 1901, abt}, DateLoss::None},
      {"circa 1750", {0, 0, 1750, abt}, DateLoss::None},
      {"ca. 1750", {0, 0, 1750, abt}, DateLoss::None},
      {"c. 1750", {0, 0, 1750, abt}, DateLoss::None},
      {"bef. 1840", {0, 0, 1840, bef}, DateLoss::None},
      {"Before Jan 1840", {0, 1, 1840, bef}, DateLoss::None},
      {"aft. 12 Jan 1850", {12, 1, 1850, aft}, DateLoss::None},
      {"after 1850", {0, 0, 1850, aft}, DateLoss::None},
      {"cat 1850", {0, 0, 1850, plain}, DateLoss::YearOnly},
      // Years under 100 in free forms.
      {"abt. 50 AD", {0, 0, 50, abt}, DateLoss::None},
      {"ABT 50", {0, 0, 50, abt}, DateLoss::None},
      {"12 MAR 33 A.D.", {12, 3, 33, plain}, DateLoss::None},
      // A hyphened dual year keeps its day and month.
      {"28 Jan 1456-1457", {28, 1, 1456, plain}, DateLoss::DualYear},
      {"28 Jan 1456-", {0, 0, 1456, plain}, DateLoss::YearOnly},
      // A day the month does not have.
      {"31 FEB 1800", {0, 2, 1800, plain}, DateLoss::ImpossibleDay},
      {"29 FEB 1801", {0, 2, 1801, plain}, DateLoss::ImpossibleDay},
      {"29 FEB 1804", {29, 2, 1804, plain}, DateLoss::None},
      {"31 APR 1850", {0, 4, 1850, plain}, DateLoss::ImpossibleDay},
      {"30 APR 1850", {30, 4, 1850, plain}, DateLoss::None},
      // Calendars whose years are not the Gregorian's are dropped.
      {"@#DFRENCH R@ 11 NIVO 0012", {0, 0, 0, bef}, DateLoss::Dropped},
      {"@#DFRENCH R@ 1799", {0, 0, 0, bef}, DateLoss::Dropped},
      {"@#DHEBREW@ 1 TSH 3800", {0, 0, 0, bef}, DateLoss::Dropped},
      // Dates as people write them: months written out or abbreviated,
      // ordinal days, weekdays, the month first, no year.
      {"20 November 1925", {20, 11, 1925, plain}, DateLoss::None},
      {"Friday, 20th November 1925", {20, 11, 1925, plain}, DateLoss::None},
      {"November 20, 1925", {20, 11, 1925, plain}, DateLoss::None},
      {"abt. Sept. 3rd 1850", {3, 9, 1850, abt}, DateLoss::None},
      {"1st Mar. 1850", {1, 3, 1850, plain}, DateLoss::None},
      {"Dec 1850", {0, 12, 1850, plain}, DateLoss::None},
      {"10 JAN", {10, 1, 0, plain}, DateLoss::None},
      {"bef. February", {0, 2, 0, bef}, DateLoss::None},
      {"Novem 1850", {0, 0, 1850, plain}, DateLoss::YearOnly},
      {"Sun 1850", {0, 0, 1850, plain}, DateLoss::None},
      // Free text: the first date, the qualifier before it kept.
      {"abt. 56 (or 171?)", {0, 0, 56, abt}, DateLoss::TrailingText},
      {"12 JAN 1850 (at home)", {12, 1, 1850, plain}, DateLoss::TrailingText},
      {"1850 or 1851", {0, 0, 1850, plain}, DateLoss::TrailingText},
      {"aft. 1850?", {0, 0, 1850, aft}, DateLoss::YearOnly},
      {"abt. spring 1850", {0, 0, 1850, abt}, DateLoss::YearOnly},
      // Before Christ, in any calendar: dropped, never taken for AD.
      {"@#DJULIAN@ 12 JUL 100 BC", {0, 0, 0, bef}, DateLoss::BeforeChrist},
      {"100 BCE", {0, 0, 0, bef}, DateLoss::BeforeChrist},
      {"JULIAN 12 JUL 100 BCE", {0, 0, 0, bef}, DateLoss::BeforeChrist},
      // One rule for days: a valid one is kept, an invalid one dropped and
      // counted, by the date's own calendar.
      {"29 FEB 1900", {0, 2, 1900, plain}, DateLoss::ImpossibleDay},
      {"29 FEB 2000", {29, 2, 2000, plain}, DateLoss::None},
      {"32 JAN 1900", {0, 1, 1900, plain}, DateLoss::ImpossibleDay},
      {"@#DJULIAN@ 29 FEB 1900", {29, 2, 1900, plain}, DateLoss::Julian},
      {"@#DJULIAN@ 19 AUG 14", {19, 8, 14, plain}, DateLoss::Julian},
      {"@#DJULIAN@ 30 FEB 1700", {0, 2, 1700, plain}, DateLoss::ImpossibleDay},
      // Calendars named by a word, before the date or after its qualifier.
      {"BEF JULIAN 1700", {0, 0, 1700, bef}, DateLoss::Julian},
      {"BET @#DJULIAN@ 1700 AND @#DJULIAN@ 1710", {0, 0, 1700, abt}, DateLoss::Range},
      {"GREGORIAN 1 MAR 1900", {1, 3, 1900, plain}, DateLoss::None},
      {"HEBREW 1 TSH 5610", {0, 0, 0, bef}, DateLoss::Dropped},
      {"FRENCH_R 1 VEND 12", {0, 0, 0, bef}, DateLoss::Dropped},
      {"@#DUNKNOWN@ 1 JAN 1850", {0, 0, 1850, plain}, DateLoss::YearOnly},
      // The phrases the export writes come back as their date; other
      // phrases keep their year alone.
      {"(10 JAN)", {10, 1, 0, plain}, DateLoss::None},
      {"(ABT SEE NOTE)", {0, 13, 0, abt}, DateLoss::None},
      {"(SEE NOTE 1901)", {0, 13, 1901, plain}, DateLoss::None},
      {"(BEF 5 1850)", {5, 0, 1850, bef}, DateLoss::None},
      {"(31 FEB 1800)", {31, 2, 1800, plain}, DateLoss::None},
      {"(see note 1901)", {0, 13, 1901, plain}, DateLoss::None},
      {"(1901)", {0, 0, 1901, plain}, DateLoss::YearOnly},
      {"(10 JAN 1850)", {0, 0, 1850, plain}, DateLoss::YearOnly},
      {"(SEE NOTES 1901)", {0, 0, 1901, plain}, DateLoss::YearOnly},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.value);
    DateReading reading = readGedcomDate(c.value);
    EXPECT_EQ(paf::decodeDate(reading.date), c.parts);
    EXPECT_EQ(reading.loss, c.loss);
  }
}

TEST(GedcomDate, EveryPackedDatePatternReadsBackThroughItsText) {
  int mismatches = 0;
  auto check = [&](int day, int month, int year) {
    if (year == 0 && month == 0 && day == 0) return;  // no date: nothing is written
    for (int modifier = 0; modifier <= 3; ++modifier) {
      paf::PackedDate date = paf::packDate({day, month, year, modifier});
      std::string text = gedcomDateText(date);
      DateReading back = readGedcomDate(text);
      if (back.date != date || back.loss != DateLoss::None) {
        if (++mismatches <= 5) ADD_FAILURE() << text;
      }
    }
  };
  // Every year, with the months and the days at their edges; then every
  // day of every month (the see-note one too) for years at their edges.
  for (int year = 0; year <= 4095; ++year) {
    for (int month = 0; month <= 13; ++month) {
      for (int day : {0, 1, 9, 10, 28, 29, 30, 31}) check(day, month, year);
    }
  }
  for (int year : {0, 1, 9, 10, 99, 100, 999, 1000, 1800, 1804, 1900, 2000}) {
    for (int month = 0; month <= 13; ++month) {
      for (int day = 0; day <= 31; ++day) check(day, month, year);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(GedcomDate, DatesGedcomCannotWriteBecomePhrases) {
  EXPECT_EQ(gedcomDateText(paf::packDate({12, 1, 0, paf::kPlainDate})), "(12 JAN)");
  EXPECT_EQ(gedcomDateText(paf::packDate({1, 13, 0, paf::kPlainDate})), "(1 SEE NOTE)");
  EXPECT_EQ(gedcomDateText(paf::packDate({5, 0, 1850, paf::kAboutDate})), "(ABT 5 1850)");
  EXPECT_TRUE(needsDatePhrase(paf::packDate({5, 0, 1850, paf::kAboutDate})));
  EXPECT_EQ(gedcomDateText(paf::packDate({31, 2, 1800, paf::kPlainDate})), "(31 FEB 1800)");
  EXPECT_EQ(gedcomDateText(paf::packDate({29, 2, 1804, paf::kPlainDate})), "29 FEB 1804");
  EXPECT_EQ(gedcomDateText(paf::packDate({29, 2, 1900, paf::kPlainDate})), "(29 FEB 1900)");
  EXPECT_EQ(gedcomDateText(paf::PackedDate{}), "");
  EXPECT_FALSE(needsDatePhrase(paf::PackedDate{}));
  // A damaged record's month beyond 13, with no day and no year, leaves
  // nothing to write, whatever its modifier.
  for (int month : {14, 15}) {
    for (int modifier : {paf::kPlainDate, paf::kBeforeDate, paf::kAboutDate}) {
      EXPECT_EQ(gedcomDateText(paf::packDate({0, month, 0, modifier})), "") << month;
    }
  }
  EXPECT_EQ(gedcomDateText(paf::packDate({0, 14, 1850, paf::kBeforeDate})), "(BEF 1850)");
}

}  // namespace
}  // namespace gedcom
