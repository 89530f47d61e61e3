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

// The two functions of each command, in its NAME_cli.cpp: what the parser
// fills in, how its options are added, how it runs.
struct ReportArguments;
std::shared_ptr<ReportArguments> addReportOptions(CLI::App& command);
int runReport(ReportArguments& arguments, const GlobalOptions& global);

struct SearchArguments;
std::shared_ptr<SearchArguments> addSearchOptions(CLI::App& command);
int runSearch(SearchArguments& arguments, const GlobalOptions& global);

struct FindArguments;
std::shared_ptr<FindArguments> addFindOptions(CLI::App& command);
int runFind(FindArguments& arguments, const GlobalOptions& global);

struct RelateArguments;
std::shared_ptr<RelateArguments> addRelateOptions(CLI::App& command);
int runRelate(RelateArguments& arguments, const GlobalOptions& global);

struct CheckArguments;
std::shared_ptr<CheckArguments> addCheckOptions(CLI::App& command);
int runCheck(CheckArguments& arguments, const GlobalOptions& global);

struct ListArguments;
std::shared_ptr<ListArguments> addListOptions(CLI::App& command);
int runList(ListArguments& arguments, const GlobalOptions& global);

struct ImportArguments;
std::shared_ptr<ImportArguments> addImportOptions(CLI::App& command);
int runImport(ImportArguments& arguments, const GlobalOptions& global);

struct ExportArguments;
std::shared_ptr<ExportArguments> addExportOptions(CLI::App& command);
int runExport(ExportArguments& arguments, const GlobalOptions& global);

}  // namespace cli
