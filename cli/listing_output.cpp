#include "cli/listing_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "cli/pager.h"
#include "cli/program_message.h"
#include "host/descriptor_write.h"
#include "host/interrupt.h"

namespace cli {

bool listingMayBePaged(bool noPager) { return !noPager && isatty(STDOUT_FILENO); }

int emitListing(const std::string& listing, bool noPager, int status, std::ostream& errors) {
  Pager pager(errors);
  bool paged = false;
  if (!listing.empty() && listingMayBePaged(noPager)) {
    std::string command = pagerCommand(std::getenv("PAGER"));
    paged = !command.empty() && pager.start(command);
  }
  int error = 0;
  {
    // EPIPE comes back as an error rather than ending the process mid-write,
    // so the pager can be waited for first. A SIGPIPE of the pager's pipe
    // (quit early, or never run) is no interruption.
    host::BrokenPipeBlocked blocked;
    error = paged ? pager.write(listing) : host::writeToDescriptor(STDOUT_FILENO, listing);
    int finished = pager.finish();
    if (error == 0) error = finished;
    if (paged || error == EPIPE) blocked.noteRaised();
  }
  if (paged && error == EPIPE) {
    if (host::interruptionSignal() != 0) host::endByInterruption();
    return status;
  }
  return writtenListing(error, status, errors);
}

int writtenListing(int error, int status, std::ostream& errors) {
  if (host::interruptionSignal() != 0) host::endByInterruption();
  if (error == EPIPE) host::endByBrokenPipe();
  if (error != 0) {
    sayToUser(errors, "cannot write standard output: " + std::string(std::strerror(error)));
    return 1;
  }
  return status;
}

}  // namespace cli
