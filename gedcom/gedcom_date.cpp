#include "gedcom/gedcom_date.h"

#include <algorithm>
#include <array>
#include <vector>

#include "gedcom/value_words.h"
#include "text/text.h"

namespace gedcom {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr int kMaxYear = 4095;

bool isDigits(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The value of a run of digits, held at a bound so a long run cannot overflow.
int numberOf(std::string_view digits) {
  int value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > 99999) return 99999;
  }
  return value;
}

constexpr std::uint32_t packedMonth(std::string_view word) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(word[0])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(word[1])) << 8 |
         static_cast<unsigned char>(word[2]);
}

// A slot of 16 for each month name, so a name is found by one look and one
// comparison: the top bits of its letters times a multiplier, searched for
// when the program is built so that no two names share a slot.
constexpr std::size_t slotOf(std::uint32_t packed, std::uint32_t multiplier) {
  return static_cast<std::uint32_t>(packed * multiplier) >> 28;
}

constexpr bool eachMonthHasItsOwnSlot(std::uint32_t multiplier) {
  std::array<bool, 16> taken{};
  for (std::string_view month : kMonths) {
    std::size_t slot = slotOf(packedMonth(month), multiplier);
    if (taken[slot]) return false;
    taken[slot] = true;
  }
  return true;
}

// 0 when none of the candidates tried works (the build then stops below).
constexpr std::uint32_t findMonthMultiplier() {
  std::uint32_t multiplier = 0x9E3779B1u;
  for (int tries = 0; tries < 100000; ++tries, multiplier += 0x6A09E668u) {
    if (eachMonthHasItsOwnSlot(multiplier | 1u)) return multiplier | 1u;
  }
  return 0;
}

constexpr std::uint32_t kMonthMultiplier = findMonthMultiplier();
static_assert(kMonthMultiplier != 0, "no multiplier gives each month its own slot");

constexpr std::size_t monthSlot(std::uint32_t packed) { return slotOf(packed, kMonthMultiplier); }

struct SlotMonth {
  std::uint32_t packed = 0;
  int number = 0;
};

constexpr std::array<SlotMonth, 16> kMonthSlots = [] {
  std::array<SlotMonth, 16> slots{};
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    std::uint32_t packed = packedMonth(kMonths[i]);
    slots[monthSlot(packed)] = SlotMonth{packed, static_cast<int>(i + 1)};
  }
  return slots;
}();

// The month's number for its three capitals, or 0.
int monthOf(std::string_view word) {
  if (word.size() != 3) return 0;
  std::uint32_t packed = packedMonth(word);
  const SlotMonth& slot = kMonthSlots[monthSlot(packed)];
  return slot.packed == packed ? slot.number : 0;
}

// A date's words from the `skip`th on. Only the first FirstWords::kCapacity
// are kept: no date form reads more than five, and a value with more is read
// by its count alone (too many for a date: the year in its text).
struct DateWords {
  FirstWords first;
  std::size_t skip = 0;
  std::size_t size() const { return first.count - skip; }
  // Whether the word at i is kept to be read.
  bool kept(std::size_t i) const { return skip + i < first.kept(); }
  std::string_view operator[](std::size_t i) const { return first.words[skip + i]; }
};

// Whether the month has the day: by the Gregorian rule (no 29 February in
// 1700, 1800, 1900), or for a Julian date by the Julian one.
bool isPossibleDay(const paf::DateParts& parts, bool julian = false) {
  if (parts.day > paf::daysInMonth(parts.month, parts.year)) return false;
  bool skippedLeapDay = parts.month == 2 && parts.day == 29 && parts.year % 100 == 0 &&
                        parts.year % 400 != 0;
  return julian || !skippedLeapDay;
}

// How a date's words were read besides its parts.
struct SimpleDateNotes {
  bool julian = false;      // given: the date is of the Julian calendar
  bool dual = false;        // 1750/51 or 1456-1457: the first year
  bool impossible = false;  // a day the month does not have: left out
};

