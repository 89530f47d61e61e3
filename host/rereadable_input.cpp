/*
 * Makes an input that can be opened once readable again and again. The first open() calls the
 * opener, creates the unnamed copy and returns a reader that hands on each piece while adding it
 * to the copy. A later open() drains what that reader left, then returns a reader of the copy
 * alone. The readers borrow the State or its descriptor, so they must not outlive the
 * RereadableInput that owns both.
 */
#include "host/rereadable_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/descriptor_write.h"

namespace host {

struct RereadableInput::State {
  std::unique_ptr<InputFile> source;
  int copy = -1;
  bool ended = false;
  Status status;

  // The next piece of the source, also added to the copy.
  Status readOnce(std::string& piece, std::size_t limit) {
    // A failure sticks: the copy may then lack bytes, so later reads and openings report the same
    // status instead of a shortened input.
    if (!status.ok) return status;
    if (ended) {
      piece.clear();
      return Status::success();
    }
    status = source->read(piece, limit);
    if (!status.ok) return status;
    // An empty piece marks the end of the input; once it is seen, the source is not read again.
    ended = piece.empty();
    int error = writeToDescriptor(copy, piece);
    if (error != 0) {
      status = Status::fromErrno(
          error, "cannot keep a copy of standard input to read it again: " +
                     std::string(std::strerror(error)));
    }
    return status;
  }
};

namespace {

// A file in the temporary directory that no name leads to: with O_TMPFILE
// where the file system has it, otherwise made and unlinked at once.
int unnamedFile(Status& status) {
  const char* base = std::getenv("TMPDIR");
  std::string directory = base != nullptr && *base != '\0' ? base : "/tmp";
  int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // Whatever made O_TMPFILE fail, the named way is tried next, and only its error is reported.
  if (fd >= 0) return fd;
  std::string pattern = directory + "/.kinfolio-input-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  // mkostemp writes the chosen name over the X's, so it needs a writable, terminated buffer.
  name.push_back('\0');
  fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    status = Status::fromErrno(errno, "cannot make a copy of standard input in " + directory +
                                          ": " + std::strerror(errno));
    return -1;
  }
  ::unlink(name.data());
  // The open descriptor keeps the unlinked file's data alive until it is closed.
  return fd;
}

// The first reading: the source itself, copied as it goes.
class CopyingInput : public InputFile {
 public:
  explicit CopyingInput(RereadableInput::State& state) : state_(state) {}
  Status read(std::string& piece, std::size_t limit) override {
    return state_.readOnce(piece, limit);
  }

 private:
  RereadableInput::State& state_;
};

// A later reading: the copy from its start.
class CopyInput : public InputFile {
 public:
  explicit CopyInput(int fd) : fd_(fd) {}
  Status read(std::string& piece, std::size_t limit) override {
    piece.resize(limit);
    for (;;) {
      // pread takes its own offset and leaves the descriptor's alone, so each CopyInput starts at
      // byte 0 however far the copy was written or read before.
      ssize_t got = ::pread(fd_, piece.data(), limit, at_);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        piece.clear();
        return Status::fromErrno(errno, std::string("cannot read the copy of standard input: ") +
                                            std::strerror(errno));
      }
      // A short read shrinks the piece to what came; at the end of the copy, 0 bytes give the
      // empty piece that callers stop at.
      piece.resize(static_cast<std::size_t>(got));
      at_ += got;
      return Status::success();
    }
  }

 private:
  int fd_;
  off_t at_ = 0;
};

}  // namespace

RereadableInput::RereadableInput(std::function<OpenInputResult()> openOnce)
    : openOnce_(std::move(openOnce)) {}

RereadableInput::~RereadableInput() {
  if (state_ && state_->copy >= 0) ::close(state_->copy);
}

OpenInputResult RereadableInput::open() {
  if (!state_) {
    OpenInputResult opened = openOnce_();
    // State is not created yet here, so a failed opening lets the next open() call the opener
    // again.
    if (!opened.status.ok) return opened;
    state_ = std::make_unique<State>();
    state_->source = std::move(opened.file);
    state_->copy = unnamedFile(state_->status);
    if (state_->copy < 0) return {state_->status, nullptr};
    return {Status::success(), std::make_unique<CopyingInput>(*state_)};
  }
  std::string rest;
  while (!state_->ended && state_->status.ok) static_cast<void>(state_->readOnce(rest, 1 << 16));
  if (!state_->status.ok) return {state_->status, nullptr};
  return {Status::success(), std::make_unique<CopyInput>(state_->copy)};
}

}  // namespace host
