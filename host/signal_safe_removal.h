#pragma once

namespace host {

// Removes the directory `path` with everything in it (directories inside it
// to a depth of eight), calling only what a signal handler may call: open,
// getdents64, unlinkat, lseek, close, rmdir. For a process that is ending
// by a signal it cannot stop for (a crash, an abort): nothing here
// allocates memory or takes a lock. Leaves errno as it was. Returns whether
// the directory is gone.
bool removeTreeInSignalHandler(const char* path);

}  // namespace host
