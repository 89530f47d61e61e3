#pragma once

#include <iosfwd>
#include <string>

#include "host/file_system.h"
#include "paf/living.h"

namespace cli {

// The options of `kinfolio stats`, as given.
struct StatsCommandOptions {
  std::string database;
  bool json = false;
  std::string htmlFile;  // a page of small charts instead; "-" for standard output
  int top = 10;          // names and families listed
  int thisYear = 0;      // the year the living are counted in
  int livingYears = paf::kLivingYears;
  int (*interruption)() = nullptr;  // asked while the page is written
};

// Prints the statistics of the database (paf/statistics.h): the people by
// sex and living or not, families, generations, years, births, deaths and
// lifespans by century, the most common surnames and given names, the
// largest families, and the people without parents, dates or a name; with
// `json` one JSON document; with `htmlFile` a web page of small charts
// written as a new file.
//
// Returns 0 when printed; 1 when writing the page failed once under way; 2
// for a database that cannot be read and a page that may not be written.
int runStatsCommand(const StatsCommandOptions& options, host::FileSystem& files, std::ostream& out,
                    std::ostream& errors);

}  // namespace cli
