#include "host/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace host {
namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  }
  return true;
}

bool entryExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

std::vector<std::string> splitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (isSeparator(c)) {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

// The entry of `directory` whose name equals `name` but for the case of a to
// z. Of several such entries the one first in byte order is taken, so the
// choice does not depend on the order the directory lists them in.
std::optional<std::string> findEntryIgnoringCase(const std::string& directory,
                                                 const std::string& name) {
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* entry = readdir(dir)) {
    std::string_view candidate = entry->d_name;
    if (equalIgnoringAsciiCase(candidate, name) && (!best || candidate < *best)) {
      best = std::string(candidate);
    }
  }
  closedir(dir);
  return best;
}

std::string joined(const std::string& directory, const std::string& name) {
  std::string path;
  path.reserve(directory.size() + 1 + name.size());
  path.append(directory);
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

}  // namespace

DriveMap defaultDriveMap() {
  DriveMap map;
  const char* home = std::getenv("HOME");
  map.drives['C'] = (home != nullptr && *home != '\0') ? std::string(home) : ".";
  return map;
}

bool parseDriveMapping(std::string_view text, DriveMap& map) {
  if (text.size() < 3 || text[1] != '=') return false;
  char letter = upperAscii(text[0]);
  if (letter < 'A' || letter > 'Z') return false;
  map.drives[letter] = std::string(text.substr(2));
  return true;
}

std::optional<std::string> resolveHostPath(std::string_view path, const DriveMap& map) {
  std::string base;  // the directory the components are taken from
  std::string_view rest = path;
  if (path.size() >= 2 && path[1] == ':') {
    char letter = upperAscii(path[0]);
    auto found = map.drives.find(letter);
    if (letter < 'A' || letter > 'Z' || found == map.drives.end()) {
      return std::nullopt;
    }
    base = found->second.empty() ? "." : found->second;
    rest = path.substr(2);
  } else if (!path.empty() && isSeparator(path[0])) {
    base = "/";
  }
  bool trailingSeparator = !path.empty() && isSeparator(path.back());

  std::vector<std::string> parts = splitComponents(rest);
  std::string resolved = base;
  for (const std::string& part : parts) resolved = joined(resolved, part);
  // Most paths name existing entries exactly; one lstat settles those.
  // Otherwise each component is matched in turn.
  if (resolved.empty() || !entryExists(resolved)) {
    resolved = base;
    for (const std::string& part : parts) {
      std::string exact = joined(resolved, part);
      if (part == "." || part == ".." || entryExists(exact)) {
        resolved = exact;
        continue;
      }
      std::optional<std::string> match = findEntryIgnoringCase(resolved, part);
      resolved = joined(resolved, match ? *match : part);
    }
  }
  if (resolved.empty()) resolved.push_back('.');
  if (trailingSeparator && resolved.back() != '/') resolved += '/';
  return resolved;
}

std::string withTrailingSeparator(std::string path) {
  if (!path.empty() && isSeparator(path.back())) return path;
  // A DOS path (a drive, or a backslash in it; the current DOS directory
  // "") gets a backslash; a host path
  // ("/home/ann/paf", "paf") the slash, so the paths the program shows look
  // like the user's own.
  bool hasDrive = path.size() >= 2 && path[1] == ':' &&
                  ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  bool dosStyle = path.empty() || hasDrive || path.find('\\') != std::string::npos;
  path += dosStyle ? '\\' : '/';
  return path;
}

}  // namespace host
