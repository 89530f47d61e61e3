/*
 * Draws a boxed menu on a text console and, in selection mode, runs the key loop that picks an
 * item. showMenuWindow checks the description, computes the Layout that the drawing helpers share,
 * draws the window and then acts on the mode. The result goes back through the caller's
 * MenuWindowSpec, whose `choice` is both input and output. Failures found on the way leave through
 * endWith, which reports at the cursor position saved on entry.
 */
#include "flow/menu_window.h"

#include <algorithm>
#include <array>

#include "console/keyboard.h"
#include "text/text.h"

namespace flow {
namespace {

struct EdgeCharacters {
  char topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal;
};

// Indexed by MenuWindowSpec::edgeType, so the 0 to 2 check in showMenuWindow must change along
// with the number of entries.
constexpr std::array<EdgeCharacters, 3> kEdges = {{
    {' ', ' ', ' ', ' ', ' ', ' '},
    {'\xDA', '\xBF', '\xC0', '\xD9', '\xB3', '\xC4'},
    {'\xC9', '\xBB', '\xC8', '\xBC', '\xBA', '\xCD'},
}};

constexpr int kScreenRows = console::kRows;
constexpr int kScreenColumns = console::kColumns;

// The message goes where the cursor stood on entry, not after the frame.
host::Status endWith(console::Console& screen, int row, int column, const char* message) {
  screen.moveTo(row, column);
  screen.showCursor(true);
  screen.writeLine(message);
  return host::Status::invalid(message);
}

// The hot key of every item, or false when an item has no character left.
bool assignHotKeys(const std::vector<std::string>& items, std::string& hotKeys) {
  hotKeys.clear();
  for (const std::string& item : items) {
    // For an empty or all-blank item find_first_not_of gives npos; the min turns that into the
    // item's length, so substr returns "" instead of throwing, and the item fails below for want
    // of a character.
    std::string key = text::upperCaseAscii(item.substr(std::min(item.find_first_not_of(' '), item.size())));
    auto unused = std::find_if(key.begin(), key.end(), [&hotKeys](char c) {
      return hotKeys.find(c) == std::string::npos;
    });
    if (unused == key.end()) return false;
    // Exactly one character is added per item, so position i in hotKeys belongs to items[i];
    // select relies on this to turn a key into an item.
    hotKeys += *unused;
  }
  return true;
}

// The bottom and right edges are inclusive screen positions, counted from 1 like top and left.
struct Layout {
  int width;  // of the longest item
  int bottom;
  int right;
};

void drawEdge(console::Console& screen, const MenuWindowSpec& window, const Layout& layout, int row,
              char leftCorner, char rightCorner, char horizontal) {
  screen.moveTo(row, window.left);
  screen.setColours({window.frameFg, window.frameBg});
  std::string edge(1, leftCorner);
  // The 2 covers the blank on each side of the item text; with both corners the window is width +
  // 4 columns wide.
  edge.append(static_cast<size_t>(layout.width + 2), horizontal);
  edge += rightCorner;
  screen.write(edge);
}

void drawCentred(console::Console& screen, int row, const Layout& layout, int left,
                 std::string_view text, int foreground, int background) {
  if (text.empty()) return;
  // With left 5, right 19 and a text of 3 characters this gives (5 + 20 - 3) / 2 = 11. An odd
  // remainder is dropped, so the text then sits half a column to the left.
  int column = (left + layout.right + 1 - static_cast<int>(text.size())) / 2;
  screen.moveTo(row, column);
  screen.setColours({foreground, background});
  screen.write(text);
}

std::string itemText(const std::string& item, int width) {
  std::string shown = item.substr(0, static_cast<size_t>(width));
  // Padding to the full width lets a redraw in other colours cover the whole item bar, whatever
  // the item's length.
  shown.resize(static_cast<size_t>(width), ' ');
  return shown;
}

void drawItemText(console::Console& screen, const MenuWindowSpec& window, const Layout& layout,
                  const std::vector<std::string>& items, int index, bool highlighted) {
  // Items count from 1 here, so item 1 lies on the row below the top edge; the text starts after
  // the vertical edge and one blank.
  screen.moveTo(window.top + index, window.left + 2);
  if (highlighted) {
    screen.setColours({window.highlightFg, window.highlightBg});
  } else {
    screen.setColours({window.itemFg, window.itemBg});
  }
  screen.write(itemText(items[static_cast<size_t>(index - 1)], layout.width));
}

void drawWindow(console::Console& screen, const MenuWindowSpec& window, const Layout& layout,
                const std::vector<std::string>& items, const EdgeCharacters& edge,
                std::string_view title, std::string_view footer) {
  drawEdge(screen, window, layout, window.top, edge.topLeft, edge.topRight, edge.horizontal);
  for (int i = 1; i <= static_cast<int>(items.size()); ++i) {
    screen.moveTo(window.top + i, window.left);
    screen.setColours({window.frameFg, window.frameBg});
    screen.write(std::string(1, edge.vertical));
    screen.setColours({window.itemFg, window.itemBg});
    screen.write(" " + itemText(items[static_cast<size_t>(i - 1)], layout.width) + " ");
    screen.setColours({window.frameFg, window.frameBg});
    screen.write(std::string(1, edge.vertical));
  }
  drawEdge(screen, window, layout, layout.bottom, edge.bottomLeft, edge.bottomRight, edge.horizontal);
  // Title and footer come after the edges because they overwrite part of the horizontal lines.
  drawCentred(screen, window.top, layout, window.left, title, window.titleFg, window.titleBg);
  drawCentred(screen, layout.bottom, layout, window.left, footer, window.footerFg, window.footerBg);
}

// Arrows, Enter, Esc and hot keys until an item is chosen.
std::int16_t select(console::Console& screen, const MenuWindowSpec& window, const Layout& layout,
                    const std::vector<std::string>& items, const std::string& hotKeys) {
  int count = static_cast<int>(items.size());
  // A starting choice outside 1 to n falls back to the first item, for instance the -1 left by Esc
  // when a caller reuses the same spec.
  int current = window.choice >= 1 && window.choice <= count ? window.choice : 1;
  drawItemText(screen, window, layout, items, current, true);
  // 0 means undecided: items count from 1 and Esc gives -1, so any real result ends the loop.
  std::int16_t choice = 0;
  while (choice == 0) {
    // The menu waits for the key rather than polling for it: the same codes,
    // without a busy loop.
    std::uint16_t code = console::waitKey(screen);
    // assignHotKeys stores its keys in upper case, so a typed letter must be folded before the
    // lookup.
    if (code >= 'a' && code <= 'z') code = static_cast<std::uint16_t>(code - 'a' + 'A');
    int next = current;
    if (code == console::kKeyUp) {
      // The highlight stops at the first and last item and does not wrap round.
      if (current > 1) next = current - 1;
    } else if (code == console::kKeyDown) {
      if (current < count) next = current + 1;
    } else if (code == console::kKeyEnter) {
      choice = static_cast<std::int16_t>(current);
    } else if (code == console::kKeyEscape) {
      choice = kMenuEscape;
    } else if (code >= 1 && code <= 254) {
      size_t hot = hotKeys.find(static_cast<char>(code));
      if (hot != std::string::npos) {
        next = static_cast<int>(hot) + 1;
        choice = static_cast<std::int16_t>(next);
      }
    }
    // This also runs when a hot key has just chosen an item, so the chosen item is the one left
    // highlighted.
    if (next != current) {
      drawItemText(screen, window, layout, items, current, false);
      drawItemText(screen, window, layout, items, next, true);
      current = next;
    }
  }
  return choice;
}

}  // namespace

host::Status showMenuWindow(console::Console& screen, MenuWindowSpec& window,
                            const std::vector<std::string>& items, std::string_view title,
                            std::string_view footer) {
  // Read before anything is drawn, since drawing moves the cursor; both the error exits and the
  // normal return go back here.
  int row = screen.cursorRow();
  int column = screen.cursorColumn();
  if (items.empty()) return endWith(screen, row, column, "Error: Windows - text array dimensioned incorrectly");
  int width = 0;
  for (const std::string& item : items) width = std::max(width, static_cast<int>(item.size()));
  // Three items with top 3 give bottom 3 + 3 + 1 = 7; a longest item of 11 with left 5 gives right
  // 5 + 11 + 3 = 19.
  Layout layout{width, window.top + static_cast<int>(items.size()) + 1, window.left + width + 3};
  if (window.top < 1 || window.left < 1 || layout.bottom > kScreenRows ||
      layout.right > kScreenColumns) {
    return endWith(screen, row, column, "Error: Windows - part of window is off screen");
  }
  if (window.edgeType < 0 || window.edgeType > 2) {
    return endWith(screen, row, column, "Error: Windows - Edge line type incorrect");
  }
  const EdgeCharacters& edge = kEdges[static_cast<size_t>(window.edgeType)];

  // The cursor stays hidden after a successful return; only endWith shows it again.
  screen.showCursor(false);
  drawWindow(screen, window, layout, items, edge, title, footer);
  if (window.mode == 1) {
    // The unsigned key code is stored in a signed field, so a code above 32767 reads as negative
    // until it is cast back.
    window.choice = static_cast<std::int16_t>(console::waitKey(screen));
  } else if (window.mode != 2) {
    window.choice = 0;
  } else {
    std::string hotKeys;
    // Only selection needs hot keys, so this check comes after the drawing; unlike the earlier
    // errors, it leaves the window on the screen.
    if (!assignHotKeys(items, hotKeys)) {
      return endWith(screen, row, column, "Error: Windows - No unique character");
    }
    window.choice = select(screen, window, layout, items, hotKeys);
  }
  screen.moveTo(row, column);
  return host::Status::success();
}

}  // namespace flow
