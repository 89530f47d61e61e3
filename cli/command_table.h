#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace cli {

// One command of the program, one row of the table: the name typed after
// "kinfolio", its line in --help's list of commands, and what adds its
// options (and its help text) to the subcommand made for it, returning what
// runs it once the command line is parsed.
struct Command {
  std::string name;
  std::string summary;
  std::function<CommandRun(CLI::App& command)> addOptions;
};

// Every command, in the order --help lists them. The list of commands in
// --help, in the manual page and in the bash completion follow this table.
const std::vector<Command>& commandTable();

// The names of the table, in its order, joined by ", " ("report, search, ...").
std::string commandNames();

// A row of the table from a command's two functions: `addOptions` adds the
// options to the subcommand, bound to the arguments it returns, and `run`
// runs the command on those arguments once they are parsed.
template <class Arguments>
Command commandRow(std::string name, std::string summary,
                   std::shared_ptr<Arguments> (*addOptions)(CLI::App& command),
                   int (*run)(Arguments& arguments, const GlobalOptions& global)) {
  return {std::move(name), std::move(summary), [addOptions, run](CLI::App& command) -> CommandRun {
            std::shared_ptr<Arguments> arguments = addOptions(command);
            return
                [arguments, run](const GlobalOptions& global) { return run(*arguments, global); };
          }};
}

// Ends the help of the subcommand `command` with `footer`, the text shown
// after its options.
void setHelpFooter(CLI::App& command, const char* footer);

// A command's arguments, new for its subcommand `command`, whose help then
// ends with `footer`.
template <class Arguments>
std::shared_ptr<Arguments> newArguments(CLI::App& command, const char* footer) {
  setHelpFooter(command, footer);
  return std::make_shared<Arguments>();
}

// The same for a command that reads a database directory: its required DB
// argument, the first of its arguments, is bound to options.database.
template <class Arguments>
std::shared_ptr<Arguments> newDatabaseArguments(CLI::App& command, const char* footer) {
  auto arguments = newArguments<Arguments>(command, footer);
  addDatabaseArgument(command, arguments->options.database);
  return arguments;
}

// The two functions of each command, in its NAME_cli.cpp: how its options
// are added, bound to the arguments it returns, and how it runs on them.
struct ReportArguments;
struct SearchArguments;
struct FindArguments;
struct RelateArguments;
struct CheckArguments;
struct ListArguments;
struct LinesArguments;
struct StatsArguments;
struct ChartArguments;
struct ImportArguments;
struct ExportArguments;

std::shared_ptr<ReportArguments> addReportOptions(CLI::App& command);
std::shared_ptr<SearchArguments> addSearchOptions(CLI::App& command);
std::shared_ptr<FindArguments> addFindOptions(CLI::App& command);
std::shared_ptr<RelateArguments> addRelateOptions(CLI::App& command);
std::shared_ptr<CheckArguments> addCheckOptions(CLI::App& command);
std::shared_ptr<ListArguments> addListOptions(CLI::App& command);
std::shared_ptr<LinesArguments> addLinesOptions(CLI::App& command);
std::shared_ptr<StatsArguments> addStatsOptions(CLI::App& command);
std::shared_ptr<ChartArguments> addChartOptions(CLI::App& command);
std::shared_ptr<ImportArguments> addImportOptions(CLI::App& command);
std::shared_ptr<ExportArguments> addExportOptions(CLI::App& command);

int runReport(ReportArguments& arguments, const GlobalOptions& global);
int runSearch(SearchArguments& arguments, const GlobalOptions& global);
int runFind(FindArguments& arguments, const GlobalOptions& global);
int runRelate(RelateArguments& arguments, const GlobalOptions& global);
int runCheck(CheckArguments& arguments, const GlobalOptions& global);
int runList(ListArguments& arguments, const GlobalOptions& global);
int runLines(LinesArguments& arguments, const GlobalOptions& global);
int runStats(StatsArguments& arguments, const GlobalOptions& global);
int runChart(ChartArguments& arguments, const GlobalOptions& global);
int runImport(ImportArguments& arguments, const GlobalOptions& global);
int runExport(ExportArguments& arguments, const GlobalOptions& global);

}  // namespace cli
