#pragma once

#include <string>
#include <string_view>

#include "gedcom/draft_stream.h"
#include "gedcom/file_lines.h"
#include "gedcom/import_counts.h"
#include "host/status.h"
#include "paf/database_writer.h"

namespace gedcom {

struct ImportResult {
  host::Status status;             // "line N: why" for malformed input or a limit passed
  paf::InternedDatabase database;  // paf::plainDatabase gives it as plain texts
  ImportCounts counts;
};

// How many individuals and families a reading may hold: as many as the
// three files can number (32,767 of each), or as many as 32 bits number,
// for a family read into memory.
enum class RecordLimit { DatabaseFiles, None };

// Reads a GEDCOM 5.5, 5.5.1 or 7.0 file (its raw bytes, any character set) into
// the records of a PAF 2 database. Texts become code page 437.
ImportResult importGedcom(std::string_view fileBytes,
                          RecordLimit limit = RecordLimit::DatabaseFiles);

// The same for a file read a piece at a time, so that memory follows what
// the database holds rather than the file's size; `open` gives the file
// from its start (the choice of a character set may read it twice).
ImportResult importGedcom(const FileLines::Opener& open,
                          RecordLimit limit = RecordLimit::DatabaseFiles);

// The same, `ahead` saying how a large file is read in parts at once; the
// result is the same for any. Without it, a file read into memory with no
// limit is read in parts, one for a database's files as it comes.
ImportResult importGedcom(const FileLines::Opener& open, RecordLimit limit,
                          const ReadAhead& ahead);

}  // namespace gedcom
