#pragma once

#include <string>
#include <vector>

#include "gedcom/gedcom_import.h"
#include "host/file_system.h"
#include "host/status.h"
#include "paf/database.h"

namespace gedcom {

// A GEDCOM file read straight into a snapshot of decoded records: the
// import's mapping, tolerance and counts, with no limit on the number of
// individuals, families, names or places. Where the file fits a PAF 2
// database, the snapshot's records are those the import writes.
struct GedcomDatabase {
  host::Status status;  // the file, its line and the reason, when not ok
  paf::Database database;
  ImportCounts counts;
  std::vector<std::string> cutTexts;  // texts cut to 16 bytes (code page 437)
};

// Reads the file a piece at a time; `directory` becomes the snapshot's
// directory (where a command looks for the files beside a database). A file
// of more than the process's memory can hold is a failure that says so.
GedcomDatabase readGedcomDatabase(host::FileSystem& files, const std::string& gedcomFile,
                                  const std::string& directory);

}  // namespace gedcom
