#include "cli/chart_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/real_file_system.h"
#include "testing/damaged_database.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

struct ChartFixture {
  ChartFixture() { testing_support::writeDatabaseFiles(family.files(), dir.path()); }
  int chart(ChartCommandOptions options) {
    options.database = dir.path();
    errors.str("");
    return runChartCommand(options, files, errors);
  }
  testing_support::SoundFamily family;
  testing_support::TempDir dir;
  host::RealFileSystem files;
  std::ostringstream errors;
};

TEST(ChartCommand, WritesEachKindOnceAndRefusesWhatItMayNotWrite) {
  ChartFixture fixture;
  ChartCommandOptions options;
  options.rin = std::to_string(fixture.family.child);
  struct Case {
    forms::ChartKind kind;
    std::vector<std::string> people;  // names the chart holds
  };
  const std::vector<Case> cases = {
      {forms::ChartKind::Ancestors, {"Child SMITH", "Father SMITH", "Grandpa SMITH"}},
      {forms::ChartKind::Descendants, {"Child SMITH"}},
      {forms::ChartKind::Hourglass, {"Mother SMITH", "Grandma SMITH"}},
  };
  for (const Case& c : cases) {
    options.kind = c.kind;
    options.svgFile =
        fixture.dir.file("chart-" + std::to_string(static_cast<int>(c.kind)) + ".svg");
    ASSERT_EQ(fixture.chart(options), 0) << fixture.errors.str();
    std::string svg = testing_support::readBytes(options.svgFile);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    for (const std::string& name : c.people) EXPECT_NE(svg.find(name), std::string::npos) << name;
    // Never over a file that is there.
    EXPECT_EQ(fixture.chart(options), 2);
    EXPECT_NE(fixture.errors.str().find("already exists"), std::string::npos);
  }
  options.svgFile.clear();
  options.htmlFile = fixture.dir.file("NAME2.DAT");
  EXPECT_EQ(fixture.chart(options), 2);
  options.htmlFile = fixture.dir.file("chart.html");
  options.rin = "99";
  EXPECT_EQ(fixture.chart(options), 1);
  EXPECT_NE(fixture.errors.str().find("99"), std::string::npos);
}

}  // namespace
}  // namespace cli
