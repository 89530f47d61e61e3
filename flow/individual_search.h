#pragma once

#include <cstdint>

#include "console/console.h"
#include "flow/field_editor.h"
#include "paf/database.h"
#include "paf/records.h"
#include "paf/search_criteria.h"

namespace flow {

// The records, names and search criteria of the database the screen shows.
using paf::Database;
using paf::IndividualRecord;
using paf::SearchField;

// Where a field of the search form stands: the row and column its text starts
// at, and the most characters it takes.
struct FieldPosition {
  int row;
  int column;
  int maxLength;
};
FieldPosition positionOf(SearchField field);

// The field the form goes to from `field` when its edit ended with `exit`
// (Next, Previous, Up or Down; the moves wrap around the form). Search and
// Quit do not move: the field itself is returned.
SearchField fieldAfter(SearchField field, FieldExit exit);

// Clears the screen in the current colours and draws the empty "Individual
// Search" form on rows 1 to 21: the title, the Surname / Given1 / Sex /
// Given2 / Given3 / Title rows, and for birth, christening, death and burial
// a date row and two rows of four place levels, between rules of equals signs
// and hyphens. Row 23 is left for messages and row 25 for the key line.
void drawSearchForm(console::Console& screen);

// Fills the drawn form with one individual, in `normal` colours: each name
// and place text (as stored, the surname not upper-cased), the sex byte, and
// of each date only its year, at its field's position. Empty texts print
// nothing; a text is cut to its field's width. Used by the search for each
// match and by the program to confirm a RIN the user typed.
void showIndividual(console::Console& screen, const Database& db, const IndividualRecord& person,
                    console::Colours normal);

// Results of searchIndividual besides an accepted RIN.
inline constexpr std::int32_t kSearchExhausted = 0;
inline constexpr std::int32_t kSearchGivenUp = -1;

// The "Individual Search" screen: draws the form with the key line "F1 -
// Search" / "F2 - Quit" on row 25 (in `alert` colours, the form in `normal`),
// lets the user fill any of the 26 fields with the field editor, then
// examines every individual of the snapshot in RIN order and offers each one
// that meets every filled field, asking "Is this the match? (Y/N)" and after
// N "Continue with the search? (Y/N)".
//
// Names and places are turned into name numbers as each field is left (a
// text not in the name table is told on row 23 and its field entered again),
// dates into packed dates; Sex takes M, F, or one character that is not a
// letter. F2 asks "Are you sure? (Y/N)": N goes back to Surname with every
// field kept. Deleted and damaged records are never offered. Nothing is kept
// from one call to the next.
//
// Returns the RIN the user accepted (above 0); kSearchExhausted (0) when every
// individual was examined and none accepted; kSearchGivenUp (-1) when the user
// quit from the form or answered N to "Continue with the search?".
std::int32_t searchIndividual(console::Console& screen, const Database& db, console::Colours normal,
                              console::Colours alert);

}  // namespace flow
