/*
 * Lets the user change the output settings through a loop that draws the present values, shows the
 * menu and acts on the choice. The caller's settings are changed in place and at once, so the next
 * pass shows the new value, and leaving by Esc keeps it too. Prompts appear below the menu and are
 * blanked after use. The configuration file is written only when the save item is chosen, and a
 * failed save returns to the menu.
 */
#include "flow/printer_setup.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "console/keyboard.h"
#include "flow/screen_colours.h"
#include "flow/screen_message.h"
#include "inputs/configuration_file.h"
#include "text/text.h"

namespace flow {
namespace {

// The window spans columns 3 to 39 with its 33-character items, so values from column 43 stay
// clear of it.
constexpr int kValueColumn = 43;
constexpr int kPromptRow = 18;
constexpr int kPromptColumn = 23;
using console::kMessageRow;
constexpr std::size_t kItemWidth = 33;
constexpr const char* kTitle = " Output to the printer will be: ";

// Numbered from 1 in the order of menuItems, because the window reports a choice by position and
// not by label: "4.  Top margin" is choice 5. Adding or moving an item means changing both lists.
enum Item {
  kProceed = 1,
  kToggleCompressed,
  kCompressOnCodes,
  kCompressOffCodes,
  kTopMargin,
  kBottomMargin,
  kLeftMargin,
  kRightMargin,
  kPaperHeight,
  kPaperWidth,
  kSave,
};

std::vector<std::string> menuItems() {
  std::vector<std::string> items = {"0.  Proceed to print",
                                    "1.  Compressed (toggle)",
                                    "2.  Compressed ON printer code",
                                    "3.  Compressed OFF printer code",
                                    "4.  Top margin",
                                    "5.  Bottom margin",
                                    "6.  Left margin",
                                    "7.  Right margin",
                                    "8.  Paper height",
                                    "9.  Paper width",
                                    "S.  Save configuration"};
  for (std::string& item : items) item.resize(kItemWidth, ' ');
  return items;
}

// A margin or size entry: its prompt and the field it sets.
struct SizeEntry {
  const char* prompt;
  std::int16_t report::OutputSettings::*field;
  const char* unit;  // " lines" or " spaces"
};

// In the order of kTopMargin to kPaperWidth, which gives both the index and the screen row: paper
// height is choice 9, so index 9 - 5 = 4 and row 8 + 4 = 12, beside its menu item.
constexpr std::array<SizeEntry, 6> kSizeEntries = {{
    {"Number of lines for top margin: ", &report::OutputSettings::topMargin, " lines"},
    {"Number of lines for bottom margin: ", &report::OutputSettings::bottomMargin, " lines"},
    {"Number of spaces for left margin: ", &report::OutputSettings::leftMargin, " spaces"},
    {"Number of spaces for right margin: ", &report::OutputSettings::rightMargin, " spaces"},
    {"Number of lines for paper height: ", &report::OutputSettings::paperHeight, " lines"},
    {"Number of spaces for paper width: ", &report::OutputSettings::paperWidth, " spaces"},
}};

constexpr std::array<const char*, 5> kCodePrompts = {
    "First printer code: ", "Second printer code: ", "Third printer code: ",
    "Fourth printer code: ", "Fifth printer code: "};

// "  6 lines": the number right-aligned in three columns (a larger one is
// shown whole), then the unit.
std::string sizeText(std::int16_t value, const char* unit) {
  std::string number = std::to_string(value);
  if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
  return number + unit;
}

// The count is clamped to the five slots, so an out-of-range value cannot read past the array.
// Codes are shown in decimal: 27 gives \027, and five codes take 20 columns.
std::string codesText(const std::array<std::uint8_t, 5>& codes, std::int16_t count) {
  int inUse = std::clamp<int>(count, 0, 5);
  if (inUse == 0) return "No printer codes    ";
  std::string shown;
  for (int k = 0; k < inUse; ++k) {
    char code[5];
    std::snprintf(code, sizeof code, "\\%03u",
                  static_cast<unsigned>(codes[static_cast<size_t>(k)]));
    shown += code;
  }
  return shown;
}

void writeAt(console::Console& screen, int row, int column, const std::string& text) {
  screen.moveTo(row, column);
  screen.write(text);
}

void showPresentValues(console::Console& screen, const report::OutputSettings& settings) {
  writeAt(screen, 3, kValueColumn, "Present values:");
  writeAt(screen, 5, kValueColumn, settings.compressed ? "Compressed    " : "Not compressed");
  // Blanked first because a shorter list would leave the end of a longer one showing.
  writeAt(screen, 6, kValueColumn, text::blanks(22));
  writeAt(screen, 6, kValueColumn, codesText(settings.compressOnCodes, settings.compressOnCount));
  writeAt(screen, 7, kValueColumn, text::blanks(22));
  writeAt(screen, 7, kValueColumn, codesText(settings.compressOffCodes, settings.compressOffCount));
  for (std::size_t i = 0; i < kSizeEntries.size(); ++i) {
    const SizeEntry& entry = kSizeEntries[i];
    writeAt(screen, 8 + static_cast<int>(i), kValueColumn,
            sizeText(settings.*entry.field, entry.unit));
  }
}

void enterSize(console::Console& screen, const SizeEntry& entry, report::OutputSettings& settings) {
  writeAt(screen, kPromptRow, kPromptColumn, entry.prompt);
  std::string digits = console::readThreeDigits(screen);
  // An empty entry keeps the old value. Digits are read as decimal despite leading zeros, so 007
  // gives 7, and the largest entry, 999, fits the field.
  if (!digits.empty()) settings.*entry.field = static_cast<std::int16_t>(std::stoi(digits));
  int width = static_cast<int>(std::string(entry.prompt).size() + digits.size()) + 1;
  writeAt(screen, kPromptRow, kPromptColumn, text::blanks(width));
}

// Up to five codes from the first slot on; an empty entry ends the list.
void enterCodes(console::Console& screen, std::array<std::uint8_t, 5>& codes, std::int16_t& count) {
  // Cleared before the first prompt, so Enter there leaves an empty list. Slots past the new count
  // keep their old bytes.
  count = 0;
  for (std::size_t k = 0; k < kCodePrompts.size(); ++k) {
    int row = kPromptRow + static_cast<int>(k);
    std::string prompt = kCodePrompts[k];
    screen.showCursor(true);
    std::string digits;
    for (;;) {
      writeAt(screen, row, kPromptColumn, prompt);
      digits = console::readThreeDigits(screen);
      // The empty check comes first, as stoi throws on an empty text. 256 to 999 do not fit a
      // byte, so they are wiped, beeped at and asked for again on the same row.
      if (digits.empty() || std::stoi(digits) <= 255) break;
      writeAt(screen, row, kPromptColumn + static_cast<int>(prompt.size()), text::blanks(4));
      screen.beep();
    }
    if (digits.empty()) break;
    codes[k] = static_cast<std::uint8_t>(std::stoi(digits));
    count = static_cast<std::int16_t>(k + 1);
  }
  for (int row = kPromptRow; row < kPromptRow + 5; ++row) writeAt(screen, row, 1, text::blanks(79));
}

void save(console::Console& screen, host::FileSystem& files, const report::OutputSettings& settings,
          const std::string& databaseDir) {
  // Checked before the path is built, since an empty directory would turn it into a bare file name
  // in the current directory.
  if (databaseDir.empty()) {
    alertUntilKey(screen, kMessageRow,
                  "Not saved: a database read from a .ged file keeps no configuration.  Hit any "
                  "key.");
    return;
  }
  host::Status saved =
      inputs::saveConfiguration(files, databaseDir + inputs::kConfigurationFile, settings);
  if (saved.ok) return;
  // Wrapped over the rows below, so the reason at its end shows.
  alertUntilKey(screen, kMessageRow, "Not saved: " + saved.message + ".  Hit any key.");
}

}  // namespace

host::Status runPrinterSetup(console::Console& screen, host::FileSystem& files,
                             MenuWindowSpec& window, const std::string& helpLine,
                             report::OutputSettings& settings, const std::string& databaseDir) {
  static const std::vector<std::string> items = menuItems();
  screen.setColours(normalColours);
  screen.clearScreen();
  // window.mode must be 2 on entry, as it is not set here: a draw-only window returns choice 0
  // without waiting, and the loop would never end.
  for (;;) {
    screen.setColours(normalColours);
    window.top = 3;
    window.left = 3;
    // The menu overwrites this with its result, so it is set again for each pass and the highlight
    // starts at Proceed.
    window.choice = 1;
    showPresentValues(screen, settings);
    host::Status shown = showMenuWindow(screen, window, items, kTitle, helpLine);
    if (!shown.ok) return shown;
    // The menu leaves the colours as it last set them, and the prompts and messages below need the
    // normal ones.
    screen.setColours(normalColours);
    switch (window.choice) {
      case kMenuEscape:  // leaves as Proceed does, without saving
      case kProceed:
        return host::Status::success();
      case kToggleCompressed:
        settings.compressed = settings.compressed ? 0 : -1;
        break;
      case kCompressOnCodes:
        enterCodes(screen, settings.compressOnCodes, settings.compressOnCount);
        break;
      case kCompressOffCodes:
        enterCodes(screen, settings.compressOffCodes, settings.compressOffCount);
        break;
      case kSave:
        save(screen, files, settings, databaseDir);
        break;
      default:
        if (window.choice >= kTopMargin && window.choice <= kPaperWidth) {
          enterSize(screen, kSizeEntries[static_cast<size_t>(window.choice - kTopMargin)],
                    settings);
        }
        break;
    }
  }
}

}  // namespace flow
