#include "flow/export_command.h"

#include <ostream>

#include "flow/database_opening.h"
#include "flow/exit_status.h"
#include "gedcom/gedcom_export.h"
#include "kinfolio_version.h"

namespace flow {

int runExportCommand(const ExportCommandOptions& options, host::FileSystem& files,
                     std::ostream& out, std::ostream& errors) {
  if (files.fileExists(options.gedcomFile) || files.directoryExists(options.gedcomFile)) {
    errors << "kinfolio: " << options.gedcomFile << " already exists; it is not overwritten\n";
    return kExitUsage;
  }
  std::optional<OpenedDatabase> opened = openDatabaseOrSayWhy(files, options.database, errors);
  if (!opened) return kExitUsage;
  gedcom::ExportResult exported = gedcom::exportGedcom(opened->database, KINFOLIO_VERSION);
  host::OpenResult file = files.openForWriting(options.gedcomFile, host::WriteMode::Truncate,
                                               host::LinkPolicy::RefuseSymlink);
  host::Status status = file.status;
  if (status.ok) status = file.file->write(exported.text);
  if (file.status.ok) {
    host::Status closed = file.file->close();
    if (status.ok) status = closed;
  }
  if (!status.ok) {
    errors << "kinfolio: " << status.message << "\n";
    static_cast<void>(files.removeFile(options.gedcomFile));
    return kExitSomeFailed;
  }
  out << "Exported " << exported.individuals << " individuals and " << exported.families
      << " families to " << options.gedcomFile;
  if (exported.datePhrases > 0) {
    out << " (" << exported.datePhrases << " dates GEDCOM has no form for, written as phrases)";
  }
  out << "\n";
  return kExitOk;
}

}  // namespace flow
