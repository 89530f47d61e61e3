#pragma once

#include <string>

#include "host/file_system.h"
#include "host/status.h"
#include "report/output_settings.h"

namespace inputs {

inline constexpr const char* kConfigurationFile = "KINDRA.CFG";
// A save writes the file under its name with this added, then renames it.
inline constexpr const char* kNewFileSuffix = ".NEW";

using report::OutputSettings;

// The printer settings kept in KINDRA.CFG: eleven lines, each ended by
// carriage return and line feed:
//    1  "C" (compressed) or "N"
//    2  compressOnCount               (" 1 ")
//    3  the compressed-on code line   ("\015\   \   \   \   ")
//    4  compressOffCount
//    5  the compressed-off code line
//    6-11  topMargin, bottomMargin, leftMargin, rightMargin, paperHeight,
//          paperWidth
// Numbers are written as a sign (blank or minus), the digits and one blank.
// A code line has five groups of four characters, a backslash and then the
// code as three digits for a slot in use or three blanks for one that is not.

// Reads the file into the printer fields of `settings`. The loader is
// forgiving, so that a damaged or hand-edited file never stops the program:
// - a file that ends early keeps the values read up to there;
// - line 1 other than exactly "C" or "N" leaves `compressed` as it was;
// - each number is the first word of its own line; a line without a whole
//   number there leaves its field unchanged;
// - a count is brought into 0 to 5, so only real slots are ever sent;
// - a margin or size outside 0 to 999 leaves its field unchanged;
// - a code group sets its slot (three blanks read as 0) unless it holds
//   something other than digits and blanks or a value above 255; groups the
//   line does not reach keep their slots.
// Lines may end in CR LF, LF or CR. Only a file that cannot be read fails.
host::Status loadConfiguration(host::FileSystem& files, const std::string& path,
                               OutputSettings& settings);

// Writes the eleven lines, replacing any earlier file: the new file is
// written beside it (the path with ".NEW" added) and renamed over it, so a
// failed save leaves the earlier file intact. A count outside 0 to 5 is
// written brought into that range. Fails, naming the file, when the file
// cannot be written.
host::Status saveConfiguration(host::FileSystem& files, const std::string& path,
                               const OutputSettings& settings);

}  // namespace inputs
