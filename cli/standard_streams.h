#pragma once

namespace cli {

// The file name that stands for standard input (a RIN list, a GEDCOM file
// to import) or standard output (the report's file bytes, an export).
inline constexpr const char* kStandardStream = "-";

}  // namespace cli
