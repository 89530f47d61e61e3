#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace console {

// One character position of the screen: a code page 437 byte and its colours.
struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool operator==(const Cell&) const = default;
};

struct CursorShape {
  int startLine = 6;
  int endLine = 7;
};

struct Tone {
  int frequency = 0;
  int ticks = 0;
  bool operator==(const Tone&) const = default;
};

// Receives each finished transcript line: code page 437, no line end.
using LineSink = std::function<void(std::string_view)>;

// An 80 x 25 screen in memory with a scripted keyboard. Two uses, one
// engine: the tests drive every screen through it (cells, transcript,
// scripted keys), and the line console of the batch commands runs its real
// output through it with the cells switched off (setCellsDrawn(false)), so
// that the lines a batch command prints are formed by exactly the rules the
// tests check. A change here changes what `kinfolio report` prints.
//
// Screen rules:
// - Every byte written is shown as its glyph; no byte is a control code.
// - Rows 1 to 24 scroll: a line end on row 24, or writing past column 80
//   there, moves rows 2 to 24 up and blanks row 24 in the current colours.
// - A write that fills column 80 moves the cursor to the next row at once;
//   a line end right after such a wrap ends that same line, so a line of
//   exactly 80 characters takes one row, not two. On row 24 the scroll waits
//   for the next character or line end (the cursor stays on column 80), so
//   a full screen can be drawn with its last row filled; moving the cursor
//   away drops the pending scroll.
// - Row 25 never scrolls: text that runs past column 80 there is dropped,
//   and a line end there returns the cursor to column 1 of row 25.
// - moveTo() limits the position to rows 1-25 and columns 1-80.
//
// Transcript: every line written to rows 1 to 24, in order, including lines
// that scrolled off or were cleared away, as a plain line stream would show
// them. A line ends with writeLine(), or when the cursor leaves the line for
// another row, goes back on it, or the screen is cleared. Text written on
// row 25 (the fixed status row) is not part of it. A jump forward on the
// same row pads with blanks; text that starts at column c gets c - 1 blanks
// in front. Trailing blanks are removed, and a line that is blank but was
// not ended by writeLine() (a row blanked over) is left out.
class VirtualConsole : public Console {
 public:
  // Keeps the transcript in memory (see transcript()).
  VirtualConsole();
  // Hands each finished transcript line to the sink instead.
  explicit VirtualConsole(LineSink sink);

  void clearScreen() override;
  void moveTo(int row, int column) override;
  int cursorRow() const override { return row_; }
  int cursorColumn() const override { return column_; }
  void setColours(Colours colours) override { colours_ = colours; }
  void setForeground(int colour) override { colours_.foreground = colour; }
  void setBackground(int colour) override { colours_.background = colour; }
  Colours colours() const override { return colours_; }
  void showCursor(bool visible) override { cursorVisible_ = visible; }
  void setCursorShape(int startLine, int endLine) override { cursorShape_ = {startLine, endLine}; }
  void write(std::string_view text) override;
  void writeLine(std::string_view text) override;

  // Takes the next scripted key. Waiting on an empty queue does not block:
  // it returns Enter ("\r") and counts an unexpected wait.
  std::string readKeyText(bool wait) override;
  // Takes scripted keys up to Enter, echoing printable ones at the cursor;
  // Backspace (8) takes back the last character; other keys are ignored.
  // Running out of keys ends the line and counts an unexpected wait. Enter
  // ends the line on the screen as writeLine() does.
  std::string readLine() override;

  void beep() override { ++beeps_; }
  void tone(int frequency, int ticks) override { tones_.push_back({frequency, ticks}); }

  // The scripted keyboard. A key code below 256 is that character; a larger
  // one is its two bytes, low first (a zero byte and the scan code).
  void pushKey(std::uint16_t code);
  // One key per byte.
  void pushText(std::string_view text);
  std::size_t pendingKeys() const { return keys_.size(); }
  int unexpectedWaits() const { return unexpectedWaits_; }
  int beeps() const { return beeps_; }
  const std::vector<Tone>& tones() const { return tones_; }

  // What the screen shows. Positions outside the screen give a blank cell.
  Cell cell(int row, int column) const;
  // The 80 characters of a row.
  std::string rowText(int row) const;
  // All 25 rows, each followed by "\n".
  std::string screenText() const;
  bool cursorVisible() const { return cursorVisible_; }
  CursorShape cursorShape() const { return cursorShape_; }

  // With false, only the cursor and the transcript are kept and the cells
  // stay blank: for the line console, which never shows them.
  void setCellsDrawn(bool drawn) { drawCells_ = drawn; }
  // With false, no transcript is kept: for the terminal console, which
  // only shows the cells.
  void setTranscriptKept(bool kept) { keepTranscript_ = kept; }

  // The finished transcript lines followed by the line in progress, if it
  // has any text. Empty when the lines go to a sink.
  std::vector<std::string> transcript() const;
  // Ends the line in progress, handing it on when it has any text.
  void finishTranscriptLine();

 private:
  size_t cellIndex(int row, int column) const;
  Cell& cellAt(int row, int column);
  Cell coloured(char character) const;
  void put(char character);
  void lineEnd();
  void scrollUp();
  void blankRow(int row);

  bool continuesTranscriptLine(int row, int column) const;
  bool passesStraightToTranscript(std::string_view text) const;
  void logText(int row, int column, std::string_view text);
  void endLoggedLine();
  void emit(std::string_view line);

  std::array<Cell, kRows * kColumns> cells_{};
  int scrollOffset_ = 0;  // the physical row that shows row 1
  bool drawCells_ = true;
  bool keepTranscript_ = true;
  int row_ = 1;
  int column_ = 1;
  Colours colours_;
  bool cursorVisible_ = true;
  CursorShape cursorShape_;
  bool justWrapped_ = false;    // the cursor wrapped at column 80 just now
  bool pastRowEnd_ = false;     // row 25 is full up to column 80
  bool scrollPending_ = false;  // row 24 is full up to column 80

  std::deque<std::string> keys_;
  int unexpectedWaits_ = 0;
  int beeps_ = 0;
  std::vector<Tone> tones_;

  LineSink sink_;
  std::vector<std::string> lines_;
  std::string pending_;  // the transcript line in progress
  bool hasPending_ = false;
  int pendingRow_ = 0;  // where the cursor stood after its last text
  int pendingColumn_ = 0;
};

}  // namespace console
