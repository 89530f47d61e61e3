#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/file_system.h"

namespace inputs {

// The path standard input is known by when it must be told apart from the
// files a run writes.
inline constexpr const char* kStandardInputPath = "/dev/stdin";

// What one run reads besides its own program: the command line or the
// interactive program fills in what it knows.
struct RunReads {
  // The database directory (ending in a separator), whose NAME2.DAT,
  // INDIV2.DAT, MARR2.DAT and KINDRA.CFG are read; "" for none.
  std::string databaseDirectory;
  // The GEDCOM file the database is imported from, or "".
  std::string gedcomFile;
  // The RIN lists, read as the reports go.
  std::vector<std::string> rinLists;
  // RINs or a GEDCOM file read from standard input.
  bool standardInput = false;
};

// Every file the run reads: the database files and KINDRA.CFG (also when
// not there yet: a file written there would be read by every later run),
// the GEDCOM file, the RIN lists, and standard input when it is a file (a
// terminal or a pipe may also be written, a file would be read as it grows).
std::vector<std::string> runInputFiles(host::FileSystem& files, const RunReads& reads);

// The one of `inputs` that writing to `destination` would change, or ""
// when none is: the same file under another spelling, through a symbolic
// link or as a hard link; or, for an input not there yet, the file the
// destination would create where the program looks for it (the same
// directory, the name's letter case aside, as the program finds its files).
std::string inputWrittenBy(host::FileSystem& files, const std::string& destination,
                           const std::vector<std::string>& inputs);

// How an input of runInputFiles is named to the user.
std::string inputName(const std::string& input);

// "NAMED is the same file as INPUT, which the READER reads" when writing to
// `destination` would change one of `inputs`, otherwise "".
std::string inputRefusal(host::FileSystem& files, const std::string& destination,
                         const std::string& named, const std::vector<std::string>& inputs,
                         std::string_view reader = "program");

}  // namespace inputs
