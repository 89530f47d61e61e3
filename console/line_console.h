#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/virtual_console.h"

namespace console {

enum class LineEncoding { Utf8, RawCp437 };

// The console of batch commands: the screen text becomes plain lines on a
// stream, with no cursor codes, and there is no keyboard.
//
// Lines are formed as in the transcript of VirtualConsole: write() adds to
// the line in progress, writeLine() ends it; moving to another row, going
// back on the same row or clearing the screen ends a partial line; text
// written on row 25 (the status row, "Hit any key to quit") is not shown.
// Each line is converted from code page 437 to UTF-8 (every byte as its
// screen glyph) unless RawCp437 is asked for, and ended by "\n".
//
// Waiting for a key gives Enter at once; polling finds no key; line input
// gives an empty line and ends the line in progress, as Enter would.
class LineConsole : public Console {
 public:
  explicit LineConsole(std::ostream& out, LineEncoding encoding = LineEncoding::Utf8);
  // Writes to a file descriptor (standard output) with write(2), so that a
  // failure is seen with its reason. A write broken into by an interruption
  // (host/interrupt.h) gives up: the program is about to end.
  explicit LineConsole(int fd, LineEncoding encoding = LineEncoding::Utf8);
  // Writes with `writer` (a pager's), which writes every byte and returns 0
  // or the errno of the write that failed.
  using Writer = std::function<int(std::string_view)>;
  explicit LineConsole(Writer writer, LineEncoding encoding = LineEncoding::Utf8);
  // Ends a partial line and flushes the stream.
  ~LineConsole() override;
  LineConsole(const LineConsole&) = delete;
  LineConsole& operator=(const LineConsole&) = delete;

  void clearScreen() override;
  void moveTo(int row, int column) override { screen_.moveTo(row, column); }
  int cursorRow() const override { return screen_.cursorRow(); }
  int cursorColumn() const override { return screen_.cursorColumn(); }
  void setColours(Colours colours) override { screen_.setColours(colours); }
  void setForeground(int colour) override { screen_.setForeground(colour); }
  void setBackground(int colour) override { screen_.setBackground(colour); }
  Colours colours() const override { return screen_.colours(); }
  void showCursor(bool) override {}
  void setCursorShape(int, int) override {}
  void write(std::string_view text) override { screen_.write(text); }
  void writeLine(std::string_view text) override { screen_.writeLine(text); }

  std::string readKeyText(bool wait) override;
  void flush() override;
  std::string readLine() override;
  // The first failed write, or success; after one, output is dropped.
  host::Status outputStatus() const override { return status_; }
  // For output read by a pager: the user quitting it (the pipe closing) only
  // ends the display; later lines are dropped and it is no failure.
  void setReaderMayLeave(bool mayLeave) { readerMayLeave_ = mayLeave; }

  void beep() override {}
  void tone(int, int) override {}

 private:
  // Lines are collected and handed to the stream in blocks of about this
  // size, on a clear screen, on a key wait and at the end.
  static constexpr std::size_t kPassOnSize = 16 * 1024;
  void passOn();

  void emit(std::string_view line);

  void writeOut(std::string_view bytes);

  std::ostream* out_ = nullptr;
  Writer writer_;
  host::Status status_;
  bool readerMayLeave_ = false;
  bool readerGone_ = false;
  std::string pending_;
  LineEncoding encoding_;
  // The shared screen engine (see virtual_console.h): keeps the cursor and
  // forms the lines; its transcript is the output.
  VirtualConsole screen_;
};

}  // namespace console
