#pragma once

#include <optional>
#include <string>

#include "paf/database.h"
#include "paf/living.h"

namespace paf {

// How people who count as living (paf/living.h) are shown.
enum class LivingMode {
  Show,      // as stored
  Hide,      // "Living" in place of the name, no dates or places
  Initials,  // the surname and the given names' initials, no dates or places
};

struct Privacy {
  LivingMode mode = LivingMode::Show;
  int thisYear = 0;  // the year the living are counted in
  int years = kLivingYears;
};

// "show", "hide", "initials"; nullopt for anything else.
std::optional<LivingMode> livingModeOf(const std::string& text);

// Rewrites the snapshot so that every reader of it sees the living as the
// mode says: their records lose the title, dates and places, and their
// names become "Living" (a name number that stands for the whole name: see
// Database::placeholderName) or the surname with initials ("J. H."). The
// texts needed are added after the last name record; the name tree and
// every family link stay as they were. The files are never touched.
// Returns how many records were rewritten.
int applyPrivacy(Database& db, const Privacy& privacy);

}  // namespace paf
