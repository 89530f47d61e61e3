#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/status.h"

namespace console {

// The 16 text-mode colour numbers: 0 black, 1 blue, 4 red, 7 white,
// 14 yellow, 15 bright white, and the rest of the usual palette.
struct Colours {
  int foreground = 7;
  int background = 0;
};

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
// The row every screen gives its messages and prompts ("No match found",
// "Is this the individual? (Y/N)").
inline constexpr int kMessageRow = 23;

// The text console the program draws on: 80 columns by 25 rows, text in code
// page 437. Rows 1 to 24 scroll when a line end is written on row 24 (or a
// write runs past column 80 there); row 25 keeps its text. Positions are
// 1-based. Implementations: a virtual screen for tests, a line stream for
// batch commands, and the terminal.
class Console {
 public:
  virtual ~Console() = default;

  virtual void clearScreen() = 0;
  virtual void moveTo(int row, int column) = 0;
  virtual int cursorRow() const = 0;
  virtual int cursorColumn() const = 0;
  virtual void setColours(Colours colours) = 0;
  virtual void setForeground(int colour) = 0;
  virtual void setBackground(int colour) = 0;
  virtual Colours colours() const = 0;
  virtual void showCursor(bool visible) = 0;
  // Cursor shape by start and end scan line (as a text-mode cursor has).
  virtual void setCursorShape(int startLine, int endLine) = 0;

  // Writes text at the cursor; the cursor moves on, wrapping at column 80.
  virtual void write(std::string_view text) = 0;
  // Writes text, then ends the line (cursor to column 1 of the next row,
  // scrolling rows 1 to 24 when it was on row 24).
  virtual void writeLine(std::string_view text) = 0;

  // One key press as the console reports it: one character, or a zero byte
  // followed by a scan code for keys without a character. readKeyText(false)
  // returns "" when no key is waiting; readKeyText(true) waits for one.
  virtual std::string readKeyText(bool wait) = 0;

  // The console's own line input: echoes typed characters at the cursor,
  // Backspace edits, Enter ends. The line end is not part of the result.
  virtual std::string readLine() = 0;

  // The console's numeric input: writes "? " and reads a line; blanks around
  // the number are allowed and an empty line is 0. Anything else (letters, a
  // number too large for 32 bits) is answered with "Redo from start" on a
  // line of its own and asked for again.
  virtual std::int32_t readNumber();

  // Makes everything written so far visible (a stream console may collect
  // lines before passing them on).
  virtual void flush() {}
  // Whether what was written could be shown: a console that writes to a
  // stream reports the first failed write (a full disk, a closed pipe) here.
  virtual host::Status outputStatus() const { return host::Status::success(); }

  virtual void beep() = 0;
  // A tone of the given frequency for a number of clock ticks (1/18.2 s).
  virtual void tone(int frequency, int ticks) = 0;
};

}  // namespace console
