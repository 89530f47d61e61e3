#include "gedcom/database_import.h"

#include "console/cp437.h"
#include "host/dos_path.h"
#include "paf/database.h"
#include "paf/database_writer.h"
#include "paf/file_names.h"

namespace gedcom {
namespace {

constexpr std::size_t kCutTextsShown = 10;

void countLine(std::vector<std::string>& lines, long count, const std::string& what) {
  if (count > 0) lines.push_back("  " + what + ": " + std::to_string(count));
}

void countLine(std::vector<std::string>& lines, const LineCount& count, const std::string& what) {
  if (count.count > 0) {
    lines.push_back("  " + what + ": " + std::to_string(count.count) + " (first at line " +
                    std::to_string(count.firstLine) + ")");
  }
}

}  // namespace

namespace {

// A directory that already holds a database is never imported into.
host::Status refuseHeldDirectory(host::FileSystem& files, const std::string& directory) {
  std::string folder = host::withTrailingSeparator(directory);
  for (const char* name : paf::kDatabaseFiles) {
    if (files.fileExists(folder + name)) {
      return host::Status::exists(directory + " already holds a database (" + name +
                                  "): import into a new directory");
    }
  }
  return host::Status::success();
}

}  // namespace

DatabaseImport importIntoDirectory(host::FileSystem& files, const std::string& gedcomFile,
                                   const std::string& directory, const paf::WriteOptions& options) {
  DatabaseImport imported;
  imported.status = refuseHeldDirectory(files, directory);
  if (!imported.status.ok) return imported;
  std::string bytes;
  host::Status read = files.readFile(gedcomFile, bytes);
  if (!read.ok) {
    imported.status = read;
    return imported;
  }
  return importTextIntoDirectory(files, bytes, gedcomFile, directory, options);
}

DatabaseImport importTextIntoDirectory(host::FileSystem& files, const std::string& bytes,
                                       const std::string& gedcomFile, const std::string& directory,
                                       const paf::WriteOptions& options) {
  DatabaseImport imported;
  imported.status = refuseHeldDirectory(files, directory);
  if (!imported.status.ok) return imported;
  std::string folder = host::withTrailingSeparator(directory);
  // A signal that came while a large file was read stops the run here.
  imported.interruptedBy = options.interruption != nullptr ? options.interruption() : 0;
  if (imported.interruptedBy != 0) return imported;
  ImportResult result = importGedcom(bytes);
  imported.counts = result.counts;
  if (!result.status.ok) {
    imported.status = result.status;
    imported.status.message = gedcomFile + ": " + result.status.message;
    return imported;
  }
  paf::WriteResult written = paf::writeDatabase(files, folder, result.database, options);
  imported.interruptedBy = written.interruptedBy;
  if (!written.status.ok) {
    imported.status = written.status;
    imported.status.message = gedcomFile + ": " + written.status.message;
    return imported;
  }
  imported.individuals = static_cast<long>(result.database.individuals.size());
  imported.marriages = static_cast<long>(result.database.marriages.size());
  imported.names = paf::readRecordCount(files, folder, paf::kNameFile);
  imported.cutTexts = std::move(written.cutTexts);
  return imported;
}

std::vector<std::string> importSummary(const DatabaseImport& imported) {
  const ImportCounts& c = imported.counts;
  std::vector<std::string> lines;
  std::string individuals = "  individuals: " + std::to_string(imported.individuals) +
                            (c.rinsFromTags ? " (RINs from the RIN tags" : " (RINs in file order");
  if (c.deletedGaps > 0) {
    individuals += ", " + std::to_string(c.deletedGaps) + " unused RINs stored as deleted records";
  }
  lines.push_back(individuals + ")");
  std::string marriages =
      "  marriages: " + std::to_string(imported.marriages) +
      (c.marriageNumbersFromTags ? " (numbers from the RIN tags" : " (numbers in file order");
  if (c.emptyMarriageGaps > 0) {
    marriages += ", " + std::to_string(c.emptyMarriageGaps) + " unused numbers left empty";
  }
  lines.push_back(marriages + ")");
  lines.push_back("  names and places: " + std::to_string(imported.names));
  lines.push_back("  character set: " + std::string(characterSetName(c.characterSet)));
  if (!imported.cutTexts.empty()) {
    std::string cut = "  texts cut to 16 characters: " + std::to_string(imported.cutTexts.size());
    for (std::size_t i = 0; i < imported.cutTexts.size() && i < kCutTextsShown; ++i) {
      cut += (i == 0 ? " (" : ", ") + console::cp437ToUtf8(imported.cutTexts[i]);
    }
    if (imported.cutTexts.size() > kCutTextsShown) cut += ", ...";
    lines.push_back(cut + ")");
  }
  countLine(lines, c.cutIdNumbers, "ID numbers (REFN) cut to 10 characters");
  countLine(lines, c.unreadableCharacters, "bytes not valid in the character set, read as '?'");
  countLine(lines, c.foldedCharacters, "letters written without their accent");
  countLine(lines, c.replacedCharacters, "characters code page 437 lacks, written as '?'");
  countLine(lines, c.joinedGivenNames,
            "names with more than three given names (the rest joined to the third)");
  countLine(lines, c.joinedPlaceLevels,
            "places with more than four levels (the rest joined to the fourth)");
  countLine(lines, c.rangeDates, "date ranges read as their first date, about");
  countLine(lines, c.dualYearDates, "dual years read as the first year");
  countLine(lines, c.phraseDates, "interpreted dates whose phrase was dropped");
  countLine(lines, c.yearOnlyDates,
            "date phrases, other calendars and unknown forms read as the year alone");
  countLine(lines, c.droppedDates, "dates with no readable year, dropped");
  countLine(lines, c.missingTargets, "pointers to no record, dropped");
  countLine(lines, c.extraParentFamilies, "families of a child beyond the one kept, dropped");
  countLine(lines, c.cycleLinks,
            "child links that would make a person his or her own ancestor, dropped");
  countLine(lines, c.extraSpouses, "second husbands or wives of a family, dropped");
  countLine(lines, c.strayFamilyLinks,
            "FAMS links to a family that does not name the person, dropped");
  countLine(lines, c.sexFromRole, "spouses whose sex was set from HUSB or WIFE");
  return lines;
}

}  // namespace gedcom
