#include "gedcom/gedcom_database.h"

#include <new>
#include <utility>

#include "gedcom/gedzip.h"
#include "host/dos_path.h"
#include "paf/database_writer.h"

namespace gedcom {
namespace {

GedcomDatabase readWhole(host::FileSystem& files, const std::string& gedcomFile,
                         const std::string& directory) {
  GedcomDatabase read;
  bool opened = false;
  ImportResult result;
  if (isGedzipPath(gedcomFile)) {
    // A GEDZIP archive is read whole and its gedcom.ged unpacked.
    std::string text;
    read.status = readGedzipFile(files, gedcomFile, text);
    if (!read.status.ok) return read;
    opened = true;
    result = importGedcom(text, RecordLimit::None);
  } else {
    // A plain file is read a piece at a time.
    result = importGedcom(
        [&] {
          host::OpenInputResult file = files.openForReading(gedcomFile);
          opened = opened || file.status.ok;
          return file;
        },
        RecordLimit::None);
  }
  read.counts = result.counts;
  if (!result.status.ok) {
    read.status = result.status;
    // A file that opened names itself in no message of the reading.
    if (opened) read.status.message = gedcomFile + ": " + result.status.message;
    return read;
  }
  // The import's records go into the build, which lets them go as it reads
  // them.
  paf::DecodeResult decoded =
      paf::buildDecodedDatabase(std::move(result.database), host::withTrailingSeparator(directory));
  if (!decoded.status.ok) {
    read.status = decoded.status;
    read.status.message = gedcomFile + ": " + decoded.status.message;
    return read;
  }
  read.database = std::move(decoded.database);
  read.cutTexts = std::move(decoded.cutTexts);
  return read;
}

}  // namespace

// What the file holds grows with it, with no limit of its own: a file of more
// people than the memory this process may use can hold is refused in words,
// not ended by the allocation that failed.
GedcomDatabase readGedcomDatabase(host::FileSystem& files, const std::string& gedcomFile,
                                  const std::string& directory) {
  try {
    return readWhole(files, gedcomFile, directory);
  } catch (const std::bad_alloc&) {
    GedcomDatabase refused;
    refused.status = host::Status::invalid(
        gedcomFile + ": more than the memory this run may use can hold (read it on a machine "
                     "with more memory, or raise the limit)");
    return refused;
  }
}

}  // namespace gedcom
