#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// Maps DOS drive letters (upper case) to host directories. A letter that is
// not in the map names a drive that does not exist.
struct DriveMap {
  std::map<char, std::string> drives;
};

// The default map: C: is the user's home directory ($HOME, or the current
// directory when HOME is unset); A: and B: are unmapped.
DriveMap defaultDriveMap();

// Parses one "--drive" argument of the form "C=DIR" (letter in either case).
// Returns false for anything else.
bool parseDriveMapping(std::string_view text, DriveMap& map);

// Turns a program path into a host path:
//  - "/" and "\" are both separators;
//  - "X:..." starts at the directory mapped for drive X (nullopt when the
//    drive is unmapped);
//  - every component that does not exist exactly is matched against the
//    entries of its directory without regard to the case of a to z, so a
//    database copied from FAT media as "name2.dat" is found as "NAME2.DAT";
//    a component with no match at all is kept as written, so new files are
//    created with the name as given.
// A trailing separator is kept.
std::optional<std::string> resolveHostPath(std::string_view path, const DriveMap& map);

// Appends a separator when the path does not already end in "/" or "\": a
// "/" to a path written with "/" only, a backslash otherwise.
std::string withTrailingSeparator(std::string path);

}  // namespace host
