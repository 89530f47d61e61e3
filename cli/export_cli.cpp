/*
 * Connects the command line of the export command to runExportCommand. addExportOptions binds the
 * parser to the fields of one shared ExportArguments, which stay at their defaults until the
 * command line is parsed. runExport must therefore come after parsing: it turns the raw values
 * into the command's options and runs it on the standard streams.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "cli/command_table.h"
#include "cli/export_command.h"
#include "cli/living_options.h"

namespace cli {
namespace {

constexpr const char* kExportFooter =
    "Writes GEDCOM 5.5.1 in UTF-8: every individual that is not deleted (name,\n"
    "sex, birth, christening, death and burial with date and place), every\n"
    "family with husband, wife and children eldest first, and RIN tags with the\n"
    "RINs and marriage numbers, so that importing the file gives the same\n"
    "database; --gedcom 7 writes GEDCOM 7.0 (the RINs as _RIN tags). FILE must\n"
    "not exist yet, nor be a file of the database; - writes standard output\n"
    "(the counts then go to standard error).\n"
    "\n"
    "Exit status: 0 when written; 1 when writing FILE or standard output failed\n"
    "(a full disk; nothing is left); 2 for usage errors, a database that cannot\n"
    "be read, and a FILE that exists or cannot be created; 128 + n when stopped\n"
    "by signal n (nothing is left).";

}  // namespace

struct ExportArguments {
  ExportCommandOptions options;
  LivingArguments living;
  // Kept as typed; runExport turns it into the enum, and the default stands when --gedcom is
  // absent.
  std::string version = "5.5.1";
};

std::shared_ptr<ExportArguments> addExportOptions(CLI::App& command) {
  auto arguments = newArguments<ExportArguments>(command, kExportFooter);
  command.add_option("DB", arguments->options.database, "The database directory (or a .ged file).")
      ->required();
  command
      .add_option("FILE", arguments->options.gedcomFile,
                  "The GEDCOM file to write (- for standard output).")
      ->required();
  // The check lets only these two texts through, so runExport can take whatever is not "7" as
  // 5.5.1.
  command.add_option("--gedcom", arguments->version, "The GEDCOM version written: 5.5.1 or 7.")
      ->check(CLI::IsMember({"5.5.1", "7"}).description(""));
  addLivingOptions(command, arguments->living);
  return arguments;
}

int runExport(ExportArguments& arguments, const GlobalOptions& global) {
  arguments.options.privacy = privacyOf(arguments.living);
  arguments.options.version =
      arguments.version == "7" ? gedcom::GedcomVersion::V70 : gedcom::GedcomVersion::V551;
  return runFileCommand(global, [&](host::FileSystem& files, int (*interruption)()) {
    // The interruption query is handed over only inside this call, so it is stored just before the
    // command that asks it.
    arguments.options.interruption = interruption;
    return runExportCommand(arguments.options, files, std::cout, std::cerr);
  });
}

}  // namespace cli
