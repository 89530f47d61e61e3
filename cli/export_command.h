#pragma once

#include <iosfwd>
#include <string>

#include "gedcom/gedcom_export.h"
#include "host/file_system.h"
#include "paf/privacy.h"

namespace cli {

struct ExportCommandOptions {
  std::string database;    // a database directory (or a .ged file)
  std::string gedcomFile;  // the file to write; must not exist yet
  // Asked before the file is put in place (host::interruptionSignal); none
  // when not set.
  int (*interruption)() = nullptr;
  // How the living are written: with hide no name, date or place.
  paf::Privacy privacy{};
  gedcom::GedcomVersion version = gedcom::GedcomVersion::V551;
};

// `kinfolio export DB FILE.ged`: writes the database as GEDCOM 5.5.1 (or
// 7.0) in UTF-8; a line of counts on `out`. Returns 0 when written, 1 when the file
// cannot be written, 2 for a database that cannot be read, a FILE that is
// there already (it is never overwritten) or one the database consists of,
// and 128 + n when signal n stopped it. Only a whole file is ever left.
int runExportCommand(const ExportCommandOptions& options, host::FileSystem& files,
                     std::ostream& out, std::ostream& errors);

}  // namespace cli
