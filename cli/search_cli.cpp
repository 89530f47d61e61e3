/*
 * Declares the options of the search command to the command-line parser and hands the parsed
 * result to the search. addSearchOptions creates the argument object, and the parser fills in its
 * fields; runSearch later passes that object, with runSearchCommand, to the shared listing runner.
 * The parser keeps references into the object, so it has to stay alive until parsing is over.
 */
#include <CLI/CLI.hpp>

#include <memory>

#include "cli/command_table.h"
#include "cli/listing_run.h"
#include "cli/search_command.h"

namespace cli {
namespace {

// The exit statuses told here repeat what runSearchCommand returns, so the two must change
// together.
constexpr const char* kSearchFooter =
    "Names and places must be given as the name table holds them (case does not\n"
    "matter): --surname Smith finds SMITH, not SMITHSON or Smyth; kinfolio find\n"
    "searches by words instead. Each place option is one level of the place\n"
    "(--birth-place1 the town, --birth-place2 the next level and so on). Dates are\n"
    "typed as the search form takes them (12 JAN 1850, ABT 1850, 1850) and must be\n"
    "stored exactly so: day, month, year and qualifier. --sex takes M or F.\n"
    "Every match is printed on standard output (UTF-8) in RIN order, as the report\n"
    "prints a person. Deleted records are never listed.\n"
    "\n"
    "Exit status: 0 when someone matches; 1 when nobody does or a name or place is\n"
    "not in the name table; 2 for usage errors and a database that cannot be read.";

std::string optionHelp(paf::SearchField field) {
  std::string label(paf::labelOf(field));
  switch (paf::kindOf(field)) {
    case paf::FieldKind::Sex:
      return "Sex: M or F.";
    case paf::FieldKind::Date:
      return label + ", as 12 JAN 1850 (compared exactly).";
    case paf::FieldKind::Name:
      return label + ", as the name table holds it.";
  }
  // Reached only by a kind without a case above; its help is the bare label.
  return label;
}

}  // namespace

struct SearchArguments : PeopleListingArguments<SearchCommandOptions> {};

std::shared_ptr<SearchArguments> addSearchOptions(CLI::App& command) {
  auto arguments = newDatabaseArguments<SearchArguments>(command, kSearchFooter);
  for (int i = 0; i < paf::kSearchFieldCount; ++i) {
    paf::SearchField field = paf::fieldAt(i);
    // An option that is not given leaves its field unset. DATE and TEXT are just names shown in
    // the help: the parser takes both as plain text.
    command
        .add_option("--" + searchOptionName(field),
                    arguments->options.fields[static_cast<std::size_t>(i)], optionHelp(field))
        ->type_name(paf::kindOf(field) == paf::FieldKind::Date ? "DATE" : "TEXT");
  }
  addPeopleListingOptions(command, *arguments);
  return arguments;
}

int runSearch(SearchArguments& arguments, const GlobalOptions& global) {
  return runPeopleListing(arguments, global, runSearchCommand);
}

}  // namespace cli
