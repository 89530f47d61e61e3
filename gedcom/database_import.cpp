/*
 * Imports a GEDCOM file into a directory as a PAF database and turns what the import counted into
 * lines of text. An import first checks that the directory is free, then reads the file into a
 * database held in memory, and only after a successful read starts writing, so a file that cannot
 * be read causes no database write. The DatabaseImport it returns carries the status, the
 * interrupting signal and the counts, and the summary and the fault list are made from those
 * alone. Both take their wording from the same tables, which pair a counter with its text.
 */
#include "gedcom/database_import.h"

#include <span>

#include "gedcom/gedzip.h"
#include "host/dos_path.h"
#include "paf/database.h"
#include "paf/database_writer.h"
#include "paf/file_names.h"
#include "text/cp437.h"

namespace gedcom {

std::string countedText(const std::string& what, const LineCount& count) {
  return what + ": " + std::to_string(count.count) + " (first at line " +
         std::to_string(count.firstLine) + ")";
}

namespace {

// With exactly ten cut texts all are listed and no ", ..." follows; the eleventh brings it.
constexpr std::size_t kCutTextsShown = 10;

// A count of zero adds no line, so the summary names only what happened in this file.
void countLine(std::vector<std::string>& lines, long count, const std::string& what) {
  if (count > 0) lines.push_back("  " + what + ": " + std::to_string(count));
}

void countLine(std::vector<std::string>& lines, const LineCount& count, const std::string& what) {
  if (count.count > 0) lines.push_back("  " + countedText(what, count));
}

// A summary line for a count: a number alone, or a number with the line of
// its first time.
struct CountLine {
  // Each table entry sets one of the two member pointers and leaves the other null, which tells
  // countLines which form of line to write.
  long ImportCounts::*number;
  LineCount ImportCounts::*lines;
  const char* what;
  // An entry may set this only if its `lines` pointer is set: readingFaults follows that pointer
  // for flagged entries without testing it for null.
  bool faultOfTheFile = false;  // the file contradicts itself or points nowhere
};

// What the record reader left out, which only a faulty file has.
struct ReaderLine {
  // These counters live one level down, in the `lines` member of ImportCounts, so they need a
  // table type of their own.
  LineCount ReaderCounts::*lines;
  const char* what;
};
const ReaderLine kReaderCounts[] = {
    {&ReaderCounts::malformedLines, "lines not of GEDCOM form, dropped with the lines under them"},
    {&ReaderCounts::levelJumps,
     "lines more than one level deeper than the line before, dropped with the lines under them"},
};
// Kept as a constant because the summary and the fault list both use it, and its counter sits in
// ImportCounts itself, outside the reader's table.
constexpr const char* kDuplicateRecords =
    "records whose id an earlier record has, dropped (pointers mean the first)";

// The counts of texts and characters, then (after the places) those of
// dates, links and what PAF 2 has no place for, in the summary's order.
const CountLine kTextCounts[] = {
    {&ImportCounts::cutIdNumbers, nullptr, "ID numbers (REFN) cut to 10 characters"},
    {&ImportCounts::unreadableCharacters, nullptr,
     "characters not valid in the character set, written as '?'"},
    {&ImportCounts::foldedCharacters, nullptr, "letters written without their accent"},
    {&ImportCounts::transliteratedCharacters, nullptr,
     "characters code page 437 lacks, written in its letters (transliterated)"},
    {&ImportCounts::replacedCharacters, nullptr, "characters code page 437 lacks, written as '?'"},
    {&ImportCounts::nulCharacters, nullptr, "NUL bytes in names and places, left out"},
    {&ImportCounts::underscoreJoins, nullptr, "names whose underscores were read as blanks"},
    {&ImportCounts::joinedGivenNames, nullptr,
     "names with more than three given names (the rest joined to the third)"},
};
// The order here is the order of output, for the summary and, among the flagged entries, for
// readingFaults too.
const CountLine kOtherCounts[] = {
    {&ImportCounts::rangeDates, nullptr, "date ranges read as their first date, about"},
    {&ImportCounts::dualYearDates, nullptr, "dual years read as the first year"},
    {&ImportCounts::impossibleDays, nullptr,
     "days the month does not have, dropped (month and year kept)"},
    {&ImportCounts::phraseDates, nullptr, "interpreted dates whose phrase was dropped"},
    {&ImportCounts::trailingTextDates, nullptr,
     "dates in free text read as their first date, the words after it dropped"},
    {&ImportCounts::julianDates, nullptr, "Julian dates kept as written, not converted"},
    {&ImportCounts::yearOnlyDates, nullptr,
     "date phrases, unknown calendars and unknown forms read as the year alone"},
    {&ImportCounts::beforeChristDates, nullptr, "dates before the year 1 (BC), dropped"},
    {&ImportCounts::droppedDates, nullptr, "dates with no readable year, dropped"},
    {nullptr, &ImportCounts::missingTargets, "pointers to no record, dropped", true},
    {nullptr, &ImportCounts::extraParentFamilies,
     "families of a child beyond the one kept, dropped"},
    {nullptr, &ImportCounts::cycleLinks,
     "child links that would make a person his or her own ancestor, dropped", true},
    {nullptr, &ImportCounts::extraSpouses, "second husbands or wives of a family, dropped", true},
    {nullptr, &ImportCounts::strayFamilyLinks,
     "FAMS links to a family that does not name the person, dropped", true},
    {nullptr, &ImportCounts::contraryRoles,
     "HUSB or WIFE links naming someone who is the other spouse elsewhere, dropped", true},
    {&ImportCounts::sexFromRole, nullptr, "spouses whose sex was set from HUSB or WIFE"},
    {nullptr, &ImportCounts::emptyFamilies, "families with no husband, wife or child, dropped"},
    {nullptr, &ImportCounts::laterNames, "names after a person's first, dropped"},
    {nullptr, &ImportCounts::otherEvents,
     "events and facts other than birth, christening, death and burial, dropped"},
    {nullptr, &ImportCounts::familyEvents,
     "family events (marriage, divorce) with dates or places, dropped"},
    {nullptr, &ImportCounts::residences, "residences (RESI), dropped"},
    {nullptr, &ImportCounts::notes, "notes, dropped"},
    {nullptr, &ImportCounts::identifiers, "identifiers (UID, EXID), dropped"},
    {nullptr, &ImportCounts::translations, "translations (TRAN), dropped"},
    {nullptr, &ImportCounts::sources, "sources and source citations, dropped"},
    {nullptr, &ImportCounts::cutLines,
     "lines beyond what one record or one line is read for, dropped"},
};

void countLines(std::vector<std::string>& lines, const ImportCounts& counts,
                std::span<const CountLine> table) {
  // In `counts.*entry.number` the dot binds first: the entry's member pointer is fetched, then
  // applied to the counts.
  for (const CountLine& entry : table) {
    if (entry.number != nullptr) countLine(lines, counts.*entry.number, entry.what);
    if (entry.lines != nullptr) countLine(lines, counts.*entry.lines, entry.what);
  }
}

// A directory that already holds a database, or a path that is a file, is
// never imported into.
host::Status refuseHeldDirectory(host::FileSystem& files, const std::string& directory) {
  // The database file names are appended directly to this, so it has to end in a separator; the
  // messages use the directory as the caller gave it.
  std::string folder = host::withTrailingSeparator(directory);
  if (files.fileExists(directory)) {
    return host::Status::exists(directory +
                                " is a file, not a directory: import into a new directory");
  }
  // One of the database's files is enough to refuse, so an incomplete database is not written over
  // either.
  for (const char* name : paf::kDatabaseFiles) {
    if (files.fileExists(folder + name)) {
      return host::Status::exists(directory + " already holds a database (" + name +
                                  "): import into a new directory");
    }
  }
  return host::Status::success();
}

// The database the file gave, written into the directory, unless the file
// could not be imported or a signal came while it was read.
DatabaseImport writeImported(host::FileSystem& files, const ImportResult& result,
                             const std::string& gedcomFile, const std::string& directory,
                             const paf::WriteOptions& options) {
  // The counts are copied before any return, so a read that failed or was interrupted still
  // reports what it had counted.
  DatabaseImport imported;
  imported.counts = result.counts;
  // A signal that came while a large file was read stops the run here.
  imported.interruptedBy = options.interruption != nullptr ? options.interruption() : 0;
  // Tested before the read's status, so an interrupted read is returned as interrupted even if it
  // also failed. The status is not set here: a caller has to look at interruptedBy as well.
  if (imported.interruptedBy != 0) return imported;
  if (!result.status.ok) {
    imported.status = result.status;
    imported.status.message = gedcomFile + ": " + result.status.message;
    return imported;
  }
  std::string folder = host::withTrailingSeparator(directory);
  paf::WriteResult written = paf::writeDatabase(files, folder, result.database, options);
  // Passed on before the status is tested, so a signal during the write reaches the caller whether
  // or not the write reports failure.
  imported.interruptedBy = written.interruptedBy;
  if (!written.status.ok) {
    imported.status = written.status;
    imported.status.message = directory + ": " + written.status.message;
    return imported;
  }
  // These are records, not people: the records stored for unused RINs are among them, which is why
  // the summary can show both numbers.
  imported.individuals = static_cast<long>(result.database.individuals.size());
  imported.marriages = static_cast<long>(result.database.marriages.size());
  // Read back from the name file in the directory, so this has to come after the write has
  // succeeded.
  imported.names = paf::readRecordCount(files, folder, paf::kNameFile);
  imported.cutTexts = std::move(written.cutTexts);
  return imported;
}

}  // namespace

// Wraps the path in an opener for the overload below. The lambda holds references to the
// arguments, which outlive the call it is passed to.
DatabaseImport importIntoDirectory(host::FileSystem& files, const std::string& gedcomFile,
                                   const std::string& directory, const paf::WriteOptions& options) {
  return importIntoDirectory(
      files, [&] { return files.openForReading(gedcomFile); }, gedcomFile, directory, options);
}

// The path is used even though an opener is given: it decides whether the file is a GEDZIP
// archive, which is then read by that path without calling the opener, and it begins the error
// messages.
DatabaseImport importIntoDirectory(host::FileSystem& files, const FileLines::Opener& open,
                                   const std::string& gedcomFile, const std::string& directory,
                                   const paf::WriteOptions& options) {
  DatabaseImport imported;
  // Checked before the GEDCOM file is opened, so no time goes into reading a file whose result
  // could not be stored.
  imported.status = refuseHeldDirectory(files, directory);
  if (!imported.status.ok) return imported;
  // A GEDZIP archive is read whole, up to the largest this program unpacks,
  // and its gedcom.ged unpacked.
  if (isGedzipPath(gedcomFile)) {
    std::string text;
    imported.status = readGedzipFile(files, gedcomFile, text);
    if (!imported.status.ok) return imported;
    return writeImported(files, importGedcom(text), gedcomFile, directory, options);
  }
  // The file is read a piece at a time as it is imported.
  bool opened = false;
  // The opener is wrapped to record whether any opening succeeded. That separates a file that
  // never opened from one that opened and then failed, and the flag stays true if a later opening
  // fails.
  ImportResult result = importGedcom([&] {
    host::OpenInputResult file = open();
    opened = opened || file.status.ok;
    return file;
  });
  // Returned here rather than through writeImported, which would put the file's name in front of a
  // message that already has it.
  if (!opened) {
    imported.status = result.status;  // the file's own name is in the message
    return imported;
  }
  return writeImported(files, result, gedcomFile, directory, options);
}

// The first three lines are always individuals, marriages, then names and places, whatever the
// counts; the corpus check skips exactly three lines by index, so a line added before or among
// them would change its output. The lines after them, apart from the character set, appear only
// when there is something to tell.
std::vector<std::string> importSummary(const DatabaseImport& imported) {
  const ImportCounts& c = imported.counts;
  std::vector<std::string> lines;
  std::string individuals = "  individuals: " + std::to_string(c.people) +
                            (c.rinsFromTags ? " (RINs from the RIN tags" : " (RINs in file order");
  // With 8 people, 10 records and 2 gaps the line reads "individuals: 8 (RINs from the RIN tags;
  // 10 records, the 2 unused RINs stored as deleted records)". The parenthesis opened above is
  // closed when the line is added.
  if (c.deletedGaps > 0) {
    individuals += "; " + std::to_string(imported.individuals) + " records, the " +
                   std::to_string(c.deletedGaps) +
                   (c.deletedGaps == 1 ? " unused RIN stored as a deleted record"
                                       : " unused RINs stored as deleted records");
  }
  lines.push_back(individuals + ")");
  std::string marriages =
      "  marriages: " + std::to_string(c.families) +
      (c.marriageNumbersFromTags ? " (numbers from the RIN tags" : " (numbers in file order");
  if (c.emptyMarriageGaps > 0) {
    marriages +=
        "; " + std::to_string(imported.marriages) + " records, the " +
        std::to_string(c.emptyMarriageGaps) +
        (c.emptyMarriageGaps == 1 ? " unused number left empty" : " unused numbers left empty");
  }
  lines.push_back(marriages + ")");
  lines.push_back("  names and places: " + std::to_string(imported.names));
  // Files of 5.5 and 5.5.1, nearly all, are the import's usual reading; a
  // GEDCOM 7 file is said to be one.
  if (c.gedcomVersion.starts_with("7.")) lines.push_back("  GEDCOM version: " + c.gedcomVersion);
  lines.push_back("  character set: " + std::string(characterSetName(c.characterSet)) +
                  (c.characterSetGuessed ? " (no CHAR line: read as the bytes suggest)" : ""));
  if (c.lines.noHeader) lines.push_back("  no 0 HEAD line: the file read without a header");
  for (const ReaderLine& entry : kReaderCounts) countLine(lines, c.lines.*entry.lines, entry.what);
  countLine(lines, c.duplicateRecords, kDuplicateRecords);
  if (!imported.cutTexts.empty()) {
    std::string cut = "  texts cut to 17 characters: " + std::to_string(imported.cutTexts.size());
    // The cut texts are in code page 437 and are converted for the UTF-8 summary. Twelve of them
    // give the count 12, the first ten texts separated by commas, then ", ...".
    for (std::size_t i = 0; i < imported.cutTexts.size() && i < kCutTextsShown; ++i) {
      cut += (i == 0 ? " (" : ", ") + text::cp437ToUtf8(imported.cutTexts[i]);
    }
    if (imported.cutTexts.size() > kCutTextsShown) cut += ", ...";
    lines.push_back(cut + ")");
  }
  countLines(lines, c, kTextCounts);
  // This line joins two counters, the places and the levels dropped from them, which a table entry
  // cannot express; it stands between the two tables for that reason.
  if (c.cutPlaces > 0) {
    lines.push_back("  places with more than four levels, the largest four kept: " +
                    std::to_string(c.cutPlaces) + " (" + std::to_string(c.droppedPlaceLevels) +
                    " smaller levels dropped)");
  }
  countLines(lines, c, kOtherCounts);
  return lines;
}

// Gives the subset of the counts that point to a faulty file, in the summary's order: reader
// faults, duplicate records, then the flagged entries. Losses that come from what a PAF database
// can hold, such as dropped notes, are not flagged and stay out. An empty result means none of
// these was counted.
std::vector<ReadingFault> readingFaults(const ImportCounts& counts) {
  std::vector<ReadingFault> faults;
  auto add = [&](const char* what, const LineCount& count) {
    if (count.count > 0) faults.push_back({what, count});
  };
  for (const ReaderLine& entry : kReaderCounts) add(entry.what, counts.lines.*entry.lines);
  add(kDuplicateRecords, counts.duplicateRecords);
  for (const CountLine& entry : kOtherCounts) {
    if (entry.faultOfTheFile) add(entry.what, counts.*entry.lines);
  }
  return faults;
}

}  // namespace gedcom
