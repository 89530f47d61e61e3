#include "cli/chart_command.h"

#include <optional>
#include <ostream>

#include "cli/database_for_command.h"
#include "cli/exit_status.h"
#include "cli/new_file.h"
#include "cli/program_message.h"
#include "cli/standard_streams.h"
#include "flow/input_files.h"
#include "flow/rin_list.h"
#include "kinfolio_version.h"

namespace cli {

int runChartCommand(const ChartCommandOptions& options, host::FileSystem& files,
                    std::ostream& errors) {
  std::optional<flow::OpenedDatabase> opened =
      openDatabaseOrSayWhy(files, options.database, errors);
  if (!opened) return kExitUsage;
  paf::applyPrivacy(opened->database, options.privacy);
  const paf::Database& db = opened->database;
  flow::RinEntry entry = flow::parseRin(options.rin);
  std::string why = flow::rinRefusal(entry, db);
  if (!why.empty()) {
    sayToUser(errors, why);
    return kExitSomeFailed;
  }
  bool page = !options.htmlFile.empty();
  const std::string& path = page ? options.htmlFile : options.svgFile;
  std::vector<std::string> inputs = flow::databaseInputFiles(db.directory);
  if (opened->importedInto) inputs.push_back(options.database);
  why = newFileRefusal(files, path, inputs);
  if (!why.empty()) {
    sayToUser(errors, why);
    return kExitUsage;
  }
  auto rin = static_cast<std::int32_t>(entry.number);
  std::string text =
      page ? report::FamilyChartPage(db, rin, options.kind, options.generations,
                                     "kinfolio " KINFOLIO_VERSION)
           : report::FamilyChartSvg(db, rin, options.kind, options.generations);
  bool standardOutput = path == kStandardStream;
  bool created = standardOutput;
  int interruptedBy = 0;
  host::Status status =
      standardOutput ? writeStandardOutput(text)
                     : writeNewFile(
                           files, path, [&](host::OutputFile& file) { return file.write(text); },
                           options.interruption, interruptedBy, created);
  if (interruptedBy != 0) return kExitInterrupted + interruptedBy;
  if (status.ok) return kExitOk;
  sayToUser(errors, status.message);
  return created ? kExitSomeFailed : kExitUsage;
}

}  // namespace cli
