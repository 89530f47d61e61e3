#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "paf/database.h"

namespace flow {

// The records, names and search criteria of the database the screen shows.
using paf::Database;

// lookupName, with a miss told to the user: "Name not found in NAME2.DAT.
// Hit <Enter>" on row 23, a key waited for (any key continues), the message
// blanked again. Returns the name number, or 0.
std::int32_t findName(const Database& db, console::Console& screen, std::string_view typed);

}  // namespace flow
