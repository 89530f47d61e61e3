#include "gedcom/gedcom_date.h"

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

// A slot of 16 for each month name: a multiplier chosen so that no two
// share one (checked below), so a name is found by one look and one
// comparison.
constexpr std::size_t monthSlot(std::uint32_t packed) {
  return static_cast<std::uint32_t>(packed * 0x9B575BD1u) >> 28;
}

constexpr bool eachMonthHasItsOwnSlot() {
  std::array<bool, 16> taken{};
  for (std::string_view month : kMonths) {
    if (taken[monthSlot(packedMonth(month))]) return false;
    taken[monthSlot(packedMonth(month))] = true;
  }
  return true;
}
static_assert(eachMonthHasItsOwnSlot());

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

bool isPossibleDay(const paf::DateParts& parts) {
  return parts.day <= paf::daysInMonth(parts.month, parts.year);
}

// How a date's words were read besides its parts.
struct SimpleDateNotes {
  bool dual = false;        // 1750/51 or 1456-1457: the first year
  bool impossible = false;  // a day the month does not have: left out
};

// [[day] month] year, the year perhaps dual ("1750/51", "1456-1457"). False
// when the words are not of that form or a number is out of range.
bool readSimpleDate(const DateWords& words, std::size_t from, std::size_t to, paf::DateParts& parts,
                    SimpleDateNotes& notes) {
  std::size_t count = to - from;
  if (count < 1 || count > 3) return false;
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
  if (count >= 2) {
    parts.month = monthOf(words[to - 2]);
    if (parts.month == 0) return false;
  }
  if (count == 3) {
    if (!isDigits(words[from])) return false;
    parts.day = numberOf(words[from]);
    if (parts.day < 1 || parts.day > 31) return false;
  }
  notes.impossible = !isPossibleDay(parts);
  if (notes.impossible) parts.day = 0;
  return true;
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
    if (parts.day < 1 || parts.day > 31 || !isPossibleDay(parts)) return false;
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

}  // namespace

DateReading readGedcomDate(std::string_view value) {
  DateReading usual;
  if (readUsualDate(value, usual)) return usual;
  std::string text = text::upperCaseAscii(value);
  DateWords words{firstWordsOf(text)};
  if (words.size() == 0) return {};
  if (words[0].substr(0, 2) == "@#") {
    // Only the Gregorian calendar is the packed dates' own; a Julian year is
    // near enough to keep, a French Republican or Hebrew one is not.
    std::string_view calendar = std::string_view(text).substr(text.find("@#"));
    if (calendar.starts_with("@#DFRENCH R@") || calendar.starts_with("@#DHEBREW@")) {
      return DateReading{{}, DateLoss::Dropped};
    }
    std::size_t end = text.find('@', text.find("@#") + 2);
    if (words[0] != "@#DGREGORIAN@" || end == std::string::npos) return yearOnly(text);
    words.skip = 1;
    if (words.size() == 0) return DateReading{{}, DateLoss::Dropped};
  }
  if (words[0].front() == '(') {
    DateReading written;
    if (words.skip == 0 && readWrittenPhrase(trimmed(text), written)) return written;
    return yearOnly(text);
  }
  bool beforeChrist = false;
  forEachWord(text, [&](std::string_view word) {
    beforeChrist = beforeChrist || word == "B.C." || word == "BC" || word == "(B.C.)";
  });
  if (beforeChrist) return DateReading{{}, DateLoss::Dropped};  // no year before 1 fits

  paf::DateParts parts;
  SimpleDateNotes notes;
  std::string_view first = words[0];
  // The words a form reads end before an "AD" after the year.
  std::size_t end = words.size();
  if (end > 1 && words.kept(end - 1) && isAnnoDomini(words[end - 1])) --end;
  auto simple = [&](std::size_t from, std::size_t to, int modifier, DateLoss loss) {
    if (!readSimpleDate(words, from, to, parts, notes)) return yearOnly(text);
    parts.modifier = modifier;
    if (loss == DateLoss::None && notes.dual) loss = DateLoss::DualYear;
    if (loss == DateLoss::None && notes.impossible) loss = DateLoss::ImpossibleDay;
    return packed(parts, loss);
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
