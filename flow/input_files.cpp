/*
 * Lists the files a run reads and tells whether a destination would overwrite or create one of
 * them. inputWrittenBy first asks sameFileAmong, which compares file identities, and then compares
 * host paths for inputs that do not exist yet.
 */
#include "flow/input_files.h"

#include <optional>

#include "flow/configuration_file.h"
#include "paf/file_names.h"
#include "text/text.h"

namespace flow {

std::vector<std::string> databaseInputFiles(const std::string& directory) {
  std::vector<std::string> inputs;
  for (const char* name : paf::kDatabaseFiles) inputs.push_back(directory + name);
  inputs.push_back(directory + kConfigurationFile);
  return inputs;
}

std::string sameFileAmong(host::FileSystem& files, const std::string& destination,
                          const std::vector<std::string>& inputs) {
  if (destination.empty()) return "";
  std::optional<host::FileIdentity> target = files.identity(destination);
  if (!target) return "";
  for (const std::string& input : inputs) {
    // An input that does not exist yields an empty optional, which never equals the target found
    // above.
    if (files.identity(input) == target) return input;
  }
  return "";
}

std::string inputWrittenBy(host::FileSystem& files, const std::string& destination,
                           const std::vector<std::string>& inputs) {
  if (destination.empty()) return "";
  std::string same = sameFileAmong(files, destination, inputs);
  if (!same.empty()) return same;
  std::optional<std::string> target = files.hostPath(destination);
  if (!target) return "";
  for (const std::string& input : inputs) {
    // Inputs that exist were already judged by identity, so two existing files whose paths differ
    // only in letter case stay distinct.
    if (files.identity(input)) continue;
    std::optional<std::string> place = files.hostPath(input);
    if (place && text::upperCaseAscii(*place) == text::upperCaseAscii(*target)) return input;
  }
  return "";
}

}  // namespace flow
