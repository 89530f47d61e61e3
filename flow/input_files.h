#pragma once

#include <string>
#include <vector>

#include "host/file_system.h"

namespace flow {

// The files every run reads from a database directory (which ends in a
// separator): NAME2.DAT, INDIV2.DAT, MARR2.DAT and KINDRA.CFG.
std::vector<std::string> databaseInputFiles(const std::string& directory);

// The one of `inputs` that `destination` is, judged by the file and not the
// name: the same file under another spelling, through a symbolic link or as
// a hard link counts. "" when it is none of them, or when nothing is at
// `destination` yet. Nothing that writes may write into a file that is read.
std::string sameFileAmong(host::FileSystem& files, const std::string& destination,
                          const std::vector<std::string>& inputs);

// The one of `inputs` that writing to `destination` would change: the same
// file (as sameFileAmong finds it), or an input not there yet that the
// destination would create (the same path, letter case aside, as the
// program finds its files): a file written where KINDRA.CFG belongs would
// be loaded as the configuration. "" when none is.
std::string inputWrittenBy(host::FileSystem& files, const std::string& destination,
                           const std::vector<std::string>& inputs);

}  // namespace flow
