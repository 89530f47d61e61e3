/*
 * Declares the options of the search command with CLI11 and starts the command once they are
 * parsed. Each field of the search form gets one option, built in a loop from the field's own
 * name, kind and label, so the options and the messages that quote them share one spelling.
 * addSearchOptions hands out the arguments object that the parser writes into, and runSearch must
 * be given that same object after parsing.
 */
#include <CLI/CLI.hpp>

#include <memory>

#include "cli/command_table.h"
#include "cli/listing_run.h"
#include "cli/search_command.h"

namespace cli {
namespace {

constexpr const char* kSearchFooter =
    "Names and places must be given as the name table holds them (case does not\n"
    "matter): --surname Smith finds SMITH, not SMITHSON or Smyth; kinfolio find\n"
    "searches by words instead. Each place option is one level of the place\n"
    "(--birth-place1 the town, --birth-place2 the next level and so on). A date is\n"
    "12 JAN 1850, JAN 1850, 1850, 12 JAN or 1850-01-12, in any case, after ABT, BEF\n"
    "or AFT when it is so qualified; it must be stored exactly so: day, month, year\n"
    "and qualifier (1850 finds a birth recorded as the year 1850 alone, not one on\n"
    "12 JAN 1850). A date in any other form is refused. --sex takes M or F.\n"
    "Every match is printed on standard output (UTF-8) in RIN order, as the report\n"
    "prints a person. Deleted records are never listed.\n"
    "\n"
    "Exit status: 0 when someone matches; 1 when nobody does or a name or place is\n"
    "not in the name table; 2 for usage errors (a date in no form above) and a\n"
    "database that cannot be read.";

std::string optionHelp(paf::SearchField field) {
  std::string label(paf::labelOf(field));
  switch (paf::kindOf(field)) {
    case paf::FieldKind::Sex:
      return "Sex: M or F.";
    case paf::FieldKind::Date:
      return label + ", as 12 JAN 1850 or 1850-01-12 (compared exactly).";
    case paf::FieldKind::Name:
      return label + ", as the name table holds it.";
  }
  return label;
}

}  // namespace

struct SearchArguments : PeopleListingArguments<SearchCommandOptions> {};

std::shared_ptr<SearchArguments> addSearchOptions(CLI::App& command) {
  auto arguments = newDatabaseArguments<SearchArguments>(command, kSearchFooter);
  for (int i = 0; i < paf::kSearchFieldCount; ++i) {
    paf::SearchField field = paf::fieldAt(i);
    // CLI11 keeps a reference to the element of options.fields and fills it while parsing, so the
    // arguments object must outlive the parse; it is held by shared_ptr and stays in place when
    // this function returns. An option that is not given leaves its element unset, which the
    // command reads as no criterion.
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
