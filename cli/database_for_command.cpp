/*
 * Turns a failed opening of a database into one message and an empty result, so that a caller has
 * only to test the optional.
 */
#include "cli/database_for_command.h"

#include "cli/program_message.h"

namespace cli {

std::optional<inputs::OpenedDatabase> openDatabaseOrSayWhy(host::FileSystem& files,
                                                           const std::string& directory,
                                                           std::ostream& errors) {
  inputs::OpenedDatabase opened = inputs::openDatabaseDirectory(files, directory);
  if (opened.failure == inputs::OpenFailure::None) return opened;
  // The failed result is still needed here, as the message is made from it.
  sayToUser(errors, inputs::openFailureMessage(files, opened, directory));
  return std::nullopt;
}

}  // namespace cli