// [day] month without a year ("10 JAN"), as PAF 2 keeps it.
bool readDayAndMonth(const DateWords& words, std::size_t from, std::size_t to,
                     paf::DateParts& parts, SimpleDateNotes& notes) {
  std::size_t count = to - from;
  parts = paf::DateParts{};
  parts.month = monthOf(words[to - 1]);
  if (parts.month == 0 || count > 2) return false;
  if (count == 2) {
    if (!isDigits(words[from])) return false;
    parts.day = numberOf(words[from]);
  }
  notes.dual = false;
  notes.impossible = count == 2 && (parts.day < 1 || !isPossibleDay(parts, notes.julian));
  if (notes.impossible) parts.day = 0;
  return true;
}

// [[day] month] year, the year perhaps dual ("1750/51", "1456-1457"), the
// month perhaps before the day ("NOV 20 1925"); or a day and month alone.
// A day the month does not have is left out and noted. False when the words
// are not of that form or the year is out of range.
bool readSimpleDate(const DateWords& words, std::size_t from, std::size_t to, paf::DateParts& parts,
                    SimpleDateNotes& notes) {
  std::size_t count = to - from;
  if (count < 1 || count > 3) return false;
  if (monthOf(words[to - 1]) != 0) return readDayAndMonth(words, from, to, parts, notes);
  std::string_view yearWord = words[to - 1];
  std::size_t slash = yearWord.find_first_of("/-");
  bool& dual = notes.dual;
  dual = slash != std::string_view::npos;
  if (dual) {
    if (!isDigits(yearWord.substr(slash + 1))) return false;
    yearWord = yearWord.substr(0, slash);
  }
  if (!isDigits(yearWord)) return false;
  parts.year = numberOf(yearWord);
  if (parts.year < 1 || parts.year > kMaxYear) return false;
  parts.month = 0;
  parts.day = 0;
  std::size_t monthAt = to - 2, dayAt = from;
  if (count == 3 && monthOf(words[from]) != 0 && isDigits(words[from + 1])) {
    monthAt = from;
    dayAt = from + 1;
  }
  if (count >= 2) {
    parts.month = monthOf(words[monthAt]);
    if (parts.month == 0) return false;
  }
  notes.impossible = false;
  if (count == 3) {
    if (!isDigits(words[dayAt])) return false;
    parts.day = numberOf(words[dayAt]);
    notes.impossible = parts.day < 1 || !isPossibleDay(parts, notes.julian);
  }
  if (notes.impossible) parts.day = 0;
  return true;
}

// The words of a date as people write them, in the form the reading takes:
// commas and weekdays left out, ordinal days as their numbers ("20TH" is
// 20), month names written out or abbreviated as their three letters
// ("NOVEMBER", "NOV.", "SEPT" are NOV). `upper` is upper-cased.
std::string usualWords(std::string_view upper) {
  static constexpr std::string_view kWeekdays[] = {
      "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY", "MON",
      "TUE",    "TUES",    "WED",       "THU",      "THUR",   "THURS",    "FRI",    "SAT",
      "SUN"};
  static constexpr std::string_view kMonthNames[] = {
      "JANUARY", "FEBRUARY", "MARCH",   "APRIL",    "MAY",      "JUNE", "JULY",
      "AUGUST",  "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  std::string out;
  out.reserve(upper.size());
  forEachWord(upper, [&](std::string_view word) {
    while (!word.empty() && word.back() == ',') word.remove_suffix(1);
    std::string_view bare = word;
    if (bare.size() > 2 && bare.back() == '.') bare.remove_suffix(1);
    if (word.empty() || std::find(std::begin(kWeekdays), std::end(kWeekdays), bare) !=
                            std::end(kWeekdays)) {
      return;
    }
    if (!out.empty()) out += ' ';
    std::size_t digits = word.find_first_not_of("0123456789");
    if (digits > 0 && digits != std::string_view::npos && digits <= 2) {
      std::string_view suffix = word.substr(digits);
      if (suffix == "ST" || suffix == "ND" || suffix == "RD" || suffix == "TH") {
        out += word.substr(0, digits);
        return;
      }
    }
    if (bare.size() >= 3 && monthOf(bare.substr(0, 3)) != 0) {
      int month = monthOf(bare.substr(0, 3));
      std::string_view full = kMonthNames[month - 1];
      if (full.starts_with(bare) && (bare.size() == 3 || bare == full || bare == "SEPT")) {
        out += kMonths[static_cast<std::size_t>(month - 1)];
        return;
      }
    }
    out += word;
  });
  return out;
}

// Whether the words after a date are text about it rather than more of it:
// a remark in brackets or an alternative ("56 (or 171?)", "1850 or 1851").
bool startsRemark(std::string_view word) {
  return word.front() == '(' || word.front() == '[' || word == "OR" || word == "?";
}

// The index of the word from `from` on; words.size() when it is not among
// the words kept (one further on makes a form as long as no date).
std::size_t indexOfWord(const DateWords& words, std::string_view word, std::size_t from) {
  for (std::size_t i = from; i < words.size() && words.kept(i); ++i) {
    if (words[i] == word) return i;
  }
  return words.size();
}

// The first run of three or four digits that is a year from 1 to 4095.
int yearInText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t start = text.find_first_of("0123456789", at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find_first_not_of("0123456789", start);
    if (end == std::string_view::npos) end = text.size();
    std::size_t length = end - start;
    if (length == 3 || length == 4) {
      int year = numberOf(text.substr(start, length));
      if (year >= 1 && year <= kMaxYear) return year;
    }
    at = end;
  }
  return 0;
}

