#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "flow/database_opening.h"
#include "host/file_system.h"

namespace cli {

// Opens the database of a command (flow::openDatabaseDirectory): nullopt,
// after one message on `errors` saying why (the sentence of
// flow::openFailureMessage), when it cannot be opened.
std::optional<flow::OpenedDatabase> openDatabaseOrSayWhy(host::FileSystem& files,
                                                         const std::string& directory,
                                                         std::ostream& errors);

}  // namespace cli
