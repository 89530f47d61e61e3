// Fuzz target for the GEDCOM import: any bytes must give a result (a database
// or a line and a reason), never a crash, a hang or a leak. What imports is
// built into PAF 2 files, exported and imported again.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gedcom/gedcom_export.h"
#include "gedcom/gedcom_import.h"
#include "paf/database.h"
#include "paf/database_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  gedcom::ImportResult imported = gedcom::importGedcom(bytes);
  if (!imported.status.ok) return 0;
  paf::BuildResult built = paf::buildDatabaseFiles(imported.database);
  if (!built.status.ok) return 0;
  paf::Database db = paf::databaseFromBytes("/fuzz/", built.files.names, built.files.individuals,
                                            built.files.marriages);
  gedcom::ExportResult exported = gedcom::exportGedcom(db, "fuzz");
  gedcom::ImportResult again = gedcom::importGedcom(exported.text);
  if (!again.status.ok) __builtin_trap();  // an export the import refuses
  return 0;
}
