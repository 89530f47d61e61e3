#pragma once

#include <string>
#include <vector>

#include "gedcom/gedcom_import.h"
#include "host/file_system.h"
#include "host/status.h"
#include "paf/database_writer.h"

namespace gedcom {

// A GEDCOM file imported into a new database directory.
struct DatabaseImport {
  host::Status status;  // the file, its line and the reason, when not ok
  ImportCounts counts;
  long individuals = 0;  // records written, deleted ones included
  long marriages = 0;
  long names = 0;                     // distinct names and places
  std::vector<std::string> cutTexts;  // texts cut to 17 bytes (code page 437)
  int interruptedBy = 0;              // the signal that stopped the import, 0 when none
};

// Reads the GEDCOM file and writes its database into `directory` (created
// when missing). A directory that already holds a database, and a path that
// is a file, are refused before anything is read. Nothing is written unless
// the whole file imports; a failed write, or an interruption (see
// paf::WriteOptions) before the files are in place, leaves none of the three
// files behind and no directory the import created.
DatabaseImport importIntoDirectory(host::FileSystem& files, const std::string& gedcomFile,
                                   const std::string& directory,
                                   const paf::WriteOptions& options = {});

// The same for a file `open` gives from its start each time it is called
// (standard input made readable again); `gedcomFile` is the name messages
// give it.
DatabaseImport importIntoDirectory(host::FileSystem& files, const FileLines::Opener& open,
                                   const std::string& gedcomFile, const std::string& directory,
                                   const paf::WriteOptions& options = {});

// The import's summary for a user (UTF-8): the counts, then one line for
// each thing cut, folded or dropped.
std::vector<std::string> importSummary(const DatabaseImport& imported);

// One kind of fault of the file that its reading left out, as the summary
// words it ("pointers to no record, dropped"), with how often and where first.
struct ReadingFault {
  std::string what;
  LineCount count;
};

// The faults of the file itself among what the reading left out: lines not
// of GEDCOM form, records under an id already used, and links that point
// nowhere or contradict other links. What only the family model lacks room
// for (notes, later names, a second family of a child) is no fault.
std::vector<ReadingFault> readingFaults(const ImportCounts& counts);

// A count as the summary words it: "WHAT: N (first at line L)".
std::string countedText(const std::string& what, const LineCount& count);

}  // namespace gedcom
