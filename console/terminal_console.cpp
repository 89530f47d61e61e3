// The only file that speaks to curses.
#include "console/terminal_console.h"

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "console/virtual_console.h"
#include "host/interrupt.h"
#include "text/cp437.h"

// Last: the terminal description header defines many short macros.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>
#undef tone
#undef lines
#undef columns

namespace console {
namespace {

using Clock = std::chrono::steady_clock;

// The screen is painted on the terminal at most this often while output
// runs; a key wait always paints first.
constexpr auto kPaintInterval = std::chrono::milliseconds(33);
// Esc arrives on its own, not as the start of a function key's sequence,
// once this many milliseconds pass without more bytes.
constexpr int kEscapeDelayMs = 25;
// A report looks for a waiting key between families, thousands of times a
// second; the terminal is asked at most this often (a person cannot tell).
constexpr auto kPollInterval = std::chrono::milliseconds(5);
constexpr std::size_t kLongestLine = 255;
constexpr int kExitInputEnded = 1;

// ---------------------------------------------------------------------------
// Putting the terminal back from a signal handler: only async-signal-safe
// calls, on values prepared while the terminal was taken over.

struct SignalRestore {
  volatile std::sig_atomic_t active = 0;
  int inputFd = -1;
  int outputFd = -1;
  termios saved{};
  bool haveSaved = false;
  char reset[512] = {};
  std::size_t resetLength = 0;
};

SignalRestore gRestore;        // one terminal console at a time
std::FILE* gOutput = nullptr;  // where terminal capabilities outside curses go

extern "C" int putToTerminal(int c) { return std::fputc(c, gOutput); }

// Sends a capability string to the console's terminal (putp would send it
// to standard output, which need not be the terminal).
void sendCapability(const char* value) {
  if (value == nullptr || value == reinterpret_cast<const char*>(-1) || gOutput == nullptr) return;
  tputs(value, 1, putToTerminal);
  std::fflush(gOutput);
}

// Signals that end the program at once. Interrupt, termination and hang-up
// are caught by host::catchInterruptions() instead: the report stops tidily,
// and the next key read puts the terminal back and ends the program by the
// signal.
constexpr int kEndingSignals[] = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void restoreTerminalQuietly() {
  if (!gRestore.active) return;
  gRestore.active = 0;
  if (gRestore.resetLength > 0) {
    ssize_t ignored = ::write(gRestore.outputFd, gRestore.reset, gRestore.resetLength);
    (void)ignored;
  }
  if (gRestore.haveSaved) tcsetattr(gRestore.inputFd, TCSANOW, &gRestore.saved);
}

struct sigaction gPreviousActions[sizeof kEndingSignals / sizeof kEndingSignals[0]];

// The terminal is put back first; then the handler there was before, if any
// (host::catchInterruptions() has one that removes the run's private
// directories), and the signal ends the program.
extern "C" void onEndingSignal(int signal) {
  restoreTerminalQuietly();
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    const struct sigaction& previous = gPreviousActions[i];
    if (kEndingSignals[i] != signal || (previous.sa_flags & SA_SIGINFO) != 0) continue;
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
      previous.sa_handler(signal);
    }
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void installSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK;  // where a stack that ran out has room set aside
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &action, &gPreviousActions[i]);
  }
}

void removeSignalHandlers() {
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &gPreviousActions[i], nullptr);
  }
}

void appendCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  std::size_t length = std::strlen(value);
  if (gRestore.resetLength + length >= sizeof gRestore.reset) return;
  std::memcpy(gRestore.reset + gRestore.resetLength, value, length);
  gRestore.resetLength += length;
}

// What leaves the full-screen mode: normal attributes, the normal cursor
// style and visibility, the terminal's own screen back.
void prepareResetSequence() {
  gRestore.resetLength = 0;
  appendCapability("sgr0");
  appendCapability("Se");
  appendCapability("cnorm");
  appendCapability("rmcup");
}

// ---------------------------------------------------------------------------
// Colours, characters and keys.

