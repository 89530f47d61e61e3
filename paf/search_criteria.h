#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "paf/database.h"
#include "paf/packed_date.h"
#include "paf/records.h"

namespace paf {

// The 26 fields of an individual search, in entry order: the names, then
// each event's date and its four place levels.
enum class SearchField : int {
  Surname,
  Given1,
  Sex,
  Given2,
  Given3,
  Title,
  BirthDate,
  BirthPlace1,
  BirthPlace2,
  BirthPlace3,
  BirthPlace4,
  ChristeningDate,
  ChristeningPlace1,
  ChristeningPlace2,
  ChristeningPlace3,
  ChristeningPlace4,
  DeathDate,
  DeathPlace1,
  DeathPlace2,
  DeathPlace3,
  DeathPlace4,
  BurialDate,
  BurialPlace1,
  BurialPlace2,
  BurialPlace3,
  BurialPlace4,
};
inline constexpr int kSearchFieldCount = 26;

// A name or one level of a place (looked up in the name table), the sex
// letter, or a date (compared as its packed form).
enum class FieldKind { Name, Sex, Date };

FieldKind kindOf(SearchField field);
// "Surname", "Birth date", "Christening Place2": as a person calls the field.
std::string_view labelOf(SearchField field);
SearchField fieldAt(int index);

// The record's value of a field: the name number of a name or place field,
// the date of a date field.
std::int32_t recordNameNumber(const IndividualRecord& record, SearchField field);
const PackedDate& recordDate(const IndividualRecord& record, SearchField field);

// What one search looks for. A name field with number 0, a date field of
// four zero bytes and an empty sex are no criterion; a search with no
// criterion at all finds everyone.
struct SearchCriteria {
  std::array<std::string, kSearchFieldCount> texts;     // as typed
  std::array<std::int32_t, kSearchFieldCount> names{};  // name fields only
  std::array<PackedDate, kSearchFieldCount> dates{};    // date fields only
  std::string sex;                                      // upper-cased letter, or ""
};

// Sets the criterion of a date field from its text: none for an empty text,
// otherwise the text's packed form.
void setDateCriterion(SearchCriteria& criteria, SearchField field, std::string_view text);

// Sets the Sex criterion from its text, which is upper-cased in place. False
// (and nothing set) for a letter other than M and F; any other text (empty,
// M, F, a character that is not a letter) is taken as it is.
bool setSexCriterion(SearchCriteria& criteria, std::string& text);

// Whether the record meets every criterion: each name field holds exactly the
// name number, the sex byte equals the letter exactly (the stored byte is not
// upper-cased), each date's four bytes are the criterion's. Every criterion
// is a number or bytes, so no name is read while testing.
bool matchesCriteria(const IndividualRecord& record, const SearchCriteria& criteria);

// Whether a record may be offered at all: not marked deleted, and every name
// number it holds within the `names` records of NAME2.DAT (namesInFile; a
// number beyond them or below 0 marks a damaged record).
bool isOfferable(const IndividualRecord& record, std::int32_t names);

// The lowest RIN above `after` whose record is offerable and matches, with
// that record in `record`; 0 when none is left. Reads the snapshot only; RINs
// beyond the records the file really holds are not examined.
std::int32_t nextMatch(const Database& db, const SearchCriteria& criteria, std::int32_t after,
                       IndividualRecord& record);

}  // namespace paf
