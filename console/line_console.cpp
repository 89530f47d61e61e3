#include "console/line_console.h"

#include "console/cp437.h"

namespace console {

LineConsole::LineConsole(std::ostream& out, LineEncoding encoding)
    : out_(out),
      encoding_(encoding),
      screen_([this](std::string_view line) { emit(line); }) {
  screen_.setCellsDrawn(false);
}

LineConsole::~LineConsole() {
  screen_.finishTranscriptLine();
  passOn();
  out_.flush();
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
  out_.flush();
}

void LineConsole::passOn() {
  if (pending_.empty()) return;
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  pending_.clear();
}

std::string LineConsole::readLine() {
  screen_.writeLine("");
  return "";
}

namespace {

bool isPlainAscii(std::string_view line) {
  for (char c : line) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

}  // namespace

void LineConsole::emit(std::string_view line) {
  if (encoding_ == LineEncoding::Utf8 && !isPlainAscii(line)) {
    pending_ += cp437ToUtf8(line, ControlBytes::Glyphs);
  } else {
    pending_ += line;
  }
  pending_ += '\n';
  if (pending_.size() >= kPassOnSize) passOn();
}

}  // namespace console
