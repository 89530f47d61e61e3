#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "host/file_system.h"
#include "inputs/database_opening.h"

namespace cli {

// Opens the database of a command (inputs::openDatabaseDirectory): nullopt,
// after one message on `errors` saying why (the sentence of
// inputs::openFailureMessage), when it cannot be opened.
std::optional<inputs::OpenedDatabase> openDatabaseOrSayWhy(host::FileSystem& files,
                                                           const std::string& directory,
                                                           std::ostream& errors);

}  // namespace cli
