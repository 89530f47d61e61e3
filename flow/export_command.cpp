#include "flow/export_command.h"

#include <unistd.h>

#include <cstring>

#include <ostream>

#include "flow/database_opening.h"
#include "flow/exit_status.h"
#include "flow/input_files.h"
#include "flow/standard_streams.h"
#include "gedcom/gedcom_export.h"
#include "host/descriptor_write.h"
#include "host/staged_files.h"
#include "kinfolio_version.h"

namespace flow {
namespace {

// The directory a file is to be created in and the file's name there.
struct Place {
  std::string directory;
  std::string name;
};

std::optional<Place> placeOf(host::FileSystem& files, const std::string& path) {
  std::optional<std::string> resolved = files.hostPath(path);
  if (!resolved) return std::nullopt;
  std::size_t slash = resolved->find_last_of('/');
  if (slash == std::string::npos) return Place{"./", *resolved};
  return Place{resolved->substr(0, slash + 1), resolved->substr(slash + 1)};
}

// Writes the text as a new file at `path`: beside it first, then put in
// place once whole and on the disk, never over a file that appeared
// meanwhile. A failure or an interruption (interruptedBy) leaves nothing;
// `created` tells whether the file could be made at all.
host::Status writeNewFile(host::FileSystem& files, const std::string& path, const std::string& text,
                          const ExportCommandOptions& options, int& interruptedBy, bool& created) {
  std::optional<Place> place = placeOf(files, path);
  if (!place) return host::Status::notFound(path + ": no such drive");
  host::Status status;
  std::unique_ptr<host::StagedFiles> staged =
      host::StagedFiles::create(files, place->directory, status);
  if (!staged) return status;
  host::OpenResult file = staged->open(place->name);
  if (!file.status.ok) return file.status;
  created = true;
  status = file.file->write(text);
  host::Status closed = file.file->close();
  if (!status.ok) return status;
  if (!closed.ok) return closed;
  interruptedBy = options.interruption != nullptr ? options.interruption() : 0;
  if (interruptedBy != 0) return host::Status::success();
  return staged->commit();
}

// Writes the text to standard output ("-").
host::Status writeStandardOutput(const std::string& text) {
  int error = host::writeToDescriptor(STDOUT_FILENO, text);
  if (error == 0) return host::Status::success();
  return host::Status::fromErrno(
      error, std::string("cannot write standard output: ") + std::strerror(error));
}

// Why the file must not be written, or "" when it may.
std::string refusal(host::FileSystem& files, const ExportCommandOptions& options,
                    const OpenedDatabase& opened) {
  if (options.gedcomFile == kStandardStream) return "";
  std::vector<std::string> inputs = databaseInputFiles(opened.database.directory);
  if (opened.importedInto) inputs.push_back(options.database);
  std::string input = inputWrittenBy(files, options.gedcomFile, inputs);
  if (!input.empty()) {
    return options.gedcomFile + " is the same file as " + input + ", which the program reads";
  }
  if (files.fileExists(options.gedcomFile) || files.directoryExists(options.gedcomFile)) {
    return options.gedcomFile + " already exists; it is not overwritten";
  }
  return "";
}

}  // namespace

int runExportCommand(const ExportCommandOptions& options, host::FileSystem& files,
                     std::ostream& out, std::ostream& errors) {
  std::optional<OpenedDatabase> opened = openDatabaseOrSayWhy(files, options.database, errors);
  if (!opened) return kExitUsage;
  std::string why = refusal(files, options, *opened);
  if (!why.empty()) {
    errors << "kinfolio: " << why << "\n";
    return kExitUsage;
  }
  paf::applyPrivacy(opened->database, options.privacy);
  gedcom::ExportResult exported = gedcom::exportGedcom(opened->database, KINFOLIO_VERSION);
  // Stopped while the database was read: nothing is written.
  int interruptedBy = options.interruption != nullptr ? options.interruption() : 0;
  if (interruptedBy != 0) return kExitInterrupted + interruptedBy;
  bool standardOutput = options.gedcomFile == kStandardStream;
  bool created = standardOutput;
  host::Status status = standardOutput ? writeStandardOutput(exported.text)
                                       : writeNewFile(files, options.gedcomFile, exported.text,
                                                      options, interruptedBy, created);
  // A reader of standard output that went away ends the run by its signal.
  if (standardOutput && options.interruption != nullptr) interruptedBy = options.interruption();
  if (interruptedBy != 0) return kExitInterrupted + interruptedBy;
  if (!status.ok) {
    errors << "kinfolio: " << status.message << "\n";
    // A file that could not be created is found before anything is written.
    return created ? kExitSomeFailed : kExitUsage;
  }
  // With the GEDCOM on standard output, the counts go with the messages.
  std::ostream& summary = standardOutput ? errors : out;
  summary << "Exported " << exported.individuals << " individuals and " << exported.families
          << " families to " << (standardOutput ? "standard output" : options.gedcomFile);
  if (exported.datePhrases > 0) {
    summary << " (" << exported.datePhrases << " dates GEDCOM has no form for, written as phrases)";
  }
  if (exported.droppedSpouseLinks > 0) {
    summary << " (" << exported.droppedSpouseLinks
            << " husband or wife links of people who are husband in one marriage and wife in"
               " another, dropped)";
  }
  summary << "\n" << std::flush;
  if (!summary) {
    errors << "kinfolio: cannot write standard output\n";
    return kExitSomeFailed;
  }
  return kExitOk;
}

}  // namespace flow
