#pragma once

#include <string>
#include <string_view>

#include "paf/packed_date.h"

namespace gedcom {

// What a GEDCOM date lost on its way into a packed date.
enum class DateLoss {
  None,
  Range,          // BET x AND y, FROM x TO y, FROM x, TO y: the first date, about
  DualYear,       // 1750/51, 1456-1457: the first year
  ImpossibleDay,  // 31 FEB 1800: a day the month does not have, dropped
  Phrase,         // INT date (phrase): the date kept, the phrase dropped
  TrailingText,   // "ABT 56 (or 171?)": the first date kept, the words after it dropped
  Julian,         // a Julian date: kept as written, not converted
  YearOnly,       // a date phrase, an unknown calendar, a form not understood: its year
  BeforeChrist,   // "44 BC", "100 BCE": no year before 1 fits, dropped
  Dropped,        // nothing that could be read as a year: no date
};

struct DateReading {
  paf::PackedDate date;  // all zero for no date
  DateLoss loss = DateLoss::None;
};

// A GEDCOM date value ("12 JAN 1850", "ABT 1850", "BET 1850 AND 1860",
// "@#DJULIAN@ 1700", "(in the spring)") as a packed date: ABT, CAL and EST
// are about (and so are the free forms "abt.", "about", "circa", "ca.",
// "c."); BEF before; AFT after (also "bef.", "before", "aft.", "after").
// Month names and keywords are read in any case, months also written out
// or abbreviated ("November", "Nov.", "Sept"), days also as ordinals
// ("20th"), a weekday before the date passed over ("Friday, 20th November
// 1925"), the month also before the day ("November 20, 1925"); a day and
// month need no year ("10 JAN"); "AD" after the year is passed over. Years
// from 1 to 4095 only: a date before Christ is dropped. A day the month
// does not have (by the Gregorian rule, or the Julian one for a Julian
// date) is dropped, the month and year kept. Julian dates ("@#DJULIAN@",
// or the word JULIAN) are kept as written; French Republican and Hebrew
// dates have no year that fits and are dropped. Of free text the first
// date is read, a qualifier before it kept. A phrase that gedcomDateText
// writes is read back as its date.
DateReading readGedcomDate(std::string_view value);

// The packed date as a GEDCOM value: "BEF 12 JAN 1850", "ABT 1850"; a date
// GEDCOM cannot write (no year, a day without a month, the "see note" month)
// becomes a date phrase, "(12 JAN)", "(SEE NOTE)", and so does a day the
// month does not have, "(31 FEB 1800)". Empty for a date with no day, month
// or year.
std::string gedcomDateText(const paf::PackedDate& date);

// Whether gedcomDateText gives a date phrase for this date.
bool needsDatePhrase(const paf::PackedDate& date);

}  // namespace gedcom
