#include "cli/import_command.h"

#include <ostream>

#include "cli/exit_status.h"
#include "cli/program_message.h"
#include "cli/standard_streams.h"
#include "flow/input_files.h"
#include "gedcom/database_import.h"
#include "host/dos_path.h"
#include "paf/file_names.h"

namespace cli {

namespace {

// How a GEDCOM file on standard input is named in messages.
constexpr const char* kStandardInputName = "standard input";

// Everything on standard input.
host::Status readStandardInput(host::FileSystem& files, std::string& bytes) {
  host::OpenInputResult opened = files.openStandardInput();
  if (!opened.status.ok) return opened.status;
  std::string piece;
  do {
    host::Status read = opened.file->read(piece, 1 << 16);
    if (!read.ok) return read;
    bytes += piece;
  } while (!piece.empty());
  return host::Status::success();
}

gedcom::DatabaseImport importFromStandardInput(host::FileSystem& files,
                                               const std::string& directory,
                                               const paf::WriteOptions& writing) {
  std::string bytes;
  host::Status read = readStandardInput(files, bytes);
  if (!read.ok) {
    gedcom::DatabaseImport failed;
    failed.status = read;
    return failed;
  }
  return gedcom::importTextIntoDirectory(files, bytes, kStandardInputName, directory, writing);
}

// Why the database files the import writes into `directory` must not be
// written, or "": one of them is the GEDCOM file being read.
std::string importRefusal(host::FileSystem& files, const ImportCommandOptions& options,
                          bool standardInput) {
  flow::RunReads reads;
  reads.gedcomFile = standardInput ? "" : options.gedcomFile;
  reads.standardInput = standardInput;
  std::vector<std::string> inputs = flow::runInputFiles(files, reads);
  std::string folder = host::withTrailingSeparator(options.directory);
  for (const char* name : paf::kDatabaseFiles) {
    std::string why = flow::inputRefusal(files, folder + name, folder + name, inputs);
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
