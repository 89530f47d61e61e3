#include "cli/listing_run.h"

#include <unistd.h>

#include <CLI/CLI.hpp>

#include <iostream>
#include <sstream>

#include "cli/listing_output.h"
#include "host/descriptor_write.h"

namespace cli {

int runListingCommand(const GlobalOptions& global, bool noPager, const ListingWork& work) {
  return runInterruptible([&] {
    return runOnRealFiles(global, [&](host::FileSystem& files) {
      if (!listingMayBePaged(noPager)) {
        // Not for a pager: the text goes out as it is made, a piece at a
        // time, so that a listing of a million people is never held whole.
        host::DescriptorBuffer direct(STDOUT_FILENO);
        std::ostream out(&direct);
        int status = work(files, out);
        out.flush();
        return writtenListing(direct.error(), status, std::cerr);
      }
      std::ostringstream listing;
      int status = work(files, listing);
      // The text is moved out of the stream, not copied: a long listing is
      // held once.
      return emitListing(std::move(listing).str(), noPager, status, std::cerr);
    });
  });
}

void addNoPagerFlag(CLI::App& command, bool& noPager) {
  command.add_flag("--no-pager", noPager,
                   "Write to the terminal directly instead of through $PAGER\n"
                   "(default: less -FRX when standard output is a terminal).");
}

}  // namespace cli
