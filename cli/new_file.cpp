/*
 * Puts text into a file that must not exist yet, or onto standard output, and turns the outcome
 * into an exit status. A path is split into directory and name, the text is written to a staged
 * file opened for that directory, and only the final commit puts it in place. The refusal check is
 * separate: the writing functions do not call it, so a caller wanting its explanations asks first.
 */
#include "cli/new_file.h"

#include <unistd.h>

#include <cstring>
#include <optional>

#include "cli/exit_status.h"
#include "cli/program_message.h"
#include "cli/standard_streams.h"
#include "host/descriptor_write.h"
#include "host/staged_files.h"
#include "inputs/input_files.h"

namespace cli {
namespace {

// The directory a file is to be created in and the file's name there.
struct Place {
  std::string directory;
  std::string name;
};

std::optional<Place> placeOf(host::FileSystem& files, const std::string& path) {
  std::optional<std::string> resolved = files.hostPath(path);
  if (!resolved) return std::nullopt;
  std::size_t slash = resolved->find_last_of('/');
  // A bare "a.ged" becomes "./" and "a.ged"; "out/a.ged" becomes "out/" and "a.ged". The slash
  // stays with the directory, so "/a.ged" still gives "/" rather than an empty directory.
  if (slash == std::string::npos) return Place{"./", *resolved};
  return Place{resolved->substr(0, slash + 1), resolved->substr(slash + 1)};
}

}  // namespace

std::string newFileRefusal(host::FileSystem& files, const std::string& path,
                           const std::vector<std::string>& inputs) {
  if (path == kStandardStream) return "";
  std::string why = inputs::inputRefusal(files, path, path, inputs);
  if (!why.empty()) return why;
  if (files.fileExists(path) || files.directoryExists(path)) {
    return path + " already exists; it is not overwritten";
  }
  // Neither written through nor replaced: the same rule as for --output.
  if (files.isDanglingLink(path)) {
    return path + " is a symbolic link that leads nowhere; it is not written through";
  }
  return "";
}

host::Status writeNewFile(host::FileSystem& files, const std::string& path,
                          const std::function<host::Status(host::OutputFile&)>& write,
                          int (*interruption)(), int& interruptedBy, bool& created) {
  std::optional<Place> place = placeOf(files, path);
  if (!place) return host::Status::notFound(path + ": no such drive");
  if (!files.directoryExists(place->directory)) {
    return host::Status::notFound("cannot write " + path + ": no such directory");
  }
  host::Status status;
  std::unique_ptr<host::StagedFiles> staged =
      host::StagedFiles::create(files, place->directory, status);
  if (!staged) return status;
  host::OpenResult file = staged->open(place->name);
  if (!file.status.ok) return file.status;
  // Every return above leaves `created` as the caller set it, which is how a file that could not
  // be made is told from one whose writing failed.
  created = true;
  status = write(*file.file);
  // Closed even after a failed write, but the write's own error is reported first.
  host::Status closed = file.file->close();
  if (!status.ok) return status;
  if (!closed.ok) return closed;
  interruptedBy = interruption != nullptr ? interruption() : 0;
  // Success here does not mean the file is in place: the commit is skipped, so callers must look
  // at `interruptedBy` before the status.
  if (interruptedBy != 0) return host::Status::success();
  return staged->commit();
}

host::Status writeStandardOutput(const std::string& text) {
  int error = host::writeToDescriptor(STDOUT_FILENO, text);
  if (error == 0) return host::Status::success();
  return host::Status::fromErrno(
      error, std::string("cannot write standard output: ") + std::strerror(error));
}

int writeWholeText(host::FileSystem& files, const std::string& path, const std::string& text,
                   int (*interruption)(), std::ostream& errors) {
  bool standardOutput = path == kStandardStream;
  // Standard output needs no creating, so a failure there gives kExitSomeFailed, not kExitUsage.
  bool created = standardOutput;
  int interruptedBy = 0;
  host::Status status =
      standardOutput ? writeStandardOutput(text)
                     : writeNewFile(
                           files, path, [&](host::OutputFile& file) { return file.write(text); },
                           interruption, interruptedBy, created);
  // Tested before the status, which is a success after an interruption; signal 2 gives 128 + 2 =
  // 130.
  if (interruptedBy != 0) return kExitInterrupted + interruptedBy;
  if (status.ok) return kExitOk;
  sayToUser(errors, status.message);
  // A file that could not be created is found before anything is written.
  return created ? kExitSomeFailed : kExitUsage;
}

}  // namespace cli