// The console's colour numbers run blue, green, cyan, red, magenta, brown,
// white; curses' run red, green, yellow, blue, magenta, cyan, white.
constexpr short kCursesColourOf[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                      COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// What a byte looks like where the terminal cannot show Unicode.
wchar_t asciiStandIn(std::uint8_t byte) {
  if (byte >= 32 && byte < 127) return byte;
  switch (byte) {
    case 179:
    case 186:
      return '|';
    case 196:
    case 205:
      return '-';
    case 176:
    case 177:
    case 178:
    case 219:
      return '#';
    case 24:
      return '^';
    case 25:
      return 'v';
    case 17:
      return '<';
    default:
      break;
  }
  if (byte >= 179 && byte <= 218) return '+';
  return byte == 0 ? ' ' : '?';
}

// The key code of a curses function key, or 0 for one the program has no
// code for.
std::uint16_t scanCodeKey(std::uint8_t scan) { return static_cast<std::uint16_t>(scan << 8); }

// A curses key and the scan code the program knows it by.
struct ScanKey {
  int key;
  std::uint8_t scan;
};

// Keypad keys also come as A1 (Home), A3 (PgUp), C1 (End), C3 (PgDn).
constexpr ScanKey kScanKeys[] = {
    {KEY_UP, 0x48},    {KEY_DOWN, 0x50}, {KEY_LEFT, 0x4B}, {KEY_RIGHT, 0x4D}, {KEY_HOME, 0x47},
    {KEY_A1, 0x47},    {KEY_END, 0x4F},  {KEY_C1, 0x4F},   {KEY_PPAGE, 0x49}, {KEY_A3, 0x49},
    {KEY_NPAGE, 0x51}, {KEY_C3, 0x51},   {KEY_IC, 0x52},   {KEY_DC, 0x53},    {KEY_BTAB, 0x0F},
};

// The scan code of `key` in `keys` as a key code, or 0. A key of 0 in the
// table is one the terminal does not have, and matches nothing.
template <std::size_t N>
std::uint16_t scanKeyOf(const ScanKey (&keys)[N], int key) {
  for (const ScanKey& k : keys) {
    if (k.key != 0 && k.key == key) return scanCodeKey(k.scan);
  }
  return 0;
}

std::uint16_t functionKeyCode(int key, int ctrlLeft, int ctrlRight, int ctrlHome, int ctrlEnd) {
  if (key >= KEY_F(1) && key <= KEY_F(10))
    return scanCodeKey(static_cast<std::uint8_t>(0x3B + key - KEY_F(1)));
  if (key == KEY_F(11)) return scanCodeKey(0x85);
  if (key == KEY_F(12)) return scanCodeKey(0x86);
  // Shifted F1 to F10 (xterm numbers them F13 to F22).
  if (key >= KEY_F(13) && key <= KEY_F(22))
    return scanCodeKey(static_cast<std::uint8_t>(0x54 + key - KEY_F(13)));
  if (std::uint16_t code = scanKeyOf(kScanKeys, key); code != 0) return code;
  if (key == KEY_BACKSPACE) return 8;
  if (key == KEY_ENTER) return 13;
  // Control with the arrows, Home and End: codes the terminal description
  // gives at run time.
  const ScanKey controlKeys[] = {
      {ctrlLeft, 0x73}, {ctrlRight, 0x74}, {ctrlHome, 0x77}, {ctrlEnd, 0x75}};
  return scanKeyOf(controlKeys, key);
}

// The keypad in its application mode sends these sequences (those of the
// VT100's keypad) whatever the terminal's description lists: tmux's and
// GNU screen's lack the keypad, and curses would hand over Esc and two
// letters. They are bound to key codes of our own and read as Enter and the
// characters on the keys.
struct KeypadKey {
  const char* sequence;
  char character;
};
constexpr KeypadKey kKeypadKeys[] = {
    {"\033OM", 13},  {"\033Op", '0'}, {"\033Oq", '1'}, {"\033Or", '2'}, {"\033Os", '3'},
    {"\033Ot", '4'}, {"\033Ou", '5'}, {"\033Ov", '6'}, {"\033Ow", '7'}, {"\033Ox", '8'},
    {"\033Oy", '9'}, {"\033Oj", '*'}, {"\033Ok", '+'}, {"\033Ol", ','}, {"\033Om", '-'},
    {"\033On", '.'}, {"\033Oo", '/'}, {"\033OX", '='},
};
// Far above the codes curses gives the keys of the description, its own
// and the extended ones.
constexpr int kFirstKeypadCode = 0x7000;

void defineKeypadKeys() {
  for (std::size_t i = 0; i < std::size(kKeypadKeys); ++i) {
    define_key(kKeypadKeys[i].sequence, kFirstKeypadCode + static_cast<int>(i));
  }
}

// The character of a keypad key bound by defineKeypadKeys, or 0.
char keypadCharacter(int key) {
  int index = key - kFirstKeypadCode;
  if (index < 0 || index >= static_cast<int>(std::size(kKeypadKeys))) return 0;
  return kKeypadKeys[index].character;
}

// The curses key number of an extended key capability ("kLFT5"), or 0.
int extendedKey(const char* capability) {
  char* sequence = tigetstr(const_cast<char*>(capability));
  if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return 0;
  int key = key_defined(sequence);
  return key > 0 ? key : 0;
}

std::string keyTextOf(std::uint16_t code) {
  std::string text(1, static_cast<char>(code & 0xFF));
  if (code > 0xFF) text += static_cast<char>(code >> 8);
  return text;
}

void discardLine(std::string_view) {}

}  // namespace

