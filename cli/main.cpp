#include <malloc.h>

#include "cli/run_command_line.h"

int main(int argc, char** argv) {
  // Blocks of 64 KB and more come from the system and go back to it when
  // freed. Left alone, the allocator raises that bound each time a large
  // block is freed and then keeps such blocks in its own heap, where
  // scattered leftovers add to the peak of a command that builds large
  // tables one after another (an import, an export).
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  return cli::runCommandLine(argc, argv);
}
