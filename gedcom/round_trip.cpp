/*
 * Imports a GEDCOM text, builds the database files, exports them and runs the export through the
 * same import and build, then compares both sets of files byte for byte. Each step needs the one
 * before, so the first failure ends the run. A failure on the first pass is reported in
 * imported.status, one on the second in difference.
 */
#include "gedcom/round_trip.h"

#include <algorithm>

#include "gedcom/gedcom_export.h"
#include "gedcom/gedcom_import.h"
#include "paf/database.h"
#include "paf/database_writer.h"
#include "paf/file_names.h"
#include "paf/records.h"

namespace gedcom {
namespace {

// The first record at which two files of `recordSize` bytes a record differ
// (record 0 is the header), or -1 when they are the same.
long firstDifferentRecord(const std::string& a, const std::string& b, int recordSize) {
  if (a == b) return -1;
  // Stops at the end of the shorter file, so a file that merely has extra records differs where
  // the other ends. With 10-byte records, a mismatch at byte 25 is in record 2.
  auto mismatch = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return static_cast<long>(mismatch.first - a.begin()) / recordSize;
}

std::string whereDifferent(const paf::DatabaseFiles& first, const paf::DatabaseFiles& second) {
  struct Compared {
    const char* name;
    const std::string& a;
    const std::string& b;
    int size;
    const char* record;
  };
  const Compared files[] = {
      {paf::kIndividualFile, first.individuals, second.individuals, paf::kIndividualRecordSize,
       "RIN"},
      {paf::kMarriageFile, first.marriages, second.marriages, paf::kMarriageRecordSize, "marriage"},
      {paf::kNameFile, first.names, second.names, paf::kNameRecordSize, "name record"},
  };
  // Only the first differing file is named, in the order of the table above.
  for (const Compared& file : files) {
    long record = firstDifferentRecord(file.a, file.b, file.size);
    if (record < 0) continue;
    std::string where = std::string(file.name) + ", ";
    return where + (record == 0 ? std::string("header")
                                : std::string(file.record) + " " + std::to_string(record));
  }
  return "";
}

}  // namespace

RoundTrip roundTrip(std::string_view fileBytes) {
  RoundTrip trip;
  ImportResult first = importGedcom(fileBytes);
  trip.imported.counts = first.counts;
  trip.imported.status = first.status;
  if (!first.status.ok) return trip;
  paf::BuildResult built = paf::buildDatabaseFiles(first.database);
  trip.imported.status = built.status;
  if (!built.status.ok) return trip;
  trip.imported.individuals = static_cast<long>(first.database.individuals.size());
  trip.imported.marriages = static_cast<long>(first.database.marriages.size());
  // The header takes up one record: a names file of four records holds three names.
  trip.imported.names = static_cast<long>(built.files.names.size() / paf::kNameRecordSize) - 1;
  trip.imported.cutTexts = built.cutTexts;

  // Reads the built bytes rather than first.database, so the export starts from what the files
  // really hold.
  paf::Database db = paf::databaseFromBytes("/db/", built.files.names, built.files.individuals,
                                            built.files.marriages);
  ExportResult exported = exportGedcom(db, "round trip");
  ImportResult second = importGedcom(exported.text);
  if (!second.status.ok) {
    trip.difference = "the export does not import: " + second.status.message;
    return trip;
  }
  paf::BuildResult rebuilt = paf::buildDatabaseFiles(second.database);
  if (!rebuilt.status.ok) {
    trip.difference = "the export does not build: " + rebuilt.status.message;
    return trip;
  }
  trip.difference = whereDifferent(built.files, rebuilt.files);
  trip.same = trip.difference.empty();
  return trip;
}

}  // namespace gedcom
