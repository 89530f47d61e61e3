#pragma once

#include <functional>
#include <sstream>
#include <string>

#include "host/real_file_system.h"
#include "paf/records.h"
#include "testing/damaged_database.h"
#include "testing/temp_dir.h"

namespace cli {

// A family with accents and case variants, written to a temporary directory:
//   1 John MÜLLER (stored with a capital Ü), born 12 JAN 1850 in Zürich
//   2 Johann Muller, born 1852
//   3 Anna Müller (small ü), born ABT 1850
//   4 Jonathan Smith Jr, born 1851
//   5 Mary Smith, deleted
//   6 Marie Smithson, christened 1848, no birth date
//   7 José García, born 1850
//   8 John Smith, born 1853
// `damage` is applied to the INDIV2.DAT bytes before they are written.
struct ListingFixture {
  explicit ListingFixture(void (*damage)(std::string& individuals) = nullptr);

  testing_support::TempDir dir;
  host::RealFileSystem files;
  std::ostringstream out;
  std::ostringstream errors;
};

// What a listing command returned and printed.
struct ListingRun {
  int status = 0;
  std::string out;
  std::string errors;
};

// A listing command, given what it reads through and where it prints.
using ListingCall =
    std::function<int(host::FileSystem& files, std::ostream& out, std::ostream& errors)>;

// Runs `command` on the real file system with streams of its own.
ListingRun runListingCall(const ListingCall& command);

// Runs `command` on the fixture's files and streams: what they hold after it.
ListingRun runListingCall(ListingFixture& fixture, const ListingCall& command);

// Sets one 16-bit word of a record of INDIV2.DAT bytes.
inline void setIndividualWord(std::string& individuals, int rin, int offset, int value) {
  testing_support::putWord(individuals, paf::kIndividualRecordSize, rin, offset, value);
}

}  // namespace cli
