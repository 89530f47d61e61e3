#include "cli/export_command.h"

#include <ostream>
#include <string>
#include <string_view>

#include "cli/database_for_command.h"
#include "cli/exit_status.h"
#include "cli/new_file.h"
#include "cli/program_message.h"
#include "cli/standard_streams.h"
#include "gedcom/gedcom_export.h"
#include "inputs/input_files.h"
#include "kinfolio_version.h"

namespace cli {
namespace {

// Standard output as an output file: the text goes out in pieces as it is
// made, so a large database's export is never held whole.
class StandardOutputFile : public host::OutputFile {
 public:
  host::Status write(std::string_view bytes) override {
    if (!failed_.ok) return failed_;
    buffer_.append(bytes);
    return buffer_.size() < kPiece ? host::Status::success() : flush();
  }
  host::Status flush() override {
    if (failed_.ok && !buffer_.empty()) failed_ = writeStandardOutput(buffer_);
    buffer_.clear();
    return failed_;
  }
  host::Status close() override { return flush(); }

 private:
  static constexpr std::size_t kPiece = 1 << 16;
  std::string buffer_;
  host::Status failed_ = host::Status::success();
};

}  // namespace

int runExportCommand(const ExportCommandOptions& options, host::FileSystem& files,
                     std::ostream& out, std::ostream& errors) {
  std::optional<inputs::OpenedDatabase> opened =
      openDatabaseOrSayWhy(files, options.database, errors);
  if (!opened) return kExitUsage;
  inputs::RunReads reads{
      opened->database.directory, opened->importedInto ? options.database : "", {}, false};
  std::string why = newFileRefusal(files, options.gedcomFile, inputs::runInputFiles(files, reads));
  if (!why.empty()) {
    sayToUser(errors, why);
    return kExitUsage;
  }
  paf::applyPrivacy(opened->database, options.privacy);
  // Stopped while the database was read: nothing is written.
  int interruptedBy = options.interruption != nullptr ? options.interruption() : 0;
  if (interruptedBy != 0) return kExitInterrupted + interruptedBy;
  bool standardOutput = options.gedcomFile == kStandardStream;
  bool created = standardOutput;
  gedcom::ExportResult exported;
  host::Status status;
  if (standardOutput) {
    StandardOutputFile file;
    exported = gedcom::exportGedcom(opened->database, KINFOLIO_VERSION, file, options.version);
    host::Status closed = file.close();
    status = exported.status.ok ? closed : exported.status;
  } else {
    status = writeNewFile(
        files, options.gedcomFile,
        [&](host::OutputFile& file) {
          exported =
              gedcom::exportGedcom(opened->database, KINFOLIO_VERSION, file, options.version);
          return exported.status;
        },
        options.interruption, interruptedBy, created);
  }
  // A reader of standard output that went away ends the run by its signal.
  if (standardOutput && options.interruption != nullptr) interruptedBy = options.interruption();
  if (interruptedBy != 0) return kExitInterrupted + interruptedBy;
  if (!status.ok) {
    sayToUser(errors, status.message);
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
    sayToUser(errors, "cannot write standard output");
    return kExitSomeFailed;
  }
  return kExitOk;
}

}  // namespace cli