// ---------------------------------------------------------------------------

struct TerminalConsole::State {
  SCREEN* terminal = nullptr;
  int inputFd = 0;
  std::string (*message)(std::string_view text) = nullptr;
  VirtualConsole screen{discardLine};  // what the terminal should show
  std::array<Cell, kRows * kColumns> painted{};
  bool repaintAll = true;
  bool changed = true;
  Clock::time_point lastPaint{};
  Clock::time_point lastPoll{};
  bool cursorVisible = true;
  bool blockCursor = false;
  // The terminal's own cursor style stands until the program first sets a
  // shape; from then on every change is sent.
  bool cursorStyleSent = false;
  bool cursorStyleChanged = false;
  bool colours16 = false;
  bool hasColours = false;
  std::array<std::array<short, 16>, 16> pairs{};
  short nextPair = 1;
  std::array<wchar_t, 256> glyphs{};
  int ctrlLeft = 0, ctrlRight = 0, ctrlHome = 0, ctrlEnd = 0;
  bool closed = false;

  // The curses attributes and colour pair of one cell. The pair travels
  // apart from the attributes: setcchar takes it as an argument of its own
  // and replaces whatever pair the attributes carry with it.
  struct Look {
    attr_t attributes = A_NORMAL;
    short pair = 0;
  };
  Look lookOf(std::uint8_t foreground, std::uint8_t background);
  void paint();
  void paintIfDue();
  void applyCursorStyle();
  bool fitsTerminal() const { return LINES >= kRows && COLS >= kColumns; }
  void waitUntilTerminalFits();
  void endOfInput();
  void endProgram(const char* reason, int status);
  void close();
};

TerminalConsole::State::Look TerminalConsole::State::lookOf(std::uint8_t foreground,
                                                            std::uint8_t background) {
  int fg = foreground & 15;
  int bg = background & 15;
  if (!hasColours) {
    attr_t attributes = fg >= 8 ? A_BOLD : A_NORMAL;
    if (bg != 0 && (fg & 7) == 0) attributes |= A_REVERSE;
    return {attributes, 0};
  }
  attr_t bold = A_NORMAL;
  if (!colours16) {
    // Eight colours: a bright foreground is the bold form of its colour;
    // a bright background shows as its dark colour.
    if (fg >= 8) bold = A_BOLD;
    fg &= 7;
    bg &= 7;
  }
  short& pair = pairs[static_cast<std::size_t>(fg)][static_cast<std::size_t>(bg)];
  if (pair == 0) {
    if (nextPair >= COLOR_PAIRS || nextPair > 255) return {bold, 0};
    auto cursesColour = [this](int colour) {
      short base = kCursesColourOf[colour & 7];
      return static_cast<short>(colours16 && colour >= 8 ? base + 8 : base);
    };
    pair = nextPair++;
    init_pair(pair, cursesColour(fg), cursesColour(bg));
  }
  return {bold, pair};
}

