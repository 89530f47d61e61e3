#pragma once

#include <string>

#include "console/console.h"
#include "flow/menu_window.h"
#include "host/file_system.h"
#include "host/status.h"
#include "report/output_settings.h"

namespace flow {

// The printer setup screen: the printer settings beside a menu of them,
// changed one item at a time (compressed mode, the compressed-on and -off
// printer codes, margins and paper size) until "0.  Proceed to print" or
// Esc. "S.  Save configuration" writes KINDRA.CFG in `databaseDir`; a save
// that fails says so on row 23 and leaves the old file as it was. An empty
// `databaseDir` (a database imported from a .ged file for the run, whose
// directory goes with the program) has nowhere to keep it, and says so.
//
// `window` is the program's one window description (its colours and edge
// type are kept; its position and choice are set here). Fails only when the
// menu window ends the program.
host::Status runPrinterSetup(console::Console& screen, host::FileSystem& files,
                             MenuWindowSpec& window, const std::string& helpLine,
                             report::OutputSettings& settings, const std::string& databaseDir);

}  // namespace flow
