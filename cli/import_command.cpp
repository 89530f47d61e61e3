#include "cli/import_command.h"

#include <ostream>

#include "cli/exit_status.h"
#include "cli/program_message.h"
#include "cli/standard_streams.h"
#include "gedcom/database_import.h"
#include "host/dos_path.h"
#include "host/rereadable_input.h"
#include "inputs/input_files.h"
#include "paf/file_names.h"

namespace cli {

namespace {

// How a GEDCOM file on standard input is named in messages.
constexpr const char* kStandardInputName = "standard input";

// Standard input read a piece at a time as a file is, so that it costs the
// memory of a file's import, and a stream that does not end stops at an
// interruption as a file's reading does. The character set of a file
// without a CHAR line is chosen from all of it, which reads it twice: the
// second time from a copy of what came.
gedcom::DatabaseImport importFromStandardInput(host::FileSystem& files,
                                               const std::string& directory,
                                               const paf::WriteOptions& writing) {
  host::RereadableInput input([&files] { return files.openStandardInput(); });
  return gedcom::importIntoDirectory(
      files, [&input] { return input.open(); }, kStandardInputName, directory, writing);
}

// Why the database files the import writes into `directory` must not be
// written, or "": one of them is the GEDCOM file being read.
std::string importRefusal(host::FileSystem& files, const ImportCommandOptions& options,
                          bool standardInput) {
  inputs::RunReads reads;
  reads.gedcomFile = standardInput ? "" : options.gedcomFile;
  reads.standardInput = standardInput;
  std::vector<std::string> inputs = inputs::runInputFiles(files, reads);
  std::string folder = host::withTrailingSeparator(options.directory);
  for (const char* name : paf::kDatabaseFiles) {
    std::string why = inputs::inputRefusal(files, folder + name, folder + name, inputs);
    if (!why.empty()) return why;
  }
  return "";
}

}  // namespace

int runImportCommand(const ImportCommandOptions& options, host::FileSystem& files,
                     std::ostream& out, std::ostream& errors) {
  bool standardInput = options.gedcomFile == kStandardStream;
  if (!standardInput && !files.fileExists(options.gedcomFile)) {
    sayToUser(errors, options.gedcomFile + " is not a file that can be read");
    return kExitUsage;
  }
  // The target is the user's mistake, not the GEDCOM's.
  if (files.fileExists(options.directory)) {
    sayToUser(errors,
              options.directory + " is a file, not a directory: import into a new directory");
    return kExitUsage;
  }
  if (std::string why = importRefusal(files, options, standardInput); !why.empty()) {
    sayToUser(errors, why);
    return kExitUsage;
  }
  paf::WriteOptions writing{options.interruption};
  gedcom::DatabaseImport imported =
      standardInput
          ? importFromStandardInput(files, options.directory, writing)
          : gedcom::importIntoDirectory(files, options.gedcomFile, options.directory, writing);
  if (imported.interruptedBy != 0) return kExitInterrupted + imported.interruptedBy;
  if (!imported.status.ok) {
    sayToUser(errors, imported.status.message);
    bool refused = imported.status.kind == host::StatusKind::NotFound ||
                   imported.status.kind == host::StatusKind::Exists;
    return refused ? kExitUsage : kExitSomeFailed;
  }
  out << "Imported " << (standardInput ? kStandardInputName : options.gedcomFile) << " into "
      << options.directory << ":\n";
  for (const std::string& line : gedcom::importSummary(imported)) out << line << "\n";
  out << std::flush;
  if (!out) {
    sayToUser(errors, "cannot write standard output");
    return kExitSomeFailed;
  }
  return kExitOk;
}

}  // namespace cli
