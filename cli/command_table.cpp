/*
 * Builds the list of the program's commands, each row tying a name and a summary to the function
 * that adds the options and the one that runs the command. commandNames() derives its text from
 * the same rows, so it cannot differ from the table.
 */
#include "cli/command_table.h"

#include <CLI/CLI.hpp>

namespace cli {

const std::vector<Command>& commandTable() {
  // Built on the first call and kept until the program ends, so the reference returned stays
  // valid. Both functions of a row must share one Arguments type, or commandRow does not compile.
  static const std::vector<Command> table = {
      commandRow("report", "Print the relationship report of one or more starting individuals.",
                 addReportOptions, runReport),
      commandRow("search",
                 "List the individuals whose fields are exactly as given, as the search form does.",
                 addSearchOptions, runSearch),
      commandRow(
          "find",
          "List the individuals whose names hold every word given, ignoring case and accents.",
          addFindOptions, runFind),
      commandRow("relate", "Print how two people are related.", addRelateOptions, runRelate),
      commandRow("check", "List what is wrong with a database.", addCheckOptions, runCheck),
      commandRow("list", "List everyone in the database.", addListOptions, runList),
      commandRow("lines", "Print a person's father's line and mother's line.", addLinesOptions,
                 runLines),
      commandRow("stats", "Print the statistics of a database.", addStatsOptions, runStats),
      commandRow("chart", "Draw a person's ancestors, descendants or both as a picture.",
                 addChartOptions, runChart),
      commandRow("import", "Make a PAF 2 database from a GEDCOM file.", addImportOptions,
                 runImport),
      commandRow("export", "Write a database as a GEDCOM file.", addExportOptions, runExport),
  };
  return table;
}

void setHelpFooter(CLI::App& command, const char* footer) { command.footer(footer); }

std::string commandNames() {
  std::string names;
  for (const Command& command : commandTable()) {
    // The separator goes before every name but the first: "report", then "report, search".
    names += (names.empty() ? "" : ", ") + command.name;
  }
  return names;
}

}  // namespace cli
