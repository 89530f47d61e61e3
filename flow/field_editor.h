#pragma once

#include <string>

#include "console/console.h"

namespace flow {

// How one edit of a form field ended, and so where the form goes next.
enum class FieldExit : int {
  Next = 0,       // Enter or Tab
  Previous = -2,  // Shift-Tab
  Up = 1,         // cursor up
  Down = -1,      // cursor down
  Search = 100,   // F1
  Quit = -100,    // F2
};

// The editor's only way of refusing a key: 999 Hz for one clock tick.
void errorTone(console::Console& screen);

// Edits `text` in place on the screen, starting where the cursor stands, and
// returns the key that left the field. At most `maxLength` characters are
// kept (a longer text handed in is cut to it first).
//
// Every call starts in insert mode (a low two-line cursor) with the cursor on
// the first character. Insert switches to overwrite (a block cursor) and
// back. Left, Right, Home and End move within the text (Right and End stop on
// the last character); Ctrl-Left and Ctrl-Right move to the start of the
// previous or next word. Backspace removes the character before the cursor,
// Delete the one under it. Esc brings back the text as it was on entry.
// Typing inserts (in a full field the last character falls off) or
// overwrites; a character typed at the end of a full field, or at the end of
// the text in overwrite mode, is refused with the tone, as is every key
// without a meaning here.
//
// The field is drawn as `maxLength` cells from its start: the text, then
// blanks, so that nothing is written past it and no earlier, longer text is
// left behind. On return the text has no trailing blanks.
FieldExit editField(console::Console& screen, std::string& text, int maxLength);

}  // namespace flow
