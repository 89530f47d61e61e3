/*
 * Turns a path given by the user into a database in memory with its settings, or into a kind of
 * failure that can be put into words later. An existing GEDCOM file is imported, with a temporary
 * directory standing in for its database directory; any other path goes through checks from the
 * directory down to the configuration file, and the first that fails ends the opening. Both ways
 * finish by copying the database's own facts over the starting settings.
 */
#include "inputs/database_opening.h"

#include "gedcom/gedcom_database.h"
#include "gedcom/gedzip.h"
#include "host/dos_path.h"
#include "inputs/configuration_file.h"
#include "paf/file_names.h"
#include "text/text.h"

namespace inputs {

namespace {

// A path named as a GEDCOM file is: FILE.ged, or a GEDCOM 7 archive.
bool namesGedcomFile(const std::string& path) {
  // Asking for more than four characters keeps a bare ".ged" out and keeps the start of the
  // substring from wrapping below zero. Case does not matter: "smith.Ged" matches.
  bool named = path.size() > 4 && text::upperCaseAscii(path.substr(path.size() - 4)) == ".GED";
  return named || gedcom::isGedzipPath(path);
}

// A GEDCOM name with no file behind it goes on to the directory checks, and
// missingDirectoryMessage has a sentence for it.
bool isGedcomFile(host::FileSystem& files, const std::string& path) {
  return namesGedcomFile(path) && files.fileExists(path);
}

// A .ged file read into memory, with a private temporary directory as its
// database directory for the run.
OpenedDatabase openGedcomFile(host::FileSystem& files, const std::string& path,
                              const report::OutputSettings& start) {
  OpenedDatabase opened;
  host::Status created;
  std::shared_ptr<host::TemporaryDirectory> directory =
      host::TemporaryDirectory::create("kinfolio", created);
  if (directory == nullptr) {
    opened.failure = OpenFailure::BadGedcom;
    opened.status = created;
    return opened;
  }
  gedcom::GedcomDatabase read = gedcom::readGedcomDatabase(files, path, directory->path());
  // On this return the local pointer is the directory's last owner, so the directory is removed at
  // once. Only a successful import hands it on, in importedInto.
  if (!read.status.ok) {
    opened.failure = OpenFailure::BadGedcom;
    opened.status = read.status;
    return opened;
  }
  opened.database = std::move(read.database);
  opened.readingFaults = gedcom::readingFaults(read.counts);
  opened.settings = start;
  settingsFromDatabase(opened.database, opened.settings);
  opened.importedInto = std::move(directory);
  return opened;
}

}  // namespace

OpenedDatabase openDatabaseDirectory(host::FileSystem& files, const std::string& directory,
                                     const report::OutputSettings& start) {
  // Must come before the separator is added, which would turn "x.ged" into a directory's name.
  if (isGedcomFile(files, directory)) return openGedcomFile(files, directory, start);
  OpenedDatabase opened;
  std::string dir = host::withTrailingSeparator(directory);
  if (!files.directoryExists(dir)) {
    // The status stays a success with no message here and for NoNameFile, so callers must go by
    // `failure`, not by the status.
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
  // A missing configuration file is no failure: the values from `start` then stand.
  if (files.fileExists(dir + kConfigurationFile)) {
    host::Status loaded = loadConfiguration(files, dir + kConfigurationFile, opened.settings);
    if (!loaded.ok) {
      // The database is already filled in at this point, but its counts and directory have not
      // reached the settings.
      opened.failure = OpenFailure::BadConfiguration;
      opened.status = std::move(loaded);
      return opened;
    }
  }
  // Replaces any counts and directory that came in with `start`, which may belong to another
  // database.
  settingsFromDatabase(opened.database, opened.settings);
  return opened;
}

void settingsFromDatabase(const paf::Database& db, report::OutputSettings& settings) {
  settings.individualCount = paf::usableIndividualCount(db);
  settings.marriageCount = paf::usableMarriageCount(db);
  settings.databaseDir = db.directory;
}

namespace {

// "C:" of "C:\PAF\DATA\", or "" when the path names no drive.
std::string driveOf(const std::string& path) {
  bool hasDrive = path.size() >= 2 && path[1] == ':' &&
                  ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return hasDrive ? std::string(1, text::upperCaseByte(path[0])) + ":" : "";
}

// A lone "/" is kept, since removing it would leave an empty path.
std::string withoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

// Why a directory that is not there is not there, in the words a user
// needs to mend it.
std::string missingDirectoryMessage(host::FileSystem& files, const std::string& typed) {
  // The drive is looked at first, because a path on an unmapped drive would otherwise just be
  // reported as missing. For "a:\data" the drive is "A:", and the hint reads "--drive A=DIR".
  std::string drive = driveOf(typed);
  if (!drive.empty() && !files.directoryExists(drive + "\\")) {
    return "drive " + drive + " is not mapped (map it to a directory with --drive " +
           drive.substr(0, 1) + "=DIR)";
  }
  if (files.fileExists(withoutTrailingSeparator(typed))) {
    return typed + " is a file, not a directory (give the directory that holds " +
           std::string(paf::kNameFile) + ")";
  }
  if (namesGedcomFile(typed)) return "the GEDCOM file " + typed + " does not exist";
  return "the database directory " + typed + " does not exist";
}

}  // namespace

std::string openFailureMessage(host::FileSystem& files, const OpenedDatabase& opened,
                               const std::string& typed) {
  switch (opened.failure) {
    case OpenFailure::None:
      return "";
    case OpenFailure::NoDirectory:
      return missingDirectoryMessage(files, typed);
    case OpenFailure::NoNameFile:
      return typed + " does not contain a PAF database (no " + std::string(paf::kNameFile) +
             "; a database is the files " + paf::kNameFile + ", " + paf::kIndividualFile + " and " +
             paf::kMarriageFile + ")";
    // For these three kinds the step that failed has left its own message in the status.
    case OpenFailure::Unreadable:
    case OpenFailure::BadConfiguration:
    case OpenFailure::BadGedcom:
      return opened.status.message;
  }
  // Reached only if `failure` holds a value outside the enumeration; with no default case, a
  // compiler can warn when a new kind is not handled.
  return opened.status.message;
}

}  // namespace inputs
