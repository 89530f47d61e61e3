// Differential fuzz target for reading a GEDCOM file in parts: any bytes
// read in parts of a few bytes to a few hundred, by threads and by none,
// must give exactly what they give read as they come (status and message,
// every count, every record and every text in the same order). Any
// difference aborts. The input's first bytes choose where the reading in
// parts begins, how large a part is, how many threads read and the limit.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "gedcom/draft_stream.h"
#include "gedcom/file_lines.h"
#include "gedcom/gedcom_import.h"
#include "paf/database_writer.h"

namespace {

bool sameIndividual(const paf::InternedIndividual& x, const paf::InternedIndividual& y) {
  return x.names == y.names && x.sex == y.sex && x.dates == y.dates && x.places == y.places &&
         x.idNumber == y.idNumber && x.marriageOrderBegin == y.marriageOrderBegin &&
         x.marriageOrderEnd == y.marriageOrderEnd;
}

bool sameMarriage(const paf::InternedMarriage& x, const paf::InternedMarriage& y) {
  return x.husband == y.husband && x.wife == y.wife && x.childrenBegin == y.childrenBegin &&
         x.childrenEnd == y.childrenEnd;
}

bool sameDatabase(const paf::InternedDatabase& a, const paf::InternedDatabase& b) {
  if (a.texts.size() != b.texts.size()) return false;
  for (std::size_t i = 1; i <= a.texts.size(); ++i) {
    auto number = static_cast<text::TextNumber>(i);
    if (a.texts.text(number) != b.texts.text(number)) return false;
  }
  if (a.individuals.size() != b.individuals.size()) return false;
  for (std::size_t i = 0; i < a.individuals.size(); ++i) {
    if (!sameIndividual(a.individuals[i], b.individuals[i])) return false;
  }
  if (a.marriages.size() != b.marriages.size()) return false;
  for (std::size_t i = 0; i < a.marriages.size(); ++i) {
    if (!sameMarriage(a.marriages[i], b.marriages[i])) return false;
  }
  return a.places == b.places && a.marriageOrders == b.marriageOrders && a.children == b.children;
}

void expectSame(const gedcom::ImportResult& whole, const gedcom::ImportResult& parts) {
  if (whole.status.ok != parts.status.ok) std::abort();
  if (whole.status.message != parts.status.message) std::abort();
  if (!(whole.counts == parts.counts)) std::abort();
  if (!sameDatabase(whole.database, parts.database)) std::abort();
}

std::uint8_t byteAt(const std::uint8_t* data, std::size_t size, std::size_t at) {
  return at < size ? data[at] : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The bytes that choose are part of the file too: a file that begins
  // "0 HEAD" reads in parts of a few hundred bytes, others vary.
  std::uint8_t a = byteAt(data, size, 0);
  std::uint8_t b = byteAt(data, size, 1);
  std::uint8_t c = byteAt(data, size, 2);
  gedcom::ReadAhead ahead;
  ahead.start = 1 + a % 200;
  ahead.part = 1 + (static_cast<std::size_t>(b) * 7 + c) % 500;
  ahead.threads = 1 + c % 4;
  ahead.draftsInBatch = 1 + (a ^ b) % 40;
  gedcom::RecordLimit limit =
      (b & 1) != 0 ? gedcom::RecordLimit::None : gedcom::RecordLimit::DatabaseFiles;

  gedcom::ImportResult whole =
      gedcom::importGedcom(gedcom::openBytes(bytes), limit, gedcom::ReadAhead::asItComes());
  expectSame(whole, gedcom::importGedcom(gedcom::openBytes(bytes), limit, ahead));
  ahead.threads = gedcom::ReadAhead::kNoThread;
  expectSame(whole, gedcom::importGedcom(gedcom::openBytes(bytes), limit, ahead));
  return 0;
}
