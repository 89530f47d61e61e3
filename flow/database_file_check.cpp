/*
 * Lists the paths a run reads from a database directory and finds the first of them that a write
 * would hit. Inputs that exist are compared by file identity, the others by host path with letter
 * case ignored.
 */
#include "flow/database_file_check.h"

#include <optional>

#include "flow/configuration_file.h"
#include "host/dos_path.h"
#include "paf/file_names.h"
#include "text/text.h"

namespace flow {

std::vector<std::string> filesReadFromDatabase(const std::string& databaseDirectory) {
  std::string folder = host::withTrailingSeparator(databaseDirectory);
  std::vector<std::string> inputs;
  for (const char* name : paf::kDatabaseFiles) inputs.push_back(folder + name);
  inputs.push_back(folder + kConfigurationFile);
  return inputs;
}

std::string inputWrittenBy(host::FileSystem& files, const std::string& destination,
                           const std::vector<std::string>& inputs) {
  std::optional<host::FileIdentity> target = files.identity(destination);
  std::optional<std::string> targetPath = files.hostPath(destination);
  for (const std::string& input : inputs) {
    std::optional<host::FileIdentity> existing = files.identity(input);
    if (existing) {
      // With no file at the destination `target` is empty and equals no identity.
      if (existing == target) return input;
      // An existing input that is another file is settled here, even when the names differ only in
      // letter case.
      continue;
    }
    std::optional<std::string> inputPath = files.hostPath(input);
    if (targetPath && inputPath &&
        text::upperCaseAscii(*targetPath) == text::upperCaseAscii(*inputPath)) {
      return input;
    }
  }
  return "";
}

}  // namespace flow
