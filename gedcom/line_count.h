#pragma once

namespace gedcom {

// How often something happened, and the line of its first time.
struct LineCount {
  long count = 0;
  int firstLine = 0;
  void add(int line) {
    if (count++ == 0) firstLine = line;
  }
};

}  // namespace gedcom
