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

}  // namespace cli
