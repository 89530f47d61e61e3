/*
 * Binds the options about living people to a LivingArguments and turns the parsed values into a
 * paf::Privacy. The parser writes through references, so the arguments must outlive parsing, and
 * privacyOf gives the user's choice only after it.
 */
#include "cli/living_options.h"

#include <CLI/CLI.hpp>

#include "host/clock.h"

namespace cli {

void addLivingOptions(CLI::App& command, LivingArguments& arguments) {
  // The emptied validator description keeps the list of choices from appearing in the help a
  // second time beside the type name.
  command
      .add_option("--living", arguments.mode,
                  "How people who count as living are shown: show (the default), hide\n"
                  "(\"Living\", no dates or places) or initials (the surname and the\n"
                  "initials, no dates or places). Living: no death or burial date and\n"
                  "born (or christened) in the last --living-years years, or with no\n"
                  "such year, a spouse or child who was.")
      ->check(CLI::IsMember({"show", "hide", "initials"}).description(""))
      ->type_name("show|hide|initials");
  command
      .add_option("--living-years", arguments.years,
                  "How many years back a birth still counts as living (default 100).")
      ->check(CLI::Range(0, 4095).description(""))
      ->type_name("N");
}

paf::Privacy privacyOf(const LivingArguments& arguments) {
  paf::Privacy privacy;
  // Text that livingModeOf does not know counts as show.
  privacy.mode = paf::livingModeOf(arguments.mode).value_or(paf::LivingMode::Show);
  privacy.years = arguments.years;
  privacy.thisYear = host::today().year;
  return privacy;
}

}  // namespace cli
