#include "flow/field_editor.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "console/keyboard.h"
#include "text/text.h"

namespace flow {
namespace {

constexpr int kToneFrequency = 999;
constexpr int kToneTicks = 1;
// Cursor shapes by start and end scan line.
constexpr int kInsertCursorStart = 6;
constexpr int kOverwriteCursorStart = 1;
constexpr int kCursorEnd = 7;
constexpr std::uint16_t kFirstCharacter = 32;
constexpr std::uint16_t kLastCharacter = 255;

struct Edit {
  std::string text;
  std::size_t offset = 0;
  bool insert = true;
  std::size_t maxLength = 0;
  int row = 1;
  int column = 1;
};

// The text and blanks up to the field's width (cut at the screen's edge), then
// the cursor in the shape of the mode.
void draw(console::Console& screen, const Edit& edit) {
  screen.showCursor(false);
  int room = std::max(0, console::kColumns + 1 - edit.column);
  std::size_t width = std::min(edit.maxLength, static_cast<std::size_t>(room));
  std::string cells = edit.text.substr(0, width);
  cells.resize(width, ' ');
  screen.moveTo(edit.row, edit.column);
  screen.write(cells);
  screen.moveTo(edit.row, edit.column + static_cast<int>(edit.offset));
  screen.setCursorShape(edit.insert ? kInsertCursorStart : kOverwriteCursorStart, kCursorEnd);
  screen.showCursor(true);
}

// The text keeps its length when a character goes: a blank comes in at the
// end, which clears the vacated cell and is dropped again on return.
void removeAt(Edit& edit, std::size_t at) {
  edit.text.erase(at, 1);
  edit.text.push_back(' ');
}

void type(console::Console& screen, Edit& edit, char c) {
  if (edit.insert) {
    edit.text.insert(edit.offset, 1, c);
    if (edit.text.size() > edit.maxLength) edit.text.resize(edit.maxLength);
  } else if (edit.offset < edit.text.size()) {
    edit.text[edit.offset] = c;
  }
  if (edit.offset < edit.text.size()) {
    ++edit.offset;
  } else {
    errorTone(screen);
  }
}

bool isBlank(char c) { return c == ' '; }

// The start of the next word, or the end of the words when none follows.
std::size_t nextWordStart(const Edit& edit) {
  const std::string& t = edit.text;
  std::size_t at = edit.offset;
  while (at < t.size() && !isBlank(t[at])) ++at;
  while (at < t.size() && isBlank(t[at])) ++at;
  if (at < t.size()) return at;
  std::size_t wordsEnd = text::trimTrailingBlanks(t).size();
  return std::max(edit.offset, wordsEnd);
}

// The start of the word the cursor is in, or of the one before it.
std::size_t previousWordStart(const Edit& edit) {
  const std::string& t = edit.text;
  std::size_t at = std::min(edit.offset, t.size());
  while (at > 0 && isBlank(t[at - 1])) --at;
  while (at > 0 && !isBlank(t[at - 1])) --at;
  return at;
}

// The keys that leave the field.
std::optional<FieldExit> exitOf(std::uint16_t key) {
  switch (key) {
    case console::kKeyEnter:
    case console::kKeyTab:
      return FieldExit::Next;
    case console::kKeyShiftTab:
      return FieldExit::Previous;
    case console::kKeyUp:
      return FieldExit::Up;
    case console::kKeyDown:
      return FieldExit::Down;
    case console::kKeyF1:
      return FieldExit::Search;
    case console::kKeyF2:
      return FieldExit::Quit;
    default:
      return std::nullopt;
  }
}

std::size_t lastCharacter(const Edit& edit) { return edit.text.empty() ? 0 : edit.text.size() - 1; }

}  // namespace

void errorTone(console::Console& screen) { screen.tone(kToneFrequency, kToneTicks); }

FieldExit editField(console::Console& screen, std::string& text, int maxLength) {
  Edit edit;
  edit.maxLength = static_cast<std::size_t>(std::max(0, maxLength));
  edit.text = text.substr(0, edit.maxLength);
  edit.row = screen.cursorRow();
  edit.column = screen.cursorColumn();
  const std::string onEntry = edit.text;

  for (;;) {
    draw(screen, edit);
    std::uint16_t key = console::waitKey(screen);
    if (std::optional<FieldExit> exit = exitOf(key)) {
      text = text::trimTrailingBlanks(edit.text);
      return *exit;
    }
    switch (key) {
      case console::kKeyInsert:
        edit.insert = !edit.insert;
        break;
      case console::kKeyBackspace:
        if (edit.offset > 0) {
          removeAt(edit, edit.offset - 1);
          --edit.offset;
        }
        break;
      case console::kKeyDelete:
        if (edit.offset < edit.text.size()) removeAt(edit, edit.offset);
        break;
      case console::kKeyLeft:
        if (edit.offset > 0) --edit.offset;
        break;
      case console::kKeyRight:
        if (edit.offset + 1 < edit.text.size()) ++edit.offset;
        break;
      case console::kKeyCtrlLeft:
        edit.offset = previousWordStart(edit);
        break;
      case console::kKeyCtrlRight:
        edit.offset = nextWordStart(edit);
        break;
      case console::kKeyHome:
        edit.offset = 0;
        break;
      case console::kKeyEnd:
        edit.offset = lastCharacter(edit);
        break;
      case console::kKeyEscape:
        edit.text = onEntry;
        edit.offset = 0;
        edit.insert = true;
        break;
      default:
        if (key >= kFirstCharacter && key <= kLastCharacter) {
          type(screen, edit, static_cast<char>(key));
        } else {
          errorTone(screen);
        }
    }
  }
}

}  // namespace flow
