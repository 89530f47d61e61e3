#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace console {

// A console that shows nothing and has no keyboard, for a report whose
// screen lines nobody would read (they went to a file or a printer): the
// lines are never formed, so they cost nothing. Waiting for a key gives
// Enter at once and polling finds none, as on the line console.
class NullConsole : public Console {
 public:
  void clearScreen() override {}
  void moveTo(int, int) override {}
  int cursorRow() const override { return 1; }
  int cursorColumn() const override { return 1; }
  void setColours(Colours colours) override { colours_ = colours; }
  void setForeground(int colour) override { colours_.foreground = colour; }
  void setBackground(int colour) override { colours_.background = colour; }
  Colours colours() const override { return colours_; }
  void showCursor(bool) override {}
  void setCursorShape(int, int) override {}
  void write(std::string_view) override {}
  void writeLine(std::string_view) override {}
  std::string readKeyText(bool wait) override { return wait ? "\r" : ""; }
  std::string readLine() override { return ""; }
  void beep() override {}
  void tone(int, int) override {}

 private:
  Colours colours_;
};

}  // namespace console
