/*
 * Checks which paths runInputFiles lists and which of them inputWrittenBy and inputRefusal report
 * for a destination. RunFixture lays out real files, links and a DOS drive mapping in a temporary
 * directory, and its inputs() supplies the list that destinations are judged against. The
 * destination cases cover existing files under other names and a configuration file that is still
 * missing.
 */
#include "inputs/input_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "host/dos_path.h"
#include "host/real_file_system.h"
#include "testing/temp_dir.h"

namespace inputs {
namespace {

using testing_support::TempDir;
using testing_support::writeBytes;

// A database directory with its three files and no KINDRA.CFG, a RIN list
// beside it, a second directory whose name differs only in case, and a
// link to the database directory; drive D: is the whole.
struct RunFixture {
  // Failures are reported with EXPECT because the ASSERT macros cannot be used in a constructor.
  RunFixture() {
    EXPECT_EQ(::mkdir(dir.file("db").c_str(), 0777), 0);
    // Succeeds only on a file system that tells letter case apart; elsewhere this name would
    // already exist.
    EXPECT_EQ(::mkdir(dir.file("DB").c_str(), 0777), 0);
    for (const char* name : {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"}) {
      writeBytes(dir.file("db/") + name, "x");
    }
    writeBytes(dir.file("list.rin"), "1\n");
    writeBytes(dir.file("family.ged"), "0 HEAD\n");
    EXPECT_EQ(::symlink(dir.file("db").c_str(), dir.file("linked").c_str()), 0);
  }
  std::vector<std::string> inputs() {
    RunReads reads;
    reads.databaseDirectory = dir.file("db/");
    reads.gedcomFile = dir.file("family.ged");
    // The empty second entry must be dropped by runInputFiles.
    reads.rinLists = {dir.file("list.rin"), ""};
    return runInputFiles(files, reads);
  }
  // Declared before `files`, whose initializer calls dir.path(); members are initialized in
  // declaration order.
  TempDir dir;
  host::RealFileSystem files{host::DriveMap{{{'D', dir.path()}}}};
};

TEST(InputFiles, TheRunsFilesIncludeTheConfigurationNotThereYet) {
  RunFixture run;
  // The comparison covers order too: database files, configuration, GEDCOM file, then RIN lists.
  std::vector<std::string> expected = {run.dir.file("db/NAME2.DAT"), run.dir.file("db/INDIV2.DAT"),
                                       run.dir.file("db/MARR2.DAT"), run.dir.file("db/KINDRA.CFG"),
                                       run.dir.file("family.ged"),   run.dir.file("list.rin")};
  EXPECT_EQ(run.inputs(), expected);
  // Without a database directory (an import) only what was named is read.
  RunReads gedcomOnly;
  gedcomOnly.gedcomFile = "family.ged";
  EXPECT_EQ(runInputFiles(run.files, gedcomOnly), std::vector<std::string>{"family.ged"});
}

TEST(InputFiles, DestinationIsJudgedByTheFileAndByWhereAMissingOneWouldBeFound) {
  struct Case {
    const char* name;
    // A function, since the temporary directory is made only when the case runs. The hard link
    // case also uses it to create its link.
    std::function<std::string(const TempDir&)> destination;
    const char* written;  // the input it would change, relative to the directory; "" for none
  } cases[] = {
      {"an input itself", [](const TempDir& d) { return d.file("db/NAME2.DAT"); }, "db/NAME2.DAT"},
      {"another letter case", [](const TempDir& d) { return d.file("db/indiv2.dat"); },
       "db/INDIV2.DAT"},
      {"a hard link",
       [](const TempDir& d) {
         EXPECT_EQ(::link(d.file("db/MARR2.DAT").c_str(), d.file("hard").c_str()), 0);
         return d.file("hard");
       },
       "db/MARR2.DAT"},
      {"the RIN list by another path", [](const TempDir& d) { return d.file("db/../list.rin"); },
       "list.rin"},
      {"the missing configuration", [](const TempDir& d) { return d.file("db/kindra.cfg"); },
       "db/KINDRA.CFG"},
      {"the missing configuration through a linked directory",
       [](const TempDir& d) { return d.file("linked/Kindra.Cfg"); }, "db/KINDRA.CFG"},
      {"the missing configuration as a DOS path, letter case aside",
       [](const TempDir&) { return std::string("D:\\LINKED\\KINDRA.CFG"); }, "db/KINDRA.CFG"},
      {"the missing configuration's name in another directory",
       [](const TempDir& d) { return d.file("DB/KINDRA.CFG"); }, ""},
      {"a file of its own", [](const TempDir& d) { return d.file("db/PRINT.DAT"); }, ""},
      {"no destination", [](const TempDir&) { return std::string(); }, ""},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps the hard link made by one case out of the others.
    RunFixture run;
    // An empty `written` must stay empty; joined to the directory it would become a path and no
    // longer mean "no conflict".
    std::string expected = *c.written ? run.dir.file(c.written) : "";
    // The order in which the two arguments are evaluated does not matter, since inputs() only
    // assembles paths.
    EXPECT_EQ(inputWrittenBy(run.files, c.destination(run.dir), run.inputs()), expected) << c.name;
  }
}

TEST(InputFiles, RefusalNamesTheDestinationTheInputAndItsReader) {
  RunFixture run;
  // Lower case on purpose: the refusal must show the input as it is listed, KINDRA.CFG, not as the
  // destination spells it.
  std::string destination = run.dir.file("db/kindra.cfg");
  EXPECT_EQ(inputRefusal(run.files, destination, "--output x", run.inputs(), "report"),
            "--output x is the same file as " + run.dir.file("db/KINDRA.CFG") +
                ", which the report reads");
  EXPECT_EQ(inputRefusal(run.files, run.dir.file("out.txt"), "out.txt", run.inputs()), "");
  EXPECT_EQ(inputName(kStandardInputPath), "standard input");
}

}  // namespace
}  // namespace inputs