void TerminalConsole::State::paint() {
  if (!fitsTerminal()) return;
  if (repaintAll) clearok(curscr, TRUE);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      Cell cell = screen.cell(row, column);
      Cell& old = painted[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
      if (!repaintAll && cell == old) continue;
      old = cell;
      wchar_t text[2] = {glyphs[cell.character], L'\0'};
      cchar_t shown;
      Look look = lookOf(cell.foreground, cell.background);
      setcchar(&shown, text, look.attributes, look.pair, nullptr);
      mvwadd_wch(stdscr, row - 1, column - 1, &shown);
    }
  }
  repaintAll = false;
  if (cursorStyleChanged) applyCursorStyle();
  curs_set(cursorVisible ? 1 : 0);
  wmove(stdscr, screen.cursorRow() - 1, screen.cursorColumn() - 1);
  wnoutrefresh(stdscr);
  doupdate();
  changed = false;
  lastPaint = Clock::now();
}

void TerminalConsole::State::paintIfDue() {
  changed = true;
  if (Clock::now() - lastPaint >= kPaintInterval) paint();
}

// A thin (underline) or block cursor through the terminal's cursor styles,
// where its description has them.
void TerminalConsole::State::applyCursorStyle() {
  cursorStyleChanged = false;
  cursorStyleSent = true;
  char* setStyle = tigetstr(const_cast<char*>("Ss"));
  if (setStyle == nullptr || setStyle == reinterpret_cast<char*>(-1)) return;
  // Styles: 2 a steady block, 4 a steady underline.
  sendCapability(tparm(setStyle, blockCursor ? 2 : 4, 0, 0, 0, 0, 0, 0, 0, 0));
}

void TerminalConsole::State::waitUntilTerminalFits() {
  while (!fitsTerminal()) {
    erase();
    attrset(A_NORMAL);
    mvaddstr(0, 0, "Kinfolio needs a terminal of at least 80 columns and 25 rows.");
    mvaddstr(1, 0, "Make this one larger, or press a key to end.");
    refresh();
    timeout(-1);
    wint_t key = 0;
    int got = wget_wch(stdscr, &key);
    if (got == KEY_CODE_YES && key == KEY_RESIZE) continue;
    if (got == ERR) {
      endOfInput();
      continue;
    }
    endProgram("ended: the terminal is smaller than 80 columns and 25 rows", 1);
  }
  erase();
  repaintAll = true;
  paint();
}

