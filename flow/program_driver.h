#pragma once

#include <functional>
#include <string>

#include "console/console.h"
#include "console/printer_factory.h"
#include "host/clock.h"
#include "host/file_system.h"
#include "paf/privacy.h"
#include "report/report_run.h"

namespace flow {

// What the interactive program works with, lent by its caller so that every
// screen can be driven in a test.
struct ProgramEnvironment {
  console::Console& screen;
  host::FileSystem& files;
  // The printer for a database directory, made when the output first goes
  // to the printer (the user's --printer choice, or PRINTER.PRN there).
  std::function<console::PrinterResult(const std::string& databaseDir)> printerFor;
  // The date the report headings show.
  std::function<host::CalendarDate()> today;
  // The signal that asks the program to stop (host::interruptionSignal), or
  // 0; a report in progress stops when it is set. None when null.
  int (*interruption)() = nullptr;
  // What every report lists beyond the blood relatives (--half, --spouses).
  report::ReportOptions reportOptions{};
  // How the living are shown in every report and on the search form (the
  // search then finds them only as shown).
  paf::Privacy privacy{};
};

// How the program ended: status 0 after "0.  Return to System"; otherwise
// a status of 1 and the message that ended it (already on the screen).
struct ProgramEnd {
  int status = 0;
  std::string message;
};

// " <Character> ", the up and down arrows, "or " and the picture of the
// Enter key: the help line in the bottom edge of every menu.
std::string menuHelpLine();

// The title screen: rows 1 to 24 of shade blocks, the program's name and the
// notices in yellow on black.
void showTitleScreen(console::Console& screen);

// The interactive program: the database menu (skipped when `commandLine`
// names the directory: leading blanks dropped, a to z upper-cased), the
// output menu with the printer setup and the output file, the Identify
// Starting Individual menu (a typed RIN confirmed on the search form, the
// field search, a list of RINs from a file), one report per starting
// individual, until "0.  Return to System".
ProgramEnd runProgram(ProgramEnvironment& env, const std::string& commandLine);

}  // namespace flow
