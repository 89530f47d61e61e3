#pragma once

#include <functional>
#include <iostream>

#include "cli/command_line.h"
#include "cli/living_options.h"
#include "host/file_system.h"

namespace cli {

// A listing command's work: reads through `files`, prints on `out`, returns
// the exit status.
using ListingWork = std::function<int(host::FileSystem& files, std::ostream& out)>;

// Runs it on the real file system with the drive map of the global options
// and interruptions caught (runInterruptible, so that a signal while a .ged
// file is read removes its private database before the process ends by
// it), and writes what it printed to standard output (listing_output.h).
int runListingCommand(const GlobalOptions& global, bool noPager, const ListingWork& work);

// The --no-pager flag of a listing command.
void addNoPagerFlag(CLI::App& command, bool& noPager);

// What the parser fills in for a listing command: its own options, and
// --no-pager.
template <class Options>
struct ListingArguments {
  Options options;
  bool noPager = false;
};

// The same for a command that lists people, with how the living are shown.
template <class Options>
struct PeopleListingArguments : ListingArguments<Options> {
  LivingArguments living;
};

// Adds the --living options and --no-pager to a command that lists people.
template <class Options>
void addPeopleListingOptions(CLI::App& command, PeopleListingArguments<Options>& arguments) {
  addLivingOptions(command, arguments.living);
  addNoPagerFlag(command, arguments.noPager);
}

// A listing command's work as its own file has it: reads through `files`,
// prints on `out`, a failure on `errors`; returns the exit status.
template <class Options>
using ListingCommand = int (*)(const Options& options, host::FileSystem& files, std::ostream& out,
                               std::ostream& errors);

// Runs `command` on the parsed options as runListingCommand runs its work,
// its failures on standard error; `noPager` as well as --no-pager keeps the
// pager off.
template <class Options>
int runListing(const ListingArguments<Options>& arguments, const GlobalOptions& global,
               ListingCommand<Options> command, bool noPager = false) {
  return runListingCommand(global, noPager || arguments.noPager,
                           [&](host::FileSystem& files, std::ostream& out) {
                             return command(arguments.options, files, out, std::cerr);
                           });
}

// The same for a command that lists people, shown as its --living options say.
template <class Options>
int runPeopleListing(PeopleListingArguments<Options>& arguments, const GlobalOptions& global,
                     ListingCommand<Options> command) {
  arguments.options.privacy = privacyOf(arguments.living);
  return runListing(arguments, global, command);
}

}  // namespace cli
