#include "cli/listing_run.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <sstream>
#include <utility>

#include "cli/exit_status.h"
#include "cli/listing_output.h"
#include "cli/living_options.h"
#include "host/real_file_system.h"

namespace cli {

int runListingCommand(const GlobalOptions& global, bool noPager, const ListingWork& work) {
  std::optional<host::DriveMap> drives = driveMapOf(global, std::cerr);
  if (!drives) return kExitUsage;
  host::RealFileSystem files(*drives);
  std::ostringstream listing;
  int status = work(files, listing);
  return emitListing(listing.str(), noPager, status, std::cerr);
}

void addNoPagerFlag(CLI::App& command, bool& noPager) {
  command.add_flag("--no-pager", noPager,
                   "Write to the terminal directly instead of through $PAGER\n"
                   "(default: less -FRX when standard output is a terminal).");
}

CommandRun addPeopleListing(CLI::App& command, PeopleListingWork work) {
  auto living = std::make_shared<LivingArguments>();
  addLivingOptions(command, *living);
  auto noPager = std::make_shared<bool>(false);
  addNoPagerFlag(command, *noPager);
  return [living, noPager, work = std::move(work)](const GlobalOptions& global) {
    paf::Privacy privacy = privacyOf(*living);
    return runInterruptible([&] {
      return runListingCommand(global, *noPager, [&](host::FileSystem& files, std::ostream& out) {
        return work(privacy, files, out);
      });
    });
  };
}

}  // namespace cli
