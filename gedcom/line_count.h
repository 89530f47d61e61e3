#pragma once

#include <limits>

namespace gedcom {

// How often something happened, and the line of its first time.
struct LineCount {
  long count = 0;
  int firstLine = 0;
  void add(int line) {
    if (count++ == 0) firstLine = line;
  }
  friend bool operator==(const LineCount&, const LineCount&) = default;
};

// The number of the line after line `number`. It stays at the largest an
// int holds once a file has that many lines (a stream without end), so a
// line number never wraps round to a negative one.
inline int nextLineNumber(int number) {
  return number < std::numeric_limits<int>::max() ? number + 1 : number;
}

}  // namespace gedcom