DateReading yearOnly(std::string_view text) {
  DateReading reading;
  int year = yearInText(text);
  if (year == 0) {
    reading.loss = DateLoss::Dropped;
    return reading;
  }
  reading.date = paf::packDate({0, 0, year, paf::kPlainDate});
  reading.loss = DateLoss::YearOnly;
  return reading;
}

DateReading packed(const paf::DateParts& parts, DateLoss loss) {
  return DateReading{paf::packDate(parts), loss};
}

// The number of 1 to `most` digits, or -1.
int shortNumber(std::string_view word, std::size_t most) {
  if (word.empty() || word.size() > most || !isDigits(word)) return -1;
  return numberOf(word);
}

// The form nearly every file writes, "[ABT|CAL|EST|BEF|AFT] [[DD] MON] YYYY"
// in capitals with one blank between the words, read without a copy. False
// for anything else, and for a number out of range: the full reading then
// decides.
bool readUsualDate(std::string_view value, DateReading& reading) {
  std::array<std::string_view, 4> words;
  std::size_t count = 0;
  for (std::size_t at = 0;;) {
    std::size_t blank = findInValue(value, ' ', at);
    std::string_view word = value.substr(at, blank == std::string_view::npos ? blank : blank - at);
    if (word.empty() || count == words.size()) return false;
    words[count++] = word;
    if (blank == std::string_view::npos) break;
    at = blank + 1;
  }
  paf::DateParts parts;
  parts.modifier = paf::kPlainDate;
  std::string_view first = words[0];
  if (first == "ABT" || first == "CAL" || first == "EST") parts.modifier = paf::kAboutDate;
  if (first == "BEF") parts.modifier = paf::kBeforeDate;
  if (first == "AFT") parts.modifier = paf::kAfterDate;
  std::size_t from = parts.modifier == paf::kPlainDate ? 0 : 1;
  std::size_t length = count - from;
  if (length < 1 || length > 3) return false;
  parts.year = shortNumber(words[count - 1], 4);
  if (parts.year < 1 || parts.year > kMaxYear) return false;
  if (length >= 2) {
    parts.month = monthOf(words[count - 2]);
    if (parts.month == 0) return false;
  }
  if (length == 3) {
    parts.day = shortNumber(words[from], 2);
    if (parts.day < 1 || !isPossibleDay(parts)) return false;
  }
  reading = packed(parts, DateLoss::None);
  return true;
}

// The modifier a qualifier word gives, its dot left out ("ABT.", "CA."),
// or -1 for a word that is none.
int qualifierOf(std::string_view word) {
  if (word.size() > 1 && word.back() == '.') word.remove_suffix(1);
  for (std::string_view about : {"ABT", "CAL", "EST", "ABOUT", "CIRCA", "CA", "C", "CIR"}) {
    if (word == about) return paf::kAboutDate;
  }
  if (word == "BEF" || word == "BEFORE") return paf::kBeforeDate;
  if (word == "AFT" || word == "AFTER") return paf::kAfterDate;
  return -1;
}

bool isAnnoDomini(std::string_view word) { return word == "AD" || word == "A.D."; }

