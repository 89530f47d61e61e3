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
  out_.flush();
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
    out_ << cp437ToUtf8(line, ControlBytes::Glyphs) << '\n';
  } else {
    out_ << line << '\n';
  }
}

}  // namespace console
