#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/status.h"

namespace host {

// A private directory of the run's own (mode 0700, under $TMPDIR or /tmp),
// removed with everything in it when the object goes, and also when the
// process ends by an interruption (see interrupt.h).
class TemporaryDirectory {
 public:
  // Creates "PREFIX-XXXXXX" under $TMPDIR (or /tmp), or under `parent` (a
  // host directory path) when one is given; nullptr and a status naming the
  // reason when the system refuses.
  static std::unique_ptr<TemporaryDirectory> create(std::string_view prefix, Status& status,
                                                    std::string_view parent = {});
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  // The directory's path, ending in "/".
  const std::string& path() const { return path_; }

 private:
  explicit TemporaryDirectory(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace host
