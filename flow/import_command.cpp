/*
 * Imports a GEDCOM file into a database directory and turns the outcome into messages and an exit
 * status. The source file is checked before the importer is called, and the summary goes to `out`
 * only after a successful import.
 */
#include "flow/import_command.h"

#include <ostream>

#include "flow/exit_status.h"
#include "gedcom/database_import.h"

namespace flow {

int runImportCommand(const ImportCommandOptions& options, host::FileSystem& files,
                     std::ostream& out, std::ostream& errors) {
  if (!files.fileExists(options.gedcomFile)) {
    errors << "kinfolio: " << options.gedcomFile << " is not a file that can be read\n";
    return kExitUsage;
  }
  gedcom::DatabaseImport imported =
      gedcom::importIntoDirectory(files, options.gedcomFile, options.directory);
  if (!imported.status.ok) {
    errors << "kinfolio: " << imported.status.message << "\n";
    // NotFound and Exists mean the arguments named the wrong file or directory, hence the usage
    // status; other failures count as a failed import.
    bool refused = imported.status.kind == host::StatusKind::NotFound ||
                   imported.status.kind == host::StatusKind::Exists;
    return refused ? kExitUsage : kExitSomeFailed;
  }
  out << "Imported " << options.gedcomFile << " into " << options.directory << ":\n";
  for (const std::string& line : gedcom::importSummary(imported)) out << line << "\n";
  return kExitOk;
}

}  // namespace flow
