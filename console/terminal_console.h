#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "console/console.h"

namespace console {

// Where the terminal console reads keys and writes the screen.
struct TerminalStreams {
  std::FILE* input = stdin;
  std::FILE* output = stdout;
  // How the program words a message to its user, line end included (the
  // program's own writer puts its name first); the console uses it for the
  // reason it ends the program. None: the reason and a line end as they are.
  std::string (*message)(std::string_view text) = nullptr;
};

// Whether standard input and standard output are both a terminal, as the
// interactive program needs.
bool standardStreamsAreTerminal();

// The console in a real terminal. The 80 x 25 screen stands in the terminal's
// top-left corner; it is kept in memory by the same rules as the test
// console and painted on the terminal at most about 30 times a second, and
// always before a key is waited for. Code page 437 text is shown as its
// Unicode characters (in a UTF-8 locale), typed characters are turned back
// into code page 437, and keys without a character become the PC key codes
// (a zero byte and the scan code).
//
// The terminal is put back as it was when the console is destroyed, when the
// program exits, and when a signal ends it. Interrupt, hang-up and
// termination are caught (host::catchInterruptions): a report running then
// stops, and the next key read puts the terminal back and ends the program
// by the signal; a crash signal puts it back at once. When the input ends (the terminal is gone)
// the program ends with a message instead of waiting for ever. A terminal smaller than 80 x 25
// shows a message until it is made larger; a key then ends the program.
class TerminalConsole : public Console {
 public:
  // Takes over the terminal; nullptr and a message in `error` when the
  // terminal cannot be used (no terminal description, for instance). Only
  // one terminal console can be open at a time.
  static std::unique_ptr<TerminalConsole> open(const TerminalStreams& streams, std::string& error);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void clearScreen() override;
  void moveTo(int row, int column) override;
  int cursorRow() const override;
  int cursorColumn() const override;
  void setColours(Colours colours) override;
  void setForeground(int colour) override;
  void setBackground(int colour) override;
  Colours colours() const override;
  void showCursor(bool visible) override;
  void setCursorShape(int startLine, int endLine) override;
  void write(std::string_view text) override;
  void writeLine(std::string_view text) override;
  std::string readKeyText(bool wait) override;
  std::string readLine() override;
  void flush() override;
  void beep() override;
  void tone(int frequency, int ticks) override;

  // Gives the terminal back (also done by the destructor); the console
  // must not be used afterwards.
  void close();

  struct State;

 private:
  explicit TerminalConsole(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace console
