#pragma once

#include <iosfwd>
#include <string>

#include "forms/family_chart.h"
#include "host/file_system.h"
#include "paf/privacy.h"

namespace cli {

// The options of `kinfolio chart`, as given.
struct ChartCommandOptions {
  std::string database;
  std::string rin;
  forms::ChartKind kind = forms::ChartKind::Ancestors;
  int generations = 4;
  std::string svgFile;   // the chart as SVG; "-" for standard output
  std::string htmlFile;  // or as a web page
  paf::Privacy privacy{};
  int (*interruption)() = nullptr;  // asked while the file is written
};

// Draws the ancestors, descendants or both of the person over the
// generations asked for (forms/family_chart.h), as an SVG picture or a
// web page written as a new file.
//
// Returns 0 when written; 1 when the RIN is not a person of the database
// or writing failed once under way; 2 for a database that cannot be read
// and a file that may not be written.
int runChartCommand(const ChartCommandOptions& options, host::FileSystem& files,
                    std::ostream& errors);

}  // namespace cli
