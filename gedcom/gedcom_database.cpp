#include "gedcom/gedcom_database.h"

#include <utility>

#include "host/dos_path.h"
#include "paf/database_writer.h"

namespace gedcom {

GedcomDatabase readGedcomDatabase(host::FileSystem& files, const std::string& gedcomFile,
                                  const std::string& directory) {
  GedcomDatabase read;
  bool opened = false;
  ImportResult result = importGedcom(
      [&] {
        host::OpenInputResult file = files.openForReading(gedcomFile);
        opened = opened || file.status.ok;
        return file;
      },
      RecordLimit::None);
  read.counts = result.counts;
  if (!result.status.ok) {
    read.status = result.status;
    // A file that opened names itself in no message of the reading.
    if (opened) read.status.message = gedcomFile + ": " + result.status.message;
    return read;
  }
  paf::DecodeResult decoded =
      paf::buildDecodedDatabase(result.database, host::withTrailingSeparator(directory));
  if (!decoded.status.ok) {
    read.status = decoded.status;
    read.status.message = gedcomFile + ": " + decoded.status.message;
    return read;
  }
  read.database = std::move(decoded.database);
  read.cutTexts = std::move(decoded.cutTexts);
  return read;
}

}  // namespace gedcom
