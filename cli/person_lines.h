#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/file_system.h"
#include "paf/database.h"

namespace cli {

// The snapshot of the database in `directory` for a command that lists
// people; nullopt, after a message on `errors`, when it cannot be opened.
std::optional<paf::Database> openForListing(host::FileSystem& files, const std::string& directory,
                                            std::ostream& errors);

// One line per RIN, in the given order, as the report prints a person
// ("    25.  John Henry SMITH (1850-1921)"), in UTF-8.
void writePersonLines(const paf::Database& db, const std::vector<std::int32_t>& rins,
                      std::ostream& out);

// The people a search found as writePersonLines prints them, and status 0;
// when there are none, nobodyFound().
int printFound(const paf::Database& db, const std::vector<std::int32_t>& rins, std::ostream& out,
               std::ostream& errors);

// "kinfolio: nobody found" on `errors`, as every command that lists people
// says it, and status 1.
int nobodyFound(std::ostream& errors);

// Command-line text (UTF-8) as the database stores text (code page 437).
std::string databaseText(const std::string& utf8);

}  // namespace cli
