#include "flow/export_command.h"

#include <unistd.h>

#include <cstring>
#include <ostream>

#include "flow/database_opening.h"
#include "flow/exit_status.h"
#include "flow/standard_streams.h"
#include "gedcom/gedcom_export.h"
#include "host/descriptor_write.h"
#include "host/interrupt.h"
#include "kinfolio_version.h"

namespace flow {

namespace {

// Writes the text to the file, or to standard output ("-"); ok, or why not.
// A file left incomplete is removed.
host::Status writeGedcom(host::FileSystem& files, const std::string& gedcomFile,
                         const std::string& text, bool& opened) {
  if (gedcomFile == kStandardStream) {
    opened = true;
    int error = host::writeToDescriptor(STDOUT_FILENO, text);
    if (error == 0) return host::Status::success();
    return host::Status::fromErrno(error,
                                   std::string("cannot write standard output: ") + strerror(error));
  }
  host::OpenResult file =
      files.openForWriting(gedcomFile, host::WriteMode::Truncate, host::LinkPolicy::RefuseSymlink);
  opened = file.status.ok;
  if (!opened) return file.status;
  host::Status status = file.file->write(text);
  host::Status closed = file.file->close();
  if (status.ok) status = closed;
  if (!status.ok) static_cast<void>(files.removeFile(gedcomFile));
  return status;
}

}  // namespace

int runExportCommand(const ExportCommandOptions& options, host::FileSystem& files,
                     std::ostream& out, std::ostream& errors) {
  bool standardOutput = options.gedcomFile == kStandardStream;
  if (!standardOutput &&
      (files.fileExists(options.gedcomFile) || files.directoryExists(options.gedcomFile))) {
    errors << "kinfolio: " << options.gedcomFile << " already exists; it is not overwritten\n";
    return kExitUsage;
  }
  OpenedDatabase opened = openDatabaseDirectory(files, options.database);
  if (opened.failure != OpenFailure::None) {
    errors << "kinfolio: " << openFailureMessage(files, opened, options.database) << "\n";
    return kExitUsage;
  }
  gedcom::ExportResult exported = gedcom::exportGedcom(opened.database, KINFOLIO_VERSION);
  // Stopped while the database was read: nothing is written.
  if (host::interruptionSignal() != 0) return kExitInterrupted + host::interruptionSignal();
  bool fileOpened = false;
  host::Status status = writeGedcom(files, options.gedcomFile, exported.text, fileOpened);
  // A reader of standard output that went away ends the run by its signal.
  if (host::interruptionSignal() != 0) return kExitInterrupted + host::interruptionSignal();
  if (!status.ok) {
    errors << "kinfolio: " << status.message << "\n";
    // A file that could not be opened is found before anything is written.
    return fileOpened ? kExitSomeFailed : kExitUsage;
  }
  // With the GEDCOM on standard output, the counts go with the messages.
  std::ostream& summary = standardOutput ? errors : out;
  summary << "Exported " << exported.individuals << " individuals and " << exported.families
          << " families to " << (standardOutput ? "standard output" : options.gedcomFile);
  if (exported.datePhrases > 0) {
    summary << " (" << exported.datePhrases << " dates GEDCOM has no form for, written as phrases)";
  }
  summary << "\n" << std::flush;
  if (!summary) {
    errors << "kinfolio: cannot write standard output\n";
    return kExitSomeFailed;
  }
  return kExitOk;
}

}  // namespace flow
