/*
 * Ties the import subcommand to its command-line parser. addImportOptions has the parser store
 * FILE and DIR in an ImportArguments object, and runImport passes that same object on to
 * runImportCommand, so it must run after parsing has filled the strings.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "cli/command_table.h"
#include "cli/import_command.h"

namespace cli {
namespace {

constexpr const char* kImportFooter =
    "Reads GEDCOM 5.5 or 5.5.1 in ANSEL, UTF-8, UNICODE (UTF-16), ASCII, IBMPC,\n"
    "ANSI or MACINTOSH and writes a new PAF 2 database into DIR (created when\n"
    "missing; a DIR that holds a database already is refused). Names and places\n"
    "become code page 437; what had to be cut, folded or dropped is counted in\n"
    "the summary.\n"
    "FILE - reads standard input.\n"
    "\n"
    "Exit status: 0 when imported; 1 when the file cannot be imported (the line\n"
    "and the reason are given, nothing is written) or writing failed (a full\n"
    "disk); 2 for usage errors, a file that cannot be read, and a DIR that is a\n"
    "file or holds a database; 128 + n when stopped by signal n (nothing is\n"
    "left).";

}  // namespace

struct ImportArguments {
  ImportCommandOptions options;
};

// The parser writes through references to the two strings during parsing, after this function has
// returned, so the object holding them must stay alive and in place until then.
std::shared_ptr<ImportArguments> addImportOptions(CLI::App& command) {
  auto arguments = newArguments<ImportArguments>(command, kImportFooter);
  command
      .add_option("FILE", arguments->options.gedcomFile, "The GEDCOM file (- for standard input).")
      ->required();
  command.add_option("DIR", arguments->options.directory, "The directory of the new database.")
      ->required();
  return arguments;
}

// The interruption callback does not come from the command line: it is filled in just before the
// run, and its nonzero result becomes part of the exit status.
int runImport(ImportArguments& arguments, const GlobalOptions& global) {
  return runFileCommand(global, [&](host::FileSystem& files, int (*interruption)()) {
    arguments.options.interruption = interruption;
    return runImportCommand(arguments.options, files, std::cout, std::cerr);
  });
}

}  // namespace cli
