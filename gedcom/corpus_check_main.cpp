// Imports every GEDCOM file under a folder, exports each database, imports
// the export and compares the two databases; one line per file with what
// the import counted. Exit status 0 when every file imported and came back
// the same, 1 otherwise, 77 (a skipped test to CTest) when the folder is
// not there.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "gedcom/round_trip.h"
#include "host/real_file_system.h"
#include "text/text.h"

namespace {

constexpr int kSkipped = 77;

bool isGedcomFile(const std::filesystem::path& path) {
  return text::upperCaseAscii(path.extension().string()) == ".GED";
}

std::vector<std::filesystem::path> gedcomFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && isGedcomFile(entry.path())) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The summary's lines after its counts of records and texts, as one line.
std::string countedLine(const gedcom::DatabaseImport& imported) {
  std::vector<std::string> lines = gedcom::importSummary(imported);
  std::string counted;
  for (std::size_t i = 3; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    if (!counted.empty()) counted += "; ";
    counted += line;
  }
  return counted;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gedcom_corpus_check FOLDER\n";
    return 2;
  }
  std::filesystem::path folder = argv[1];
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    std::cout << "GEDCOM corpus " << folder.string() << " is not there: the check is skipped\n";
    return kSkipped;
  }
  host::RealFileSystem files;
  int refused = 0;
  int different = 0;
  std::vector<std::filesystem::path> paths = gedcomFiles(folder);
  for (const std::filesystem::path& path : paths) {
    std::string name = std::filesystem::relative(path, folder).string();
    std::string bytes;
    host::Status read = files.readFile(path.string(), bytes);
    if (!read.ok) {
      std::cout << name << ": cannot be read: " << read.message << "\n";
      ++refused;
      continue;
    }
    gedcom::RoundTrip trip = gedcom::roundTrip(bytes);
    const gedcom::DatabaseImport& imported = trip.imported;
    if (!imported.status.ok) {
      std::cout << name << ": REFUSED: " << imported.status.message << "\n";
      ++refused;
      continue;
    }
    if (!trip.same) ++different;
    std::cout << name << ": " << imported.counts.people << " people, " << imported.counts.families
              << " families; "
              << (trip.same ? "round trip the same" : "ROUND TRIP DIFFERS at " + trip.difference)
              << "; " << countedLine(imported) << "\n";
  }
  std::cout << paths.size() << " files: " << refused << " refused, " << different
            << " whose round trip differs\n";
  return refused == 0 && different == 0 && !paths.empty() ? 0 : 1;
}