// A blocking read failed: the input is at its end when the terminal has
// hung up or reads give nothing; otherwise (a signal) reading goes on.
void TerminalConsole::State::endOfInput() {
  if (host::interruptionSignal() != 0) {
    close();
    host::endByInterruption();
  }
  pollfd input{inputFd, POLLIN, 0};
  int ready = ::poll(&input, 1, 0);
  bool ended = ready < 0 ? errno != EINTR
                         : (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 ||
                               (input.revents & POLLIN) != 0 || isatty(inputFd) == 0;
  if (ended) endProgram("ended: the terminal's input has ended", kExitInputEnded);
}

void TerminalConsole::State::endProgram(const char* reason, int status) {
  close();
  std::string text = message != nullptr ? message(reason) : std::string(reason) + "\n";
  std::fputs(text.c_str(), stderr);
  std::exit(status);
}

void TerminalConsole::State::close() {
  if (closed) return;
  closed = true;
  if (terminal != nullptr) {
    sendCapability(tigetstr(const_cast<char*>("Se")));
    curs_set(1);
    endwin();
    delscreen(terminal);
    terminal = nullptr;
  }
  if (gRestore.haveSaved) tcsetattr(gRestore.inputFd, TCSANOW, &gRestore.saved);
  gRestore.active = 0;
  removeSignalHandlers();
}

// ---------------------------------------------------------------------------

bool standardStreamsAreTerminal() {
  return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

namespace {

TerminalConsole::State* gOpen = nullptr;

extern "C" void restoreAtExit() {
  if (gOpen != nullptr) gOpen->close();
}

}  // namespace

std::unique_ptr<TerminalConsole> TerminalConsole::open(const TerminalStreams& streams,
                                                       std::string& error) {
  if (gOpen != nullptr) {
    error = "the terminal is already in use";
    return nullptr;
  }
  std::setlocale(LC_ALL, "");
  auto state = std::make_unique<State>();
  state->inputFd = fileno(streams.input);
  state->message = streams.message;
  gRestore.inputFd = state->inputFd;
  gRestore.outputFd = fileno(streams.output);
  gOutput = streams.output;
  gRestore.haveSaved = tcgetattr(gRestore.inputFd, &gRestore.saved) == 0;

  // Before curses starts, so that curses leaves these signals to us.
  host::catchInterruptions();
  installSignalHandlers();
  state->terminal = newterm(nullptr, streams.output, streams.input);
  if (state->terminal == nullptr) {
    removeSignalHandlers();
    const char* type = std::getenv("TERM");
    error = std::string("cannot use the terminal (TERM=") + (type ? type : "") + ")";
    return nullptr;
  }
  set_term(state->terminal);
  prepareResetSequence();
  gRestore.active = 1;
  static bool exitHandlerInstalled = false;
  if (!exitHandlerInstalled) {
    std::atexit(restoreAtExit);
    exitHandlerInstalled = true;
  }

  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  defineKeypadKeys();
  set_escdelay(kEscapeDelayMs);
  state->hasColours = has_colors();
  if (state->hasColours) {
    start_color();
    state->colours16 = COLORS >= 16;
  }
  bool unicode = localeIsUtf8();
  for (int byte = 0; byte < 256; ++byte) {
    auto b = static_cast<std::uint8_t>(byte);
    char32_t shown = byte == 0 ? U' ' : text::codePointOfCp437(b);
    state->glyphs[b] = unicode ? static_cast<wchar_t>(shown) : asciiStandIn(b);
  }
  state->ctrlLeft = extendedKey("kLFT5");
  state->ctrlRight = extendedKey("kRIT5");
  state->ctrlHome = extendedKey("kHOM5");
  state->ctrlEnd = extendedKey("kEND5");

  state->screen.setTranscriptKept(false);
  gOpen = state.get();
  auto console = std::unique_ptr<TerminalConsole>(new TerminalConsole(std::move(state)));
  console->state_->waitUntilTerminalFits();
  return console;
}

TerminalConsole::TerminalConsole(std::unique_ptr<State> state) : state_(std::move(state)) {}

TerminalConsole::~TerminalConsole() { close(); }

void TerminalConsole::close() {
  state_->close();
  if (gOpen == state_.get()) gOpen = nullptr;
}

void TerminalConsole::clearScreen() {
  state_->screen.clearScreen();
  state_->paintIfDue();
}

void TerminalConsole::moveTo(int row, int column) {
  state_->screen.moveTo(row, column);
  state_->changed = true;
}

int TerminalConsole::cursorRow() const { return state_->screen.cursorRow(); }
int TerminalConsole::cursorColumn() const { return state_->screen.cursorColumn(); }
void TerminalConsole::setColours(Colours colours) { state_->screen.setColours(colours); }
void TerminalConsole::setForeground(int colour) { state_->screen.setForeground(colour); }
void TerminalConsole::setBackground(int colour) { state_->screen.setBackground(colour); }
Colours TerminalConsole::colours() const { return state_->screen.colours(); }

void TerminalConsole::showCursor(bool visible) {
  state_->cursorVisible = visible;
  state_->changed = true;
}

void TerminalConsole::setCursorShape(int startLine, int endLine) {
  // Scan lines 6 to 7 are the low, thin cursor; a taller one is a block.
  bool block = endLine - startLine >= 2;
  if (block != state_->blockCursor || !state_->cursorStyleSent) state_->cursorStyleChanged = true;
  state_->blockCursor = block;
  state_->changed = true;
}

void TerminalConsole::write(std::string_view text) {
  state_->screen.write(text);
  state_->paintIfDue();
}

void TerminalConsole::writeLine(std::string_view text) {
  state_->screen.writeLine(text);
  state_->paintIfDue();
}

std::string TerminalConsole::readKeyText(bool wait) {
  State& s = *state_;
  // A signal caught while no key was awaited (during a report, which stops
  // on it by itself) ends the program at the next wait.
  if (wait && host::interruptionSignal() != 0) s.endOfInput();
  if (wait) {
    s.paint();
  } else {
    Clock::time_point now = Clock::now();
    if (now - s.lastPoll < kPollInterval) return "";
    s.lastPoll = now;
    if (s.changed) s.paintIfDue();
  }
  wtimeout(stdscr, wait ? -1 : 0);
  for (;;) {
    wint_t key = 0;
    int got = wget_wch(stdscr, &key);
    if (got == ERR) {
      if (!wait) return "";
      s.endOfInput();
      continue;
    }
    if (got == KEY_CODE_YES) {
      if (key == KEY_RESIZE) {
        s.waitUntilTerminalFits();
        s.repaintAll = true;
        s.paint();
        wtimeout(stdscr, wait ? -1 : 0);
        continue;
      }
      if (char c = keypadCharacter(static_cast<int>(key)); c != 0) {
        return keyTextOf(static_cast<std::uint8_t>(c));
      }
      std::uint16_t code =
          functionKeyCode(static_cast<int>(key), s.ctrlLeft, s.ctrlRight, s.ctrlHome, s.ctrlEnd);
      if (code != 0) return keyTextOf(code);
      if (!wait) return "";
      continue;
    }
    if (key == L'\n') return keyTextOf(13);
    if (key == 127) return keyTextOf(8);
    int byte = text::cp437OfCodePoint(static_cast<char32_t>(key));
    if (byte > 0) return keyTextOf(static_cast<std::uint16_t>(byte));
    // A character the code page does not have.
    tone(800, 2);
    if (!wait) return "";
  }
}

// The cursor shows while the line is typed, whatever the screen had set.
std::string TerminalConsole::readLine() {
  VirtualConsole& screen = state_->screen;
  bool cursorWasVisible = state_->cursorVisible;
  showCursor(true);
  std::string line;
  for (;;) {
    std::string key = readKeyText(true);
    if (key.size() != 1) continue;  // keys without a character
    auto c = static_cast<unsigned char>(key[0]);
    if (c == 13) break;
    if (c == 8) {
      if (line.empty()) continue;
      line.pop_back();
      int row = screen.cursorRow();
      int column = screen.cursorColumn();
      if (column > 1) {
        --column;
      } else if (row > 1) {
        --row;
        column = kColumns;
      }
      screen.moveTo(row, column);
      screen.write(" ");
      screen.moveTo(row, column);
    } else if (c >= 32 && c != 127) {
      if (line.size() >= kLongestLine) {
        beep();
        continue;
      }
      line += static_cast<char>(c);
      screen.write(key);
    }
  }
  screen.writeLine("");
  showCursor(cursorWasVisible);
  state_->paintIfDue();
  return line;
}

void TerminalConsole::flush() { state_->paint(); }

void TerminalConsole::beep() { ::beep(); }

// The terminal has only its bell: a tone sounds as the bell.
void TerminalConsole::tone(int, int) { ::beep(); }

}  // namespace console
