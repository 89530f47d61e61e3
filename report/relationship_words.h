#pragma once

#include <string>
#include <string_view>

#include "paf/database.h"
#include "paf/name_table.h"
#include "report/kinship.h"

namespace report {

// The relationship a code names, in singular words that follow the person's
// sex ('M', 'F'; anything else is not known): " - u" gives "uncle", "aunt"
// or "aunt or uncle"; " - 1c1r" "first cousin once removed"; " - 2ggf"
// "great-great-grandfather"; " - hb" "half-brother"; " - sp" "husband",
// "wife" or "spouse"; " - i" "self". Every output that shows words gets them
// here. The code may be given with or without its " - ". A code this
// report never makes gives "".
std::string RelationshipWords(std::string_view code, char sex);

// The sex the words of a person follow: the person's own, and not known for
// a person kept private, whose words ("child", "sibling") then do not tell
// it.
char WordedSex(const paf::Database& db, const paf::PersonNames& person, char sex);

// The words of a listed person: a spouse's say whose spouse (`spouse`, the
// kinship the walks tell with the person), everyone else's are those of the
// code; the sex as WordedSex gives it.
std::string ListedWords(const paf::Database& db, const paf::PersonNames& person, char sex,
                        std::string_view code, const Kinship* spouse);

// Index entries carry the person's sex after the code when the report
// shows words, for the index line to be worded once the entries are sorted:
// the mark, then M, F, or ? for a sex not known.
inline constexpr char kSexMark = '\x1F';
void AppendSexMark(std::string& entry, char sex);
// A spouse's entry carries whose spouse after its sex mark: the relative's
// sex and code, and the mark again to show that none of it was cut off.
void AppendSpouseMark(std::string& entry, const Kinship& spouse);
// The index line of an entry: the entry without its mark, and, when
// `words`, a blank and the words of the code the entry ends with. An entry
// that lost its mark (cut off at the length an index element holds) may
// have lost part of its code as well, and gets no words.
std::string IndexLineText(std::string_view entry, bool words);

}  // namespace report
