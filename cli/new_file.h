#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/file_system.h"
#include "host/status.h"

namespace cli {

// Why `path` must not be written as a new file, or "" when it may: it is
// there already (a new file never replaces one), or writing it would change
// one of `inputs`, the files the run reads. kStandardStream ("-") may always
// be written.
std::string newFileRefusal(host::FileSystem& files, const std::string& path,
                           const std::vector<std::string>& inputs);

// Writes a new file at `path`, its text made by `write` as it goes: beside
// it first, then put in place once whole and on the disk, never over a file
// that appeared meanwhile. A failure or an interruption (`interruption`, asked before the
// file is put in place; may be null) leaves nothing, and `interruptedBy` is
// the signal; `created` tells whether the file could be made at all.
host::Status writeNewFile(host::FileSystem& files, const std::string& path,
                          const std::function<host::Status(host::OutputFile&)>& write,
                          int (*interruption)(), int& interruptedBy, bool& created);

// Writes the text to standard output, all of it or a status saying why not.
host::Status writeStandardOutput(const std::string& text);

// Writes `text`, made whole already, to `path`: standard output for
// kStandardStream, else a new file as writeNewFile writes one. Returns the
// exit status: 0 when written; 128 + the signal when interrupted; after a
// message on `errors`, 1 when writing failed once the file was made and 2
// when it could not be made at all.
int writeWholeText(host::FileSystem& files, const std::string& path, const std::string& text,
                   int (*interruption)(), std::ostream& errors);

}  // namespace cli
