/*
 * Turns the outcome of opening a database directory into either the opened database or one message
 * to the user, so that a command needs only to test the optional.
 */
#include "cli/database_for_command.h"

#include "cli/program_message.h"

namespace cli {

std::optional<flow::OpenedDatabase> openDatabaseOrSayWhy(host::FileSystem& files,
                                                         const std::string& directory,
                                                         std::ostream& errors) {
  flow::OpenedDatabase opened = flow::openDatabaseDirectory(files, directory);
  if (opened.failure == flow::OpenFailure::None) return opened;
  sayToUser(errors, flow::openFailureMessage(files, opened, directory));
  return std::nullopt;
}

}  // namespace cli
