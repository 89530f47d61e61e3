/*
 * Keeps an 80 x 25 text screen in memory, plays queued keys back as input, and records written
 * text as transcript lines. write() draws and moves the cursor, then logText() adds the text to
 * pending_, until a line end, a jump elsewhere or a cleared screen sends it through emit() to the
 * sink or lines_. Row 25 neither scrolls nor is logged. justWrapped_, pastRowEnd_ and
 * scrollPending_ record how a row was filled, and so decide what the next character or line end
 * does.
 */
#include "console/virtual_console.h"

#include <algorithm>
#include <utility>

namespace console {
namespace {

constexpr int kScrollRows = kRows - 1;  // row 25 stays put
constexpr char kEnter = '\r';
constexpr char kBackspace = 8;

std::string withoutTrailingBlanks(std::string text) {
  // For an all-blank text the search gives npos, and npos + 1 wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string_view withoutTrailingBlanksView(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

}  // namespace

VirtualConsole::VirtualConsole() { clearScreen(); }

VirtualConsole::VirtualConsole(LineSink sink) : sink_(std::move(sink)) { clearScreen(); }

void VirtualConsole::clearScreen() {
  finishTranscriptLine();
  // All the rows are blanked, so scrollOffset_ can stay where it is.
  for (int row = 1; row <= kRows; ++row) blankRow(row);
  row_ = 1;
  column_ = 1;
  justWrapped_ = false;
  pastRowEnd_ = false;
  scrollPending_ = false;
}

void VirtualConsole::moveTo(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
  justWrapped_ = false;
  pastRowEnd_ = false;
  scrollPending_ = false;
  // A move to the right on the same row keeps the line open: after "Name" at column 1, moving to
  // column 10 puts five blanks before the next text.
  if (hasPending_ && !continuesTranscriptLine(row_, column_)) {
    finishTranscriptLine();
  }
}

void VirtualConsole::write(std::string_view text) {
  int startRow = row_;
  int startColumn = column_;
  Cell cell = coloured(' ');
  size_t next = 0;
  // From column 78 a run covers 78 and 79, and put() fills 80. With a scroll pending the column is
  // still 80, so the run is empty and put() scrolls first.
  while (next < text.size() && !pastRowEnd_) {
    // The characters that stay short of column 80 go into the row in one
    // run; the one that fills column 80 goes through put(), which wraps.
    size_t run = std::min<size_t>(static_cast<size_t>(kColumns - column_), text.size() - next);
    if (drawCells_) {
      Cell* row = &cellAt(row_, 1) + (column_ - 1);
      for (size_t k = 0; k < run; ++k) {
        cell.character = static_cast<std::uint8_t>(text[next + k]);
        row[k] = cell;
      }
    }
    if (run > 0) justWrapped_ = false;
    column_ += static_cast<int>(run);
    next += run;
    if (next < text.size()) put(text[next++]);
  }
  logText(startRow, startColumn, text);
}

void VirtualConsole::writeLine(std::string_view text) {
  if (passesStraightToTranscript(text)) {
    // What write() and the line's end would do here: no cell to draw, no
    // wrap, no earlier text on the line; the line goes out as it is.
    if (!text.empty()) justWrapped_ = false;
    lineEnd();
    emit(withoutTrailingBlanksView(text));
    return;
  }
  bool onStatusRow = row_ == kRows;
  write(text);
  lineEnd();
  // Row 25 is not logged, so ending a line there would only add an empty one.
  if (!onStatusRow) endLoggedLine();
}

std::string VirtualConsole::readKeyText(bool wait) {
  if (keys_.empty()) {
    if (!wait) return "";
    // Instead of blocking on an empty queue, answers Enter and counts the wait.
    ++unexpectedWaits_;
    return std::string(1, kEnter);
  }
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::string VirtualConsole::readLine() {
  int startRow = row_;
  int startColumn = column_;
  std::string line;
  for (;;) {
    if (keys_.empty()) {
      ++unexpectedWaits_;
      break;
    }
    std::string key = readKeyText(false);
    if (key.size() != 1) continue;  // keys without a character
    char c = key[0];
    if (c == kEnter) break;
    if (c == kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      if (column_ > 1) --column_;
      cellAt(row_, column_) = coloured(' ');
    } else if (static_cast<unsigned char>(c) >= ' ') {
      line += c;
      put(c);
    }
  }
  bool onStatusRow = startRow == kRows;
  // Logged only now, so characters taken back with backspace do not reach the transcript.
  logText(startRow, startColumn, line);
  lineEnd();
  if (!onStatusRow) endLoggedLine();
  return line;
}

void VirtualConsole::pushKey(std::uint16_t code) {
  // Low byte first: 0x4800 becomes a zero byte and 0x48, which readLine() skips for its length,
  // while 13 becomes the single byte of Enter.
  std::string key(1, static_cast<char>(code & 0xFF));
  if (code > 0xFF) key += static_cast<char>(code >> 8);
  keys_.push_back(std::move(key));
}

void VirtualConsole::pushText(std::string_view text) {
  for (char c : text) keys_.emplace_back(1, c);
}

Cell VirtualConsole::cell(int row, int column) const {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return {};
  return cells_[cellIndex(row, column)];
}

std::string VirtualConsole::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) {
    text += static_cast<char>(cell(row, column).character);
  }
  return text;
}

std::string VirtualConsole::screenText() const {
  std::string text;
  for (int row = 1; row <= kRows; ++row) text += rowText(row) + "\n";
  return text;
}

std::vector<std::string> VirtualConsole::transcript() const {
  // Works on copies, so the line in progress is included but stays open.
  std::vector<std::string> lines = lines_;
  if (hasPending_) {
    std::string last = withoutTrailingBlanks(pending_);
    if (!last.empty()) lines.push_back(std::move(last));
  }
  return lines;
}

void VirtualConsole::finishTranscriptLine() {
  if (!hasPending_) return;
  hasPending_ = false;
  std::string_view line = withoutTrailingBlanksView(pending_);
  if (!line.empty()) emit(line);
  pending_.clear();
}

// Rows 1 to 24 are a ring: scrolling moves where row 1 starts instead of
// copying the rows, so a long report costs one blanked row per line.
size_t VirtualConsole::cellIndex(int row, int column) const {
  // With scrollOffset_ at 1, row 1 is physical row 1 and row 24 wraps to physical row 0; row 25 is
  // fixed at physical row 24.
  int physical = row == kRows ? kRows - 1 : (scrollOffset_ + row - 1) % kScrollRows;
  return static_cast<size_t>(physical * kColumns + column - 1);
}

Cell& VirtualConsole::cellAt(int row, int column) { return cells_[cellIndex(row, column)]; }

Cell VirtualConsole::coloured(char character) const {
  return {static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(colours_.foreground),
          static_cast<std::uint8_t>(colours_.background)};
}

void VirtualConsole::put(char character) {
  if (pastRowEnd_) return;
  if (scrollPending_) {
    // The row filled up to column 80 before; the scroll happens now that
    // more text follows.
    lineEnd();
  }
  if (drawCells_) cellAt(row_, column_) = coloured(character);
  justWrapped_ = false;
  if (column_ < kColumns) {
    ++column_;
  } else if (row_ == kRows) {
    pastRowEnd_ = true;
  } else if (row_ == kScrollRows) {
    // The column stays at 80, and row 1 is not pushed off until more text or a line end comes.
    scrollPending_ = true;
  } else {
    // justWrapped_ must still be false here, or lineEnd() would return without moving down; set
    // afterwards, it keeps a line end right after column 80 from skipping a row.
    lineEnd();
    justWrapped_ = true;
  }
}

void VirtualConsole::lineEnd() {
  pastRowEnd_ = false;
  if (scrollPending_) {
    scrollPending_ = false;
    scrollUp();
    column_ = 1;
    return;
  }
  if (justWrapped_) {
    justWrapped_ = false;
    return;
  }
  column_ = 1;
  if (row_ < kScrollRows) {
    ++row_;
  } else if (row_ == kScrollRows) {
    scrollUp();
  }
}

void VirtualConsole::scrollUp() {
  // The old row 1 becomes row 24, so the offset must move before the blanking.
  scrollOffset_ = (scrollOffset_ + 1) % kScrollRows;
  blankRow(kScrollRows);
}

void VirtualConsole::blankRow(int row) {
  if (!drawCells_) return;
  Cell blank = coloured(' ');
  for (int column = 1; column <= kColumns; ++column) cellAt(row, column) = blank;
}

// A whole line at the start of a row above the status row, short of column
// 80, with nothing pending and no cells kept: the line console's report lines.
bool VirtualConsole::passesStraightToTranscript(std::string_view text) const {
  return !drawCells_ && keepTranscript_ && !hasPending_ && column_ == 1 && row_ < kRows &&
         !pastRowEnd_ && !scrollPending_ && text.size() < static_cast<size_t>(kColumns);
}

bool VirtualConsole::continuesTranscriptLine(int row, int column) const {
  return row == pendingRow_ && column >= pendingColumn_;
}

void VirtualConsole::logText(int row, int column, std::string_view text) {
  if (row == kRows || !keepTranscript_) return;
  if (hasPending_ && continuesTranscriptLine(row, column)) {
    pending_.append(static_cast<size_t>(column - pendingColumn_), ' ');
  } else {
    finishTranscriptLine();
    pending_.assign(static_cast<size_t>(column - 1), ' ');
    hasPending_ = true;
  }
  pending_ += text;
  // The position after drawing, wrap included, so text running on into the next row extends the
  // same line.
  pendingRow_ = row_;
  pendingColumn_ = column_;
}

void VirtualConsole::endLoggedLine() {
  if (!keepTranscript_) return;
  // Blank lines are emitted too, unlike in finishTranscriptLine(), so writeLine("") leaves an
  // empty line.
  emit(withoutTrailingBlanksView(pending_));
  // Cleared, not moved from, so the next line reuses its storage.
  pending_.clear();
  hasPending_ = false;
}

void VirtualConsole::emit(std::string_view line) {
  if (sink_) {
    // The view may point into pending_, which the callers clear next, so a sink must copy what it
    // keeps.
    sink_(line);
  } else {
    lines_.emplace_back(line);
  }
}

}  // namespace console
