#pragma once

#include <string>
#include <string_view>

#include "host/file_system.h"
#include "host/status.h"
#include "paf/database.h"

namespace gedcom {

struct ExportResult {
  host::Status status;  // the first write that failed, when written to a file
  std::string text;     // the GEDCOM file, UTF-8, LF line ends (empty when written to a file)
  long individuals = 0;
  long families = 0;
  long datePhrases = 0;  // dates GEDCOM has no form for, written as phrases
  // Husband or wife links left out: of people who are husband of one
  // marriage and wife of another, the role their sex does not give.
  long droppedSpouseLinks = 0;
};

// The database as GEDCOM 5.5.1: every individual that is not deleted with
// its name, sex, the four events (date with its qualifier, place) and its
// families; every marriage with a husband, a wife or a child, its children
// eldest first (the stored chain runs youngest first); RIN tags with the
// RINs and marriage numbers. Damaged links (out of range, to deleted
// records, chains that loop) are left out, and so is the role of a person
// recorded as husband in one marriage and wife in another that the
// person's sex does not give (a reader follows one side only): what is
// written, an import reads back.
//
// As GEDCOM 7.0 the same records are written in 7.0's forms: no CHAR and no
// submitter record, an "@" doubled only where it begins a value, a date
// GEDCOM has no form for as a DATE with only a PHRASE, and the RINs and
// marriage numbers as _RIN tags (7.0 has no RIN tag), declared in the
// header's SCHMA.
enum class GedcomVersion { V551, V70 };

ExportResult exportGedcom(const paf::Database& db, std::string_view programVersion,
                          GedcomVersion version = GedcomVersion::V551);

// The same written to the file as it is made, a piece at a time, so that the
// text is never held whole; the file is not closed.
ExportResult exportGedcom(const paf::Database& db, std::string_view programVersion,
                          host::OutputFile& file, GedcomVersion version = GedcomVersion::V551);

}  // namespace gedcom
