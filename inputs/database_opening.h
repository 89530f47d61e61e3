#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gedcom/database_import.h"
#include "host/file_system.h"
#include "host/status.h"
#include "host/temporary_directory.h"
#include "paf/database.h"
#include "report/output_settings.h"

namespace inputs {

// Why a database directory could not be opened.
enum class OpenFailure {
  None,
  NoDirectory,       // the directory is not there (or the drive is unmapped)
  NoNameFile,        // the directory holds no NAME2.DAT
  Unreadable,        // a database file cannot be read or is cut short
  BadConfiguration,  // KINDRA.CFG is there but cannot be read
  BadGedcom,         // a .ged file that cannot be imported
};

// An opened database: the snapshot, and the settings filled from it.
struct OpenedDatabase {
  OpenFailure failure = OpenFailure::None;
  host::Status status;  // the file layer's message when failure is Unreadable or BadConfiguration
  paf::Database database;
  report::OutputSettings settings;
  // For a .ged file: the private directory that stands as its database
  // directory for this run (the file itself is read into memory, of any
  // size). It is removed with everything in it when the last copy of this
  // record goes.
  std::shared_ptr<host::TemporaryDirectory> importedInto;
  // For a .ged file: the faults of the file its reading left out
  // (gedcom::readingFaults), so that a check of it can tell them.
  std::vector<gedcom::ReadingFault> readingFaults;
};

// Opens the database in `directory` (a host or DOS path, a separator added
// when missing; or a .ged file, read into memory for the run: see importedInto):
// checks the directory and NAME2.DAT, takes the snapshot, then
// fills `settings` (a copy of `start`) from KINDRA.CFG when the directory has
// one and from the snapshot (see settingsFromDatabase). Nothing of the user's is written.
OpenedDatabase openDatabaseDirectory(host::FileSystem& files, const std::string& directory,
                                     const report::OutputSettings& start = {});

// The facts of the database that the settings carry: its directory and its
// usable counts. The one place they are copied, so a change of database
// cannot leave them out of step.
void settingsFromDatabase(const paf::Database& db, report::OutputSettings& settings);

// A sentence for a user about a failed opening, naming `typed` (the
// directory as the user gave it): "the database directory X does not exist",
// "drive A: is not mapped ...", "X is a file, not a directory ...".
std::string openFailureMessage(host::FileSystem& files, const OpenedDatabase& opened,
                               const std::string& typed);

}  // namespace inputs
