/*
 * Lists the paths a run reads and decides whether writing to a destination would change one of
 * them. The list from runInputFiles goes to inputWrittenBy, which first compares file identities
 * and then, for inputs that do not exist, the place where they would be created. inputRefusal
 * words a match for the user. An empty string means no conflict.
 */
#include "inputs/input_files.h"

#include <optional>

#include "inputs/configuration_file.h"
#include "paf/file_names.h"
#include "text/text.h"

namespace inputs {
namespace {

// A host path split where its last component starts.
struct Place {
  // Ends in its slash, or is empty for a path without one, which means the current directory.
  std::string directory;
  std::string name;
};

Place placeOf(const std::string& hostPath) {
  std::size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return {"", hostPath};
  // Keeping the slash turns "/x" into "/" and "x"; without it the root would look like the current
  // directory.
  return {hostPath.substr(0, slash + 1), hostPath.substr(slash + 1)};
}

// True when a file created at `destination` is the one the program would
// find when it looks for the missing `input`: the directories are the same
// and the names differ at most in letter case.
bool createsMissingInput(host::FileSystem& files, const std::string& destination,
                         const std::string& input) {
  std::optional<std::string> target = files.hostPath(destination);
  std::optional<std::string> place = files.hostPath(input);
  if (!target || !place) return false;
  Place written = placeOf(*target);
  Place read = placeOf(*place);
  // A path ending in a slash has no last component and so names no file to create.
  if (written.name.empty() || read.name.empty()) return false;
  bool sameDirectory = written.directory == read.directory;
  if (!sameDirectory) {
    // Two spellings can lead to one directory, for example through a symbolic link, so unequal
    // text is settled by identity.
    std::optional<host::FileIdentity> one =
        files.identity(written.directory.empty() ? "." : written.directory);
    // The test of `one` matters: two directories without an identity would otherwise compare equal
    // as empty optionals.
    sameDirectory = one && one == files.identity(read.directory.empty() ? "." : read.directory);
  }
  return sameDirectory && text::upperCaseAscii(written.name) == text::upperCaseAscii(read.name);
}

}  // namespace

std::vector<std::string> runInputFiles(host::FileSystem& files, const RunReads& reads) {
  std::vector<std::string> inputs;
  if (!reads.databaseDirectory.empty()) {
    for (const char* name : paf::kDatabaseFiles) inputs.push_back(reads.databaseDirectory + name);
    inputs.push_back(reads.databaseDirectory + kConfigurationFile);
  }
  if (!reads.gedcomFile.empty()) inputs.push_back(reads.gedcomFile);
  for (const std::string& list : reads.rinLists) {
    if (!list.empty()) inputs.push_back(list);
  }
  if (reads.standardInput && !files.isSpecialFile(kStandardInputPath)) {
    inputs.push_back(kStandardInputPath);
  }
  return inputs;
}

std::string inputWrittenBy(host::FileSystem& files, const std::string& destination,
                           const std::vector<std::string>& inputs) {
  if (destination.empty()) return "";
  if (std::optional<host::FileIdentity> target = files.identity(destination)) {
    for (const std::string& input : inputs) {
      // The target holds a value here, so an input without an identity cannot match.
      if (files.identity(input) == target) return input;
    }
  }
  for (const std::string& input : inputs) {
    // Inputs with an identity were settled by the comparison above; only the others are judged by
    // directory and name.
    if (files.identity(input)) continue;
    if (createsMissingInput(files, destination, input)) return input;
  }
  return "";
}

std::string inputName(const std::string& input) {
  return input == kStandardInputPath ? "standard input" : input;
}

std::string inputRefusal(host::FileSystem& files, const std::string& destination,
                         const std::string& named, const std::vector<std::string>& inputs,
                         std::string_view reader) {
  std::string input = inputWrittenBy(files, destination, inputs);
  if (input.empty()) return "";
  return named + " is the same file as " + inputName(input) + ", which the " + std::string(reader) +
         " reads";
}

}  // namespace inputs
