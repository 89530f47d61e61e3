#include "flow/command_line.h"

#include <ostream>

namespace flow {

std::optional<host::DriveMap> driveMapOf(const GlobalOptions& global, std::ostream& errors) {
  host::DriveMap drives = host::defaultDriveMap();
  for (const std::string& text : global.driveArguments) {
    if (!host::parseDriveMapping(text, drives)) {
      errors << "kinfolio: --drive wants X=DIR, not '" << text << "'\n";
      return std::nullopt;
    }
  }
  return drives;
}

}  // namespace flow
