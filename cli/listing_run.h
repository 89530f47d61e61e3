#pragma once

#include <functional>
#include <iosfwd>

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

// What the parser fills in for a command that lists people.
struct PeopleListingArguments {
  LivingArguments living;
  bool noPager = false;
};

// Adds the --living options and --no-pager to a command that lists people.
void addPeopleListingOptions(CLI::App& command, PeopleListingArguments& arguments);

}  // namespace cli
