#pragma once

#include <string>
#include <vector>

#include "host/file_system.h"

namespace flow {

// The files a run reads from a database directory: the database's three
// files and its printer configuration (which need not exist yet).
std::vector<std::string> filesReadFromDatabase(const std::string& databaseDirectory);

// Which of `inputs` writing to `destination` would change: an input that is
// the same file (a hard link, a symbolic link, another spelling), or one not
// there yet that the destination would create (the same name, letter case
// aside, as the program finds its files). Empty when none is.
std::string inputWrittenBy(host::FileSystem& files, const std::string& destination,
                           const std::vector<std::string>& inputs);

}  // namespace flow
