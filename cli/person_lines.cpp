#include "cli/person_lines.h"

#include <ostream>

#include "cli/database_for_command.h"
#include "cli/exit_status.h"
#include "cli/program_message.h"
#include "report/report_line_writer.h"
#include "text/cp437.h"

namespace cli {

std::optional<paf::Database> openForListing(host::FileSystem& files, const std::string& directory,
                                            std::ostream& errors) {
  std::optional<inputs::OpenedDatabase> opened = openDatabaseOrSayWhy(files, directory, errors);
  if (!opened) return std::nullopt;
  return std::move(opened->database);
}

void writePersonLines(const paf::Database& db, const std::vector<std::int32_t>& rins,
                      std::ostream& out) {
  paf::IndividualRecord person;
  std::string line;
  std::string lines;
  // The lines go out a piece at a time, so that a list of a million people
  // is never held whole.
  constexpr std::size_t kPiece = 1 << 16;
  lines.reserve(kPiece + 256);
  // Records in an order other than the file's are fetched a few people
  // ahead, so that reading each does not wait on the memory.
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0; i < rins.size(); ++i) {
    if (i + kAhead < rins.size()) paf::prefetchIndividual(db, rins[i + kAhead]);
    const std::int32_t rin = rins[i];
    paf::readIndividual(db, rin, person);
    line.clear();
    report::AppendReportLineText(db, rin, person, line);
    text::appendCp437AsUtf8(lines, line);
    lines += '\n';
    if (lines.size() >= kPiece) {
      out << lines;
      lines.clear();
    }
  }
  out << lines;
  out.flush();
}

int printFound(const paf::Database& db, const std::vector<std::int32_t>& rins, std::ostream& out,
               std::ostream& errors) {
  if (rins.empty()) return nobodyFound(errors);
  writePersonLines(db, rins, out);
  return kExitOk;
}

int nobodyFound(std::ostream& errors) {
  sayToUser(errors, "nobody found");
  return kExitSomeFailed;
}

std::string databaseText(const std::string& utf8) { return text::utf8ToCp437(utf8); }

}  // namespace cli