// A phrase as gedcomDateText writes it: "(BEF 12 JAN)", "(ABT SEE NOTE 1901)",
// "(5 1850)". Read word by word in that order, then taken only when writing
// the date gives the same text back, so that nothing else is read as one.
bool readWrittenPhrase(std::string_view upper, DateReading& reading) {
  if (upper.size() < 3 || upper.front() != '(' || upper.back() != ')') return false;
  FirstWords words = firstWordsOf(upper.substr(1, upper.size() - 2));
  if (words.count > 5) return false;
  paf::DateParts parts;
  std::size_t at = 0;
  auto word = [&] { return at < words.count ? words.words[at] : std::string_view(); };
  int qualifier = qualifierOf(word());
  if (qualifier >= 0) {
    parts.modifier = qualifier;
    ++at;
  }
  // A number first is the day (a year alone is never written as a phrase).
  if (shortNumber(word(), 2) > 0) parts.day = shortNumber(words.words[at++], 2);
  if (monthOf(word()) > 0) {
    parts.month = monthOf(words.words[at++]);
  } else if (word() == "SEE" && at + 1 < words.count && words.words[at + 1] == "NOTE") {
    parts.month = 13;
    at += 2;
  }
  if (shortNumber(word(), 4) > 0) parts.year = shortNumber(words.words[at++], 4);
  if (at != words.count || parts.year > kMaxYear) return false;
  paf::PackedDate date = paf::packDate(parts);
  if (gedcomDateText(date) != upper) return false;
  reading = DateReading{date, DateLoss::None};
  return true;
}

// Whether the word marks a year before Christ.
bool isBeforeChrist(std::string_view word) {
  return word == "B.C." || word == "BC" || word == "(B.C.)" || word == "BCE" || word == "B.C.E." ||
         word == "(BC)" || word == "(BCE)";
}

// The calendars a date may name: as an escape ("@#DJULIAN@") or, as newer
// files write it, as a word ("JULIAN 1700", "BEF JULIAN 1700").
enum class Calendar { Gregorian, Julian, Unfit, Unknown };

Calendar calendarOf(std::string_view word) {
  if (word == "@#DGREGORIAN@" || word == "GREGORIAN") return Calendar::Gregorian;
  if (word == "@#DJULIAN@" || word == "JULIAN") return Calendar::Julian;
  if (word == "HEBREW" || word == "FRENCH_R" || word == "@#DHEBREW@") return Calendar::Unfit;
  return word.starts_with("@#") ? Calendar::Unknown : Calendar::Gregorian;
}

bool namesCalendar(std::string_view word) {
  return word.starts_with("@#") || word == "GREGORIAN" || word == "JULIAN" || word == "HEBREW" ||
         word == "FRENCH_R";
}

}  // namespace

