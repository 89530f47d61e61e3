#include "console/line_console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "host/descriptor_write.h"
#include "host/interrupt.h"
#include "text/cp437.h"

namespace console {

LineConsole::LineConsole(std::ostream& out, LineEncoding encoding)
    : out_(&out), encoding_(encoding), screen_([this](std::string_view line) { emit(line); }) {
  screen_.setCellsDrawn(false);
}

LineConsole::LineConsole(int fd, LineEncoding encoding)
    : LineConsole([fd](std::string_view bytes) { return host::writeToDescriptor(fd, bytes); },
                  encoding) {}

LineConsole::LineConsole(Writer writer, LineEncoding encoding)
    : writer_(std::move(writer)),
      encoding_(encoding),
      screen_([this](std::string_view line) { emit(line); }) {
  screen_.setCellsDrawn(false);
}

LineConsole::~LineConsole() {
  screen_.finishTranscriptLine();
  flush();
}

void LineConsole::clearScreen() {
  screen_.clearScreen();
  // A new screen (a new report) is a good moment for the lines so far to
  // reach the stream, so they keep pace with messages on other streams.
  passOn();
}

std::string LineConsole::readKeyText(bool wait) {
  if (wait) passOn();
  return wait ? "\r" : "";
}

void LineConsole::flush() {
  passOn();
  if (out_ != nullptr && status_.ok && !out_->flush()) {
    status_ = host::Status::ioError("cannot write to standard output");
  }
}

void LineConsole::passOn() {
  if (pending_.empty()) return;
  if (status_.ok && !readerGone_) writeOut(pending_);
  pending_.clear();
}

void LineConsole::writeOut(std::string_view bytes) {
  if (out_ == nullptr && host::interruptionSignal() != 0) {
    // The program is about to end; a write now could wait on a reader that
    // stopped reading, with no signal left to break into it.
    status_ = host::Status::ioError("cannot write to standard output: interrupted");
    return;
  }
  if (out_ != nullptr) {
    if (!out_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
      status_ = host::Status::ioError("cannot write to standard output");
    }
    return;
  }
  int error = writer_(bytes);
  if (error == EPIPE && readerMayLeave_) {
    readerGone_ = true;
  } else if (error != 0) {
    status_ = host::Status::ioError(std::string("cannot write to standard output: ") +
                                    (error == EINTR ? "interrupted" : std::strerror(error)));
  }
}

std::string LineConsole::readLine() {
  screen_.writeLine("");
  return "";
}

namespace {

// Eight bytes at a time: a word passes when no byte is below a blank and
// none is above '~' (0x7F and every byte with the top bit set).
bool isPlainAscii(std::string_view line) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kTops = 0x8080808080808080;
  size_t k = 0;
  for (; k + 8 <= line.size(); k += 8) {
    std::uint64_t word;
    std::memcpy(&word, line.data() + k, 8);
    const std::uint64_t belowBlank = (word - kOnes * ' ') & ~word & kTops;
    const std::uint64_t aboveTilde = ((word + kOnes * (127 - '~')) | word) & kTops;
    if ((belowBlank | aboveTilde) != 0) return false;
  }
  for (; k < line.size(); ++k) {
    const char c = line[k];
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

}  // namespace

void LineConsole::emit(std::string_view line) {
  if (encoding_ == LineEncoding::Utf8 && !isPlainAscii(line)) {
    pending_ += text::cp437ToUtf8(line, text::ControlBytes::Glyphs);
  } else {
    pending_ += line;
  }
  pending_ += '\n';
  if (pending_.size() >= kPassOnSize) passOn();
}

}  // namespace console
