#include "host/signal_safe_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {
namespace {

constexpr int kMostDepth = 8;

// The entries read at each depth: static, since a handler may run on a
// small stack and must not allocate.
alignas(alignof(dirent64)) char gEntries[kMostDepth][4096];

bool isDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

void emptyDirectory(int directory, int depth) {
  // Removing entries changes what is read next: the directory is read from
  // its start again until a reading removes nothing.
  bool removedAny = true;
  while (removedAny) {
    removedAny = false;
    if (lseek(directory, 0, SEEK_SET) < 0) return;
    ssize_t got;
    while ((got = getdents64(directory, gEntries[depth], sizeof gEntries[depth])) > 0) {
      for (ssize_t at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const dirent64*>(gEntries[depth] + at);
        at += entry->d_reclen;
        if (isDotOrDotDot(entry->d_name)) continue;
        if (unlinkat(directory, entry->d_name, 0) == 0) {
          removedAny = true;
          continue;
        }
        if (depth + 1 < kMostDepth) {
          int inner =
              openat(directory, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
          if (inner >= 0) {
            emptyDirectory(inner, depth + 1);
            close(inner);
          }
        }
        if (unlinkat(directory, entry->d_name, AT_REMOVEDIR) == 0) removedAny = true;
      }
    }
  }
}

}  // namespace

bool removeTreeInSignalHandler(const char* path) {
  int saved = errno;
  int directory = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (directory >= 0) {
    emptyDirectory(directory, 0);
    close(directory);
  }
  bool gone = rmdir(path) == 0 || errno == ENOENT;
  errno = saved;
  return gone;
}

}  // namespace host
