/*
 * Wraps a message to the screen width and shows it until a key is pressed. alertUntilKey converts
 * the text, wraps it to the rows left, draws it, and blanks the same rows afterwards.
 */
#include "flow/screen_message.h"

#include "console/keyboard.h"
#include "flow/screen_colours.h"
#include "text/cp437.h"
#include "text/text.h"

namespace flow {
namespace {

constexpr std::size_t kMessageWidth = 79;
constexpr std::string_view kElision = "...";

std::vector<std::string> brokenAtBlanks(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  while (text.size() > width) {
    // The search includes position `width`, so a word that ends exactly at the edge stays whole:
    // "abc def" at width 3 gives "abc" and "def".
    std::size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  if (!text.empty() || lines.empty()) lines.emplace_back(text);
  return lines;
}

}  // namespace

std::vector<std::string> wrappedLines(std::string_view text, std::size_t width,
                                      std::size_t maxLines) {
  std::vector<std::string> lines = brokenAtBlanks(text, width);
  if (lines.size() <= maxLines) return lines;
  // Cut as a block, start and end halves around the elision, so every line
  // but the last is full.
  std::size_t room = width * maxLines - kElision.size();
  // With width 79 and two lines, room is 155: 77 characters of the start, "..." and 78 of the end
  // make 158, two full lines.
  std::size_t head = room / 2;
  std::string shortened = std::string(text.substr(0, head)) + std::string(kElision) +
                          std::string(text.substr(text.size() - (room - head)));
  lines.clear();
  for (std::size_t at = 0; at < shortened.size(); at += width) {
    lines.push_back(shortened.substr(at, width));
  }
  return lines;
}

void alertUntilKey(console::Console& screen, int row, std::string_view message) {
  // Counts `row` itself, so `row` must not exceed kRows.
  std::size_t rows = static_cast<std::size_t>(console::kRows - row + 1);
  std::vector<std::string> lines = wrappedLines(text::utf8ToCp437(message), kMessageWidth, rows);
  screen.setColours(alertColours);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    screen.moveTo(row + static_cast<int>(i), 1);
    screen.write(lines[i]);
  }
  console::waitKey(screen);
  // Set before the blanks are written, so that they clear the alert background too.
  screen.setColours(normalColours);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    screen.moveTo(row + static_cast<int>(i), 1);
    screen.write(text::blanks(static_cast<int>(kMessageWidth)));
  }
}

}  // namespace flow
