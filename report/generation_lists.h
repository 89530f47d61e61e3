#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace report {

// The four lists the walks hand from one generation or level step to the
// next. They were once the files PARENTS.DAT, CHILDREN.DAT, AUNTS.DAT and
// COUSINS.DAT of the database directory, one RIN per line; each list holds
// exactly the RINs such a file would hold, in the order they were written,
// and the walks use them with the same steps: a list is started empty (as a
// file is truncated), filled, read from its start, and at the end of a step
// the list just written takes the place of the list just read. Held in memory
// for one run, they cost no file and touch nothing in the directory, so two
// reports of one database never meet and a read-only directory serves.
enum class ListName { Parents = 0, Children = 1, Aunts = 2, Cousins = 3 };

class GenerationLists {
 public:
  // The list for reading or adding to; a list never started reads empty.
  std::vector<std::int32_t>& operator[](ListName name) { return lists_[static_cast<size_t>(name)]; }
  // Empties the list before a step writes it.
  void start(ListName name) { (*this)[name].clear(); }
  // A list holding one RIN: a walk's first generation.
  void startWith(ListName name, std::int32_t rin) {
    start(name);
    (*this)[name].push_back(rin);
  }
  // The end of a step that found someone: the list just written becomes the
  // list the next step reads, and the list just read is gone. The vectors
  // trade places, so their memory is reused.
  void rotate(ListName written, ListName read) {
    (*this)[read].swap((*this)[written]);
    start(written);
  }
  // The end of a walk: both lists of its last step go.
  void end(ListName read, ListName written) {
    start(read);
    start(written);
  }

 private:
  std::array<std::vector<std::int32_t>, 4> lists_;
};

}  // namespace report
