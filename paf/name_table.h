#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "paf/database.h"
#include "paf/records.h"

namespace paf {

// The text of a name number: "" for 0, for a negative number and for a number
// beyond NAME2.DAT; otherwise the stored bytes up to the first zero byte,
// trailing blanks removed, case unchanged.
std::string nameText(const Database& db, std::int32_t number);
// The same text as a view into the snapshot's NAME2.DAT bytes, valid while
// the Database lives; no copy is made.
std::string_view nameView(const Database& db, std::int32_t number);

// Searches the name tree for the typed text (upper-cased a to z only, exact
// match on the whole text). Returns the name number, or 0 when the text is
// not there. A damaged tree (a link out of range, a cycle) ends the search as
// not found: at most one step per record. Nothing is shown; findName in
// name_prompt.h is the same search with the user told of a miss.
std::int32_t lookupName(const Database& db, std::string_view typed);

// "John Henry SMITH Jr": given names, surname in capitals, title.
std::string displayName(const Database& db, const IndividualRecord& person);
// "SMITH, John Henry Jr": surname in capitals, a comma, given names, title.
std::string indexName(const Database& db, const IndividualRecord& person);

// The name numbers of one individual record, for callers that keep these
// and not the whole record.
struct PersonNames {
  std::int32_t surname = 0;
  std::int32_t given1 = 0;
  std::int32_t given2 = 0;
  std::int32_t given3 = 0;
  std::int32_t title = 0;

  friend bool operator==(const PersonNames&, const PersonNames&) = default;
};
PersonNames personNames(const IndividualRecord& person);
// Those of individual `rin`, read in place (paf::readNameNumbers).
PersonNames personNames(const Database& db, std::int32_t rin);

// Whether the person's surname is the placeholder name that stands for a
// person kept private (never, in a snapshot without one): one test on the
// name forms' common path.
inline bool shownAsPlaceholder(const Database& db, const PersonNames& person) {
  return person.surname == db.placeholderName && db.placeholderName != 0;
}

// The same forms appended to `out`, whose earlier contents stay as they are.
// A buffer the caller clears and reuses costs no allocation once it has grown
// to the longest form.
void appendDisplayName(const Database& db, const PersonNames& person, std::string& out);
void appendIndexName(const Database& db, const PersonNames& person, std::string& out);
void appendDisplayName(const Database& db, const IndividualRecord& person, std::string& out);
void appendIndexName(const Database& db, const IndividualRecord& person, std::string& out);

}  // namespace paf
