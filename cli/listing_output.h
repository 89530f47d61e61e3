#pragma once

#include <iosfwd>
#include <string>

namespace cli {

// Writes a command's listing (search, find, relate: text already in UTF-8)
// to standard output, through the pager when standard output is a terminal
// and paging is not turned off. Returns `status`, or 1 after a message on
// `errors` when standard output cannot be written; a reader that went away
// (a closed pipe) ends the process as SIGPIPE would, quietly, and a pager
// quit early is a normal end.
int emitListing(const std::string& listing, bool noPager, int status, std::ostream& errors);

// Whether a listing goes through the pager: standard output is a terminal
// and paging is not turned off. Any other listing is written as it is made
// (writtenListing), never held whole.
bool listingMayBePaged(bool noPager);

// The end of a listing written straight to standard output: `status`, or
// 1 after a message on `errors` when a write failed with `error`; a reader
// that went away ends the process as SIGPIPE would.
int writtenListing(int error, int status, std::ostream& errors);

}  // namespace cli
