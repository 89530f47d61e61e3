#pragma once

#include <functional>
#include <iosfwd>

#include "cli/command_line.h"
#include "host/file_system.h"
#include "paf/privacy.h"

namespace cli {

// A listing command's work: reads through `files`, prints on `out`, returns
// the exit status.
using ListingWork = std::function<int(host::FileSystem& files, std::ostream& out)>;

// Runs it on the real file system with the drive map of the global options,
// and writes what it printed to standard output (listing_output.h).
int runListingCommand(const GlobalOptions& global, bool noPager, const ListingWork& work);

// The --no-pager flag of a listing command.
void addNoPagerFlag(CLI::App& command, bool& noPager);

// A listing of people: `work` as ListingWork, shown people as `privacy` says.
using PeopleListingWork =
    std::function<int(const paf::Privacy& privacy, host::FileSystem& files, std::ostream& out)>;

// Adds the --living options and --no-pager to a command that lists people,
// and returns what runs it: `work` with the privacy they ask for, with
// interruptions caught (runInterruptible), its listing written as
// runListingCommand writes it.
CommandRun addPeopleListing(CLI::App& command, PeopleListingWork work);

}  // namespace cli
