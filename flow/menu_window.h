#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "host/status.h"

namespace flow {

// The description of a boxed menu window, and its result in `choice`.
struct MenuWindowSpec {
  // 2: selection; 1: draw, wait for any key and return its code in choice;
  // anything else: draw only, choice 0.
  std::int16_t mode = 2;
  std::int16_t edgeType = 2;  // 0 blanks, 1 single line, 2 double line
  std::int16_t top = 1;       // row of the top edge
  std::int16_t left = 1;      // column of the left edge
  std::int16_t frameFg = 14, frameBg = 7;
  std::int16_t itemFg = 0, itemBg = 7;
  std::int16_t highlightFg = 15, highlightBg = 0;
  std::int16_t titleFg = 14, titleBg = 7;
  std::int16_t footerFg = 14, footerBg = 7;
  // In: the item highlighted first. Out: the chosen item (1 to n), or -1
  // for Esc.
  std::int16_t choice = 1;
};

inline constexpr std::int16_t kMenuEscape = -1;

// Draws the window of `items` with the title centred in its top edge and the
// footer in its bottom edge (an empty one is not drawn), and in selection
// mode lets the user pick an item with the arrows and Enter or with its hot
// key: the first character of the item (leading blanks skipped, a to z in
// upper case) that no earlier item has taken. The cursor is hidden and put
// back where it stood; the colours stay as last set.
//
// A description the window cannot be drawn from (no items, a window off the
// screen, an unknown edge type, an item without a character of its own)
// writes "Error: Windows - ..." as a line at the cursor and fails with that
// message: the program must end.
host::Status showMenuWindow(console::Console& screen, MenuWindowSpec& window,
                            const std::vector<std::string>& items, std::string_view title,
                            std::string_view footer);

}  // namespace flow
