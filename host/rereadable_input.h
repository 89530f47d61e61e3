#pragma once

#include <functional>
#include <memory>

#include "host/file_system.h"
#include "host/status.h"

namespace host {

// An input that can be read only once (standard input, a pipe), made
// readable again from its start: as it is read the first time, each piece
// is also written to a file in the temporary directory ($TMPDIR or /tmp)
// that has no name, and every later opening reads that copy. A reader that
// goes over the input twice then costs the memory of reading a file, and
// the copy leaves nothing behind however the process ends.
class RereadableInput {
 public:
  explicit RereadableInput(std::function<OpenInputResult()> openOnce);
  ~RereadableInput();
  RereadableInput(const RereadableInput&) = delete;
  RereadableInput& operator=(const RereadableInput&) = delete;

  // The input from its start. The readers of earlier openings must be gone
  // by then; what they left unread is read into the copy first.
  OpenInputResult open();

  struct State;

 private:
  std::function<OpenInputResult()> openOnce_;
  std::unique_ptr<State> state_;
};

}  // namespace host
