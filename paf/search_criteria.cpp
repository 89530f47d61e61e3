/*
 * Turns a search field's number into its kind, its label and its value in a record, and uses that
 * to find matching individuals. nextMatch reads records in RIN order, drops those isOfferable
 * refuses and passes the rest to matchesCriteria, which goes through the fields and compares name
 * numbers or packed dates. The arithmetic rests on the order of SearchField: six fields, then four
 * events of five fields each. To walk through the matches, start nextMatch at 0 and pass back each
 * RIN it returns.
 */
#include "paf/search_criteria.h"

#include "text/text.h"

namespace paf {
namespace {

constexpr int kFirstEventField = static_cast<int>(SearchField::BirthDate);
constexpr int kFieldsPerEvent = 5;  // the date and four place levels

// Indexed by the SearchField value, so the order here has to follow the enumeration.
constexpr std::array<std::string_view, kSearchFieldCount> kLabels = {
    "Surname",
    "Given1",
    "Sex",
    "Given2",
    "Given3",
    "Title",
    "Birth date",
    "Birth Place1",
    "Birth Place2",
    "Birth Place3",
    "Birth Place4",
    "Christening date",
    "Christening Place1",
    "Christening Place2",
    "Christening Place3",
    "Christening Place4",
    "Death date",
    "Death Place1",
    "Death Place2",
    "Death Place3",
    "Death Place4",
    "Burial date",
    "Burial Place1",
    "Burial Place2",
    "Burial Place3",
    "Burial Place4",
};

int indexOf(SearchField field) { return static_cast<int>(field); }

// For a field of an event: the event (0 birth, 1 christening, 2 death,
// 3 burial) and the position in it (0 the date, 1 to 4 the place levels).
struct EventPart {
  int event;
  int position;
};
// DeathPlace2 is field 18: 18 - 6 = 12, 12 / 5 = 2 (death) and 12 % 5 = 2 (second level). The
// result has a meaning only from BirthDate on, as earlier fields make i negative.
EventPart eventPartOf(SearchField field) {
  int i = indexOf(field) - kFirstEventField;
  return {i / kFieldsPerEvent, i % kFieldsPerEvent};
}

// Where each event's date and place lie in the record, in the form's order.
struct EventFields {
  PackedDate IndividualRecord::*date;
  Place IndividualRecord::*place;
};
constexpr std::array<EventFields, 4> kEventFields = {{
    {&IndividualRecord::birthDate, &IndividualRecord::birthPlace},
    {&IndividualRecord::christeningDate, &IndividualRecord::christeningPlace},
    {&IndividualRecord::deathDate, &IndividualRecord::deathPlace},
    {&IndividualRecord::burialDate, &IndividualRecord::burialPlace},
}};

// An event number outside 0 to 3 reads as the burial, the last event.
const EventFields& eventFields(int event) {
  const bool known = event >= 0 && event < static_cast<int>(kEventFields.size());
  return known ? kEventFields[static_cast<std::size_t>(event)] : kEventFields.back();
}

const PackedDate& eventDate(const IndividualRecord& r, int event) {
  return r.*eventFields(event).date;
}

const Place& eventPlace(const IndividualRecord& r, int event) {
  return r.*eventFields(event).place;
}

}  // namespace

// For name and place fields only. Place levels 1 to 4 become indexes 0 to 3; a date has position 0
// and so no index here.
std::int32_t recordNameNumber(const IndividualRecord& r, SearchField field) {
  switch (field) {
    case SearchField::Surname:
      return r.surname;
    case SearchField::Given1:
      return r.given1;
    case SearchField::Given2:
      return r.given2;
    case SearchField::Given3:
      return r.given3;
    case SearchField::Title:
      return r.title;
    default: {
      EventPart part = eventPartOf(field);
      return eventPlace(r, part.event)[static_cast<std::size_t>(part.position - 1)];
    }
  }
}

// The result refers into r, so it changes when r is read over. The kind is not checked: a place
// field gives its own event's date.
const PackedDate& recordDate(const IndividualRecord& r, SearchField field) {
  return eventDate(r, eventPartOf(field).event);
}

FieldKind kindOf(SearchField field) {
  if (field == SearchField::Sex) return FieldKind::Sex;
  // The range test has to come first: Given1 is field 1, and (1 - 6) % 5 is 0, which alone would
  // make it a date.
  if (indexOf(field) >= kFirstEventField && eventPartOf(field).position == 0)
    return FieldKind::Date;
  return FieldKind::Name;
}

std::string_view labelOf(SearchField field) {
  return kLabels[static_cast<std::size_t>(indexOf(field))];
}

SearchField fieldAt(int index) { return static_cast<SearchField>(index); }

void setDateCriterion(SearchCriteria& criteria, SearchField field, std::string_view text) {
  auto i = static_cast<std::size_t>(indexOf(field));
  criteria.dates[i] = text.empty() ? PackedDate{} : encodeDate(text);
}

bool setSexCriterion(SearchCriteria& criteria, std::string& text) {
  text::upperCaseInPlace(text);
  // M and F pass, X is refused with the old criterion kept, and a text such as ? or MF is taken.
  // MF then matches no record, as matchesCriteria wants a single character.
  bool letter = text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z';
  if (letter && text != "M" && text != "F") return false;
  criteria.sex = text;
  return true;
}

bool matchesCriteria(const IndividualRecord& record, const SearchCriteria& criteria) {
  if (!criteria.sex.empty() && (criteria.sex.size() != 1 || record.sex != criteria.sex[0])) {
    return false;
  }
  for (int i = 0; i < kSearchFieldCount; ++i) {
    SearchField field = fieldAt(i);
    auto at = static_cast<std::size_t>(i);
    switch (kindOf(field)) {
      case FieldKind::Name:
        if (criteria.names[at] != 0 && recordNameNumber(record, field) != criteria.names[at]) {
          return false;
        }
        break;
      case FieldKind::Date:
        if (criteria.dates[at] != PackedDate{} && recordDate(record, field) != criteria.dates[at]) {
          return false;
        }
        break;
      // Already tested before the loop.
      case FieldKind::Sex:
        break;
    }
  }
  return true;
}

bool isOfferable(const IndividualRecord& record, std::int32_t names) {
  if (record.sex == 'D') return false;
  // A negative number turns into a large unsigned one: one test per number.
  // The tests are combined as 0 or 1 with & rather than &&, so that the
  // outcome is one branch at the end instead of one per number.
  auto inFile = [limit = static_cast<std::uint32_t>(names)](std::int32_t number) -> unsigned {
    // 0, for no name, passes, and the limit itself is included: with 500 names, 500 gives 1, while
    // 501 and -1 (4294967295) give 0.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(number)) <= limit ? 1u : 0u;
  };
  unsigned ok = inFile(record.surname) & inFile(record.given1) & inFile(record.given2) &
                inFile(record.given3) & inFile(record.title);
  for (const Place* place :
       {&record.birthPlace, &record.christeningPlace, &record.deathPlace, &record.burialPlace}) {
    for (std::int32_t number : *place) ok &= inFile(number);
  }
  return ok != 0;
}

std::int32_t nextMatch(const Database& db, const SearchCriteria& criteria, std::int32_t after,
                       IndividualRecord& record) {
  std::int32_t count = usableIndividualCount(db);
  // Leaving here also keeps after + 1 below from overflowing at the largest 32-bit value.
  if (after >= count) return 0;
  std::int32_t names = namesInFile(db);
  for (std::int32_t rin = after < 0 ? 1 : after + 1; rin <= count; ++rin) {
    // The read has to come first, since both tests look at what it put in record. Records that
    // fail are written there too, so after a return of 0 the caller must not take its content for
    // a match.
    if (readIndividual(db, rin, record) && isOfferable(record, names) &&
        matchesCriteria(record, criteria)) {
      return rin;
    }
  }
  return 0;
}

}  // namespace paf
