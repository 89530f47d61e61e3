// Fuzz target for the database reader: any three files must give a snapshot
// that every reader of it can walk (each record, each name, the check of the
// whole database, the GEDCOM export) without a crash, a hang or a leak.
//
// One input holds the three files: eight bytes of header, the lengths of
// NAME2.DAT and of INDIV2.DAT as four-byte little-endian numbers, then the
// files' bytes in that order; MARR2.DAT is what is left. Lengths beyond the
// input are cut to it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gedcom/gedcom_export.h"
#include "paf/database.h"
#include "paf/database_check.h"
#include "paf/name_table.h"
#include "paf/records.h"

namespace {

std::size_t lengthAt(std::string_view bytes, std::size_t at) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
    length |= std::size_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  }
  return length;
}

// The next `length` bytes, cut to what is left.
std::string take(std::string_view& rest, std::size_t length) {
  std::string piece(rest.substr(0, std::min(length, rest.size())));
  rest.remove_prefix(piece.size());
  return piece;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  constexpr std::size_t kHeader = 8;
  std::string_view rest = input.substr(std::min(kHeader, input.size()));
  std::string names = take(rest, lengthAt(input, 0));
  std::string individuals = take(rest, lengthAt(input, 4));
  std::string marriages(rest);
  paf::Database db = paf::databaseFromBytes("/fuzz/", std::move(names), std::move(individuals),
                                            std::move(marriages));

  std::int32_t people = paf::usableIndividualCount(db);
  if (people > paf::individualsInFile(db)) __builtin_trap();  // a count the files do not hold
  paf::IndividualRecord person;
  for (std::int32_t rin = 1; rin <= people; ++rin) {
    if (!paf::readIndividual(db, rin, person)) __builtin_trap();
    (void)paf::displayName(db, person);
    (void)paf::indexName(db, person);
  }
  paf::MarriageRecord marriage;
  for (std::int32_t number = 1; number <= paf::usableMarriageCount(db); ++number) {
    if (!paf::readMarriage(db, number, marriage)) __builtin_trap();
  }
  for (const paf::Damage& damage : paf::checkDatabase(db)) (void)paf::damagedRecordName(damage);
  (void)gedcom::exportGedcom(db, "fuzz");
  return 0;
}