DateReading readGedcomDate(std::string_view value) {
  DateReading usual;
  if (readUsualDate(value, usual)) return usual;
  std::string upper = text::upperCaseAscii(value);
  if (upper.find("@#DFRENCH R@") != std::string::npos) return DateReading{{}, DateLoss::Dropped};
  bool beforeChrist = false;
  bool julian = false;
  bool unknownCalendar = false;
  bool unfit = false;
  std::string named;  // the words without the calendars they name
  forEachWord(upper, [&](std::string_view word) {
    beforeChrist = beforeChrist || isBeforeChrist(word);
    if (namesCalendar(word)) {
      Calendar calendar = calendarOf(word);
      julian = julian || calendar == Calendar::Julian;
      unfit = unfit || calendar == Calendar::Unfit;
      unknownCalendar = unknownCalendar || calendar == Calendar::Unknown;
      return;
    }
    if (!named.empty()) named += ' ';
    named += word;
  });
  // Only the Gregorian calendar is the packed dates' own; a Julian date is
  // near enough to keep, a French Republican or Hebrew one is not.
  if (unfit) return DateReading{{}, DateLoss::Dropped};
  if (beforeChrist) return DateReading{{}, DateLoss::BeforeChrist};  // no year before 1 fits
  if (unknownCalendar) return yearOnly(upper);
  std::string text = named.starts_with('(') ? named : usualWords(named);
  DateWords words{firstWordsOf(text)};
  if (words.size() == 0) return DateReading{{}, upper.empty() ? DateLoss::None : DateLoss::Dropped};
  if (words[0].front() == '(') {
    DateReading written;
    if (!julian && readWrittenPhrase(trimmed(text), written)) return written;
    return yearOnly(text);
  }

  paf::DateParts parts;
  SimpleDateNotes notes;
  notes.julian = julian;
  std::string_view first = words[0];
  // The words a form reads end before an "AD" after the year.
  std::size_t end = words.size();
  if (end > 1 && words.kept(end - 1) && isAnnoDomini(words[end - 1])) --end;
  auto finish = [&](int modifier, DateLoss loss) {
    parts.modifier = modifier;
    if (loss == DateLoss::None && notes.dual) loss = DateLoss::DualYear;
    if (loss == DateLoss::None && notes.impossible) loss = DateLoss::ImpossibleDay;
    if (loss == DateLoss::None && julian) loss = DateLoss::Julian;
    return packed(parts, loss);
  };
  auto simple = [&](std::size_t from, std::size_t to, int modifier, DateLoss loss) {
    if (readSimpleDate(words, from, to, parts, notes)) return finish(modifier, loss);
    // Free text: the first date in it, when what follows is a remark.
    for (std::size_t length = 3; length >= 1; --length) {
      std::size_t next = from + length;
      if (next >= to || !words.kept(next) || !startsRemark(words[next])) continue;
      if (readSimpleDate(words, from, next, parts, notes)) {
        return finish(modifier, loss == DateLoss::None ? DateLoss::TrailingText : loss);
      }
    }
    // Else its year, and the qualifier before it.
    DateReading year = yearOnly(text);
    if (year.loss == DateLoss::YearOnly && modifier != paf::kPlainDate) {
      paf::DateParts kept = paf::decodeDate(year.date);
      kept.modifier = modifier;
      year.date = paf::packDate(kept);
    }
    return year;
  };
  if (int qualifier = qualifierOf(first); qualifier >= 0) {
    return simple(1, end, qualifier, DateLoss::None);
  }
  if (first == "BET") {
    return simple(1, indexOfWord(words, "AND", 1), paf::kAboutDate, DateLoss::Range);
  }
  if (first == "FROM") {
    return simple(1, indexOfWord(words, "TO", 1), paf::kAboutDate, DateLoss::Range);
  }
  if (first == "TO") return simple(1, end, paf::kAboutDate, DateLoss::Range);
  if (first == "INT") {
    std::size_t phrase = 1;
    while (phrase < words.size() && words.kept(phrase) && words[phrase].front() != '(') ++phrase;
    if (!words.kept(phrase)) phrase = words.size();
    return simple(1, phrase, paf::kPlainDate, DateLoss::Phrase);
  }
  return simple(0, end, paf::kPlainDate, DateLoss::None);
}

bool needsDatePhrase(const paf::PackedDate& date) {
  paf::DateParts parts = paf::decodeDate(date);
  if (parts.year == 0 && parts.month == 0 && parts.day == 0) return false;
  return parts.year == 0 || parts.month > 12 || (parts.day > 0 && parts.month == 0) ||
         !isPossibleDay(parts);
}

std::string gedcomDateText(const paf::PackedDate& date) {
  paf::DateParts parts = paf::decodeDate(date);
  std::string text;
  if (parts.day > 0) text += std::to_string(parts.day) + " ";
  if (parts.month >= 1 && parts.month <= 12)
    text += std::string(kMonths[static_cast<std::size_t>(parts.month - 1)]) + " ";
  if (parts.month == 13) text += "SEE NOTE ";
  if (parts.year > 0) text += std::to_string(parts.year) + " ";
  // Nothing a reader could take for a date (a month number no calendar
  // has, and no day or year): no date is written.
  if (text.empty()) return "";
  text.pop_back();
  switch (parts.modifier) {
    case paf::kBeforeDate:
      text.insert(0, "BEF ");
      break;
    case paf::kAboutDate:
      text.insert(0, "ABT ");
      break;
    case paf::kAfterDate:
      text.insert(0, "AFT ");
      break;
    default:
      break;
  }
  return needsDatePhrase(date) ? "(" + text + ")" : text;
}

}  // namespace gedcom
