/*
 * Turns a directory into a loaded database with its report settings, or into the first reason that
 * this failed. openDatabaseDirectory goes from the directory to its name file, the whole database
 * and the configuration, and returns at the first failure. openFailureMessage later words that
 * outcome, naming the path as typed where no lower layer supplied a message.
 */
#include "flow/database_opening.h"

#include "flow/configuration_file.h"
#include "host/dos_path.h"
#include "paf/file_names.h"

namespace flow {

OpenedDatabase openDatabaseDirectory(host::FileSystem& files, const std::string& directory,
                                     const report::OutputSettings& start) {
  OpenedDatabase opened;
  std::string dir = host::withTrailingSeparator(directory);
  if (!files.directoryExists(dir)) {
    opened.failure = OpenFailure::NoDirectory;
    return opened;
  }
  if (!files.fileExists(dir + paf::kNameFile)) {
    opened.failure = OpenFailure::NoNameFile;
    return opened;
  }
  paf::OpenDatabaseResult snapshot = paf::openDatabase(files, dir);
  if (!snapshot.status.ok) {
    opened.failure = OpenFailure::Unreadable;
    opened.status = std::move(snapshot.status);
    return opened;
  }
  opened.database = std::move(snapshot.database);
  opened.settings = start;
  // The configuration is optional: without the file, the settings stay as `start`.
  if (files.fileExists(dir + kConfigurationFile)) {
    host::Status loaded = loadConfiguration(files, dir + kConfigurationFile, opened.settings);
    if (!loaded.ok) {
      // The database is already loaded at this point, so a filled `database` does not mean
      // success; `failure` decides.
      opened.failure = OpenFailure::BadConfiguration;
      opened.status = std::move(loaded);
      return opened;
    }
  }
  // Runs after the configuration is loaded, so that this database's counts and directory replace
  // any the file may have set.
  settingsFromDatabase(opened.database, opened.settings);
  return opened;
}

void settingsFromDatabase(const paf::Database& db, report::OutputSettings& settings) {
  settings.individualCount = paf::usableIndividualCount(db);
  settings.marriageCount = paf::usableMarriageCount(db);
  settings.databaseDir = db.directory;
}

std::string openFailureMessage(const OpenedDatabase& opened, const std::string& typed) {
  switch (opened.failure) {
    case OpenFailure::None:
      return "";
    case OpenFailure::NoDirectory:
      return "the database directory " + typed + " does not exist";
    case OpenFailure::NoNameFile:
      return typed + " does not contain a PAF database (no " + std::string(paf::kNameFile) + ")";
    case OpenFailure::Unreadable:
    case OpenFailure::BadConfiguration:
      return opened.status.message;
  }
  // Reached only by a value outside the enumeration.
  return opened.status.message;
}

}  // namespace flow
