#include "cli/chart_command.h"

#include <optional>
#include <ostream>

#include "cli/database_for_command.h"
#include "cli/exit_status.h"
#include "cli/new_file.h"
#include "cli/program_message.h"
#include "inputs/input_files.h"
#include "inputs/rin_list.h"
#include "kinfolio_version.h"

namespace cli {

int runChartCommand(const ChartCommandOptions& options, host::FileSystem& files,
                    std::ostream& errors) {
  std::optional<inputs::OpenedDatabase> opened =
      openDatabaseOrSayWhy(files, options.database, errors);
  if (!opened) return kExitUsage;
  paf::applyPrivacy(opened->database, options.privacy);
  const paf::Database& db = opened->database;
  inputs::RinEntry entry = inputs::parseRin(options.rin);
  std::string why = inputs::rinRefusal(entry, db);
  if (!why.empty()) {
    sayToUser(errors, why);
    return kExitSomeFailed;
  }
  bool page = !options.htmlFile.empty();
  const std::string& path = page ? options.htmlFile : options.svgFile;
  inputs::RunReads reads{db.directory, opened->importedInto ? options.database : "", {}, false};
  why = newFileRefusal(files, path, inputs::runInputFiles(files, reads));
  if (!why.empty()) {
    sayToUser(errors, why);
    return kExitUsage;
  }
  auto rin = static_cast<std::int32_t>(entry.number);
  std::string text = page ? forms::FamilyChartPage(db, rin, options.kind, options.generations,
                                                   "kinfolio " KINFOLIO_VERSION)
                          : forms::FamilyChartSvg(db, rin, options.kind, options.generations);
  return writeWholeText(files, path, text, options.interruption, errors);
}

}  // namespace cli
