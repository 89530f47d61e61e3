/*
 * Gives file systems a default for reading in pieces: readFile() loads everything, then the
 * returned object copies it out.
 */
#include "host/file_system.h"

#include <algorithm>

namespace host {
namespace {

// A file already read whole, handed out in pieces.
class BytesInputFile : public InputFile {
 public:
  explicit BytesInputFile(std::string bytes) : bytes_(std::move(bytes)) {}
  Status read(std::string& piece, std::size_t limit) override {
    // Ten bytes read with a limit of 4 give 4, 4, 2 and then 0, the empty piece that marks the
    // end.
    std::size_t take = std::min(limit, bytes_.size() - position_);
    piece.assign(bytes_, position_, take);
    position_ += take;
    return Status::success();
  }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

}  // namespace

OpenInputResult FileSystem::openForReading(const std::string& path) {
  std::string bytes;
  Status status = readFile(path, bytes);
  if (!status.ok) return {status, nullptr};
  return {status, std::make_unique<BytesInputFile>(std::move(bytes))};
}

}  // namespace host
