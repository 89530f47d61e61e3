/*
 * Runs the import and export commands on real temporary directories and checks three things
 * together: the exit status, the message text and what is left on disk. One small GEDCOM text
 * feeds the tests; the export tests start from a database that a fixture has just imported from
 * it. Full disks come from a file system with a byte budget, and interruptions from functions that
 * report a signal as soon as they are asked.
 */
#include "cli/import_command.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <sstream>

#include "cli/export_command.h"
#include "host/real_file_system.h"
#include "testing/fault_file_system.h"
#include "testing/temp_dir.h"
#include "testing/zip_archive.h"

namespace cli {
namespace {

// Several oddities here drive the summary counts checked below: a 26-character surname, a date
// range, a letter that code page 437 lacks (U+0142) and a pointer to the absent family F9. The
// place is split after \xA9 because a hex escape takes in every hex digit that follows, and b, e
// and c are hex digits. Adding or removing a line shifts the line number expected in the summary.
const char* kFamily =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Samuel /Hartwell/\n1 SEX M\n1 FAMS @F1@\n"
    "0 @I2@ INDI\n1 NAME Emily Bartholomea Rose /Calloway-Featherstonehaugh/\n1 SEX F\n1 FAMS "
    "@F1@\n"
    "1 BIRT\n2 DATE BET 1850 AND 1855\n2 PLAC St-Aubin, Qu\xC3\xA9"
    "bec, Canada\n"
    "0 @I3@ INDI\n1 NAME W\xC5\x82odek /Hartwell/\n1 FAMC @F1@\n1 FAMC @F9@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n";

// Counts direct children only. A missing directory gives 0 just as an empty one does, so a test
// that must tell them apart has to check for existence as well.
std::size_t entries(const std::string& dir) {
  if (!std::filesystem::exists(dir)) return 0;
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                std::filesystem::directory_iterator()));
}

TEST(ImportCommand, WritesTheDatabaseAndSumsUpWhatWasCutFoldedOrDropped) {
  testing_support::TempDir dir;
  testing_support::writeBytes(dir.file("family.ged"), kFamily);
  host::RealFileSystem files;
  std::ostringstream out, errors;
  int status = runImportCommand({dir.file("family.ged"), dir.file("db")}, files, out, errors);
  EXPECT_EQ(status, 0) << errors.str();
  EXPECT_EQ(entries(dir.file("db")), 3u);
  EXPECT_EQ(out.str(), "Imported " + dir.file("family.ged") + " into " + dir.file("db") +
                           ":\n"
                           "  individuals: 3 (RINs in file order)\n"
                           "  marriages: 1 (numbers in file order)\n"
                           "  names and places: 10\n"
                           "  character set: UTF-8\n"
                           "  texts cut to 17 characters: 1 (Calloway-Featherstonehaugh)\n"
                           "  characters code page 437 lacks, written in its letters "
                           "(transliterated): 1\n"
                           "  date ranges read as their first date, about: 1\n"
                           "  pointers to no record, dropped: 1 (first at line 17)\n");

  // Once more into the same directory: refused, nothing changed.
  std::ostringstream again, againErrors;
  // A failed import gives 2 only when its status kind is NotFound or Exists; another kind would
  // give 1 here.
  EXPECT_EQ(runImportCommand({dir.file("family.ged"), dir.file("db")}, files, again, againErrors),
            2);
  EXPECT_NE(againErrors.str().find("already holds a database"), std::string::npos);
}

// A GEDZIP archive imports as the GEDCOM file inside it; one that is no
// archive is refused like a file that is not GEDCOM.
TEST(ImportCommand, AGedzipArchiveImportsAsItsGedcomFile) {
  testing_support::TempDir dir;
  testing_support::writeBytes(dir.file("family.ged"), kFamily);
  // The photo goes in ahead of the GEDCOM entry, so an import that simply took the first entry
  // would fail this test.
  testing_support::writeBytes(
      dir.file("family.gdz"),
      testing_support::zipOf({{"photos/samuel.jpg", std::string(3000, 'J')},
                              {"gedcom.ged", kFamily}}));
  // These bytes are the start of plain GEDCOM text, ending inside the first SEX line. Only the
  // name, with its extension in capitals, calls for an archive.
  testing_support::writeBytes(dir.file("broken.GDZ"), std::string(kFamily).substr(0, 60));
  host::RealFileSystem files;
  std::ostringstream out, errors;
  ASSERT_EQ(runImportCommand({dir.file("family.ged"), dir.file("plain")}, files, out, errors), 0);
  ASSERT_EQ(runImportCommand({dir.file("family.gdz"), dir.file("zipped")}, files, out, errors), 0)
      << errors.str();
  // The plain import serves as the reference: equal bytes in the three files show that the archive
  // route changes nothing in the database.
  for (const char* name : {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"}) {
    EXPECT_EQ(testing_support::readBytes(dir.file("zipped/") + name),
              testing_support::readBytes(dir.file("plain/") + name))
        << name;
  }
  std::ostringstream refused;
  EXPECT_EQ(runImportCommand({dir.file("broken.GDZ"), dir.file("db")}, files, out, refused), 1);
  EXPECT_NE(refused.str().find("not a GEDZIP file"), std::string::npos) << refused.str();
  EXPECT_EQ(entries(dir.file("db")), 0u);
}

TEST(ImportCommand, FailuresLeaveNoDatabaseBehind) {
  testing_support::TempDir dir;
  // 120 bytes end just after the slash that opens Emily's surname, so the text stops in the middle
  // of a record.
  testing_support::writeBytes(dir.file("cut.ged"), std::string(kFamily).substr(0, 120));
  testing_support::writeBytes(dir.file("family.ged"), kFamily);
  host::RealFileSystem files;
  std::ostringstream out, errors;
  EXPECT_EQ(runImportCommand({dir.file("cut.ged"), dir.file("db")}, files, out, errors), 1);
  EXPECT_NE(errors.str().find("the file ends without its 0 TRLR line"), std::string::npos);
  EXPECT_EQ(entries(dir.file("db")), 0u);

  EXPECT_EQ(runImportCommand({dir.file("none.ged"), dir.file("db")}, files, out, errors), 2);

  // A target that is a file: refused as a target, the file left as it was.
  std::ostringstream fileErrors;
  // The check of the target comes before the GEDCOM file is opened for import, so a valid input
  // does not matter here.
  EXPECT_EQ(runImportCommand({dir.file("family.ged"), dir.file("cut.ged")}, files, out, fileErrors),
            2);
  EXPECT_NE(fileErrors.str().find(dir.file("cut.ged") + " is a file, not a directory"),
            std::string::npos)
      << fileErrors.str();
  EXPECT_EQ(testing_support::readBytes(dir.file("cut.ged")), std::string(kFamily).substr(0, 120));

  // A disk that fills during the second file, in a DIR that was there and
  // in one the import made (which goes again).
  for (bool existed : {true, false}) {
    // A new file system on each pass restores the full 400 bytes of space. The directory is
    // removed at the end of the pass so that the second one starts without it.
    testing_support::FaultFileSystem full;
    full.spaceLeft = 400;
    if (existed) std::filesystem::create_directory(dir.file("db"));
    EXPECT_EQ(runImportCommand({dir.file("family.ged"), dir.file("db")}, full, out, errors), 1);
    // The cleanup must tell the two cases apart: a directory the user made stays, empty, while one
    // made by the import goes with its files.
    EXPECT_EQ(std::filesystem::exists(dir.file("db")), existed);
    EXPECT_EQ(entries(dir.file("db")), 0u);
    std::filesystem::remove(dir.file("db"));
  }
}

// Asks to stop the first time it is called. SIGINT is 2, so the import ends with status 130.
int interruptNow() { return SIGINT; }

TEST(ImportCommand, ALinkAtAFileNameIsKeptAndAnInterruptionLeavesNothing) {
  testing_support::TempDir dir;
  testing_support::writeBytes(dir.file("family.ged"), kFamily);
  host::RealFileSystem files;
  std::ostringstream out, errors;
  std::filesystem::create_directory(dir.file("db"));
  for (const char* name : {"NAME2.DAT", "MARR2.DAT"}) {
    SCOPED_TRACE(name);
    std::string link = dir.file("db/") + name;
    // The target is relative to db and does not exist, so a check that follows the link sees no
    // file. The import therefore ends as a failed one with status 1, not as a refusal with status
    // 2.
    ASSERT_EQ(symlink("../nowhere", link.c_str()), 0);
    EXPECT_EQ(runImportCommand({dir.file("family.ged"), dir.file("db")}, files, out, errors), 1);
    // The link must be the sole entry: the import may neither write through it or delete it, nor
    // leave another database file beside it.
    EXPECT_EQ(testing_support::directorySnapshot(dir.file("db")),
              (std::map<std::string, std::string>{{name, "link to ../nowhere"}}));
    // Removes the link itself, not its target; otherwise the next pass would find two entries.
    std::filesystem::remove(link);
  }
  // Neither new nor new/db exists yet, so both levels have to be gone after the interruption.
  ImportCommandOptions interrupted{dir.file("family.ged"), dir.file("new/db"), interruptNow};
  EXPECT_EQ(runImportCommand(interrupted, files, out, errors), 128 + SIGINT);
  EXPECT_FALSE(std::filesystem::exists(dir.file("new")));
}

// The family imported into db in a fresh directory, for the export tests.
struct ImportedFamily : ::testing::Test {
  // A fatal failure in SetUp keeps the test body from running, so no export test works on a
  // half-made database.
  void SetUp() override {
    testing_support::writeBytes(dir.file("family.ged"), kFamily);
    ASSERT_EQ(runImportCommand({dir.file("family.ged"), dir.file("db")}, files, out, errors), 0);
  }
  testing_support::TempDir dir;
  host::RealFileSystem files;
  std::ostringstream out, errors;
};

TEST_F(ImportedFamily, ExportWithTheLivingHiddenKeepsTheirLinksOnly) {
  // In 1900 Emily (born 1850) is living, and so is Samuel, who has no year
  // but her; their son, with no date at all, is living as his parents are.
  ExportCommandOptions options{dir.file("db"), dir.file("out.ged")};
  options.privacy.mode = paf::LivingMode::Hide;
  // A fixed year keeps the result independent of the clock.
  options.privacy.thisYear = 1900;
  ASSERT_EQ(runExportCommand(options, files, out, errors), 0) << errors.str();
  std::string text = testing_support::readBytes(dir.file("out.ged"));
  // Each text spans consecutive lines, so RIN followed directly by SEX also shows that no NAME
  // line stands between them. The son had no SEX line and comes out as U; his pointer to F9 was
  // dropped by the import, which leaves one FAMC.
  for (const char* kept :
       {"0 @I1@ INDI\n1 RIN 1\n1 SEX M\n1 FAMS @F1@\n",
        "0 @I2@ INDI\n1 RIN 2\n1 SEX F\n1 FAMS @F1@\n", "0 @I3@ INDI\n1 RIN 3\n1 SEX U\n1 FAMC @F1@\n",
        "1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"}) {
    EXPECT_NE(text.find(kept), std::string::npos) << kept << " not in:\n" << text;
  }
  // Calloway is a part of the surname short enough to survive the cut to 17 characters.
  for (const char* hidden : {"Calloway", "Hartwell", "PLAC", "DATE BET"}) {
    EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
  }
}

TEST_F(ImportedFamily, ExportWritesANewFileOnly) {
  std::ostringstream exported;
  EXPECT_EQ(runExportCommand({dir.file("db"), dir.file("out.ged")}, files, exported, errors), 0)
      << errors.str();
  EXPECT_EQ(exported.str(),
            "Exported 3 individuals and 1 families to " + dir.file("out.ged") + "\n");
  std::string text = testing_support::readBytes(dir.file("out.ged"));
  // The two accented letters fare differently: the one code page 437 lacks was replaced at import
  // and stays a plain l, while é exists there and comes back as UTF-8.
  EXPECT_NE(text.find("1 NAME Wlodek /Hartwell/\n"), std::string::npos);
  EXPECT_NE(text.find("2 PLAC St-Aubin, Qu\xC3\xA9"
                      "bec, Canada\n"),
            std::string::npos);

  std::ostringstream refusedErrors;
  // The second export meets the file made by the first, and must refuse it and leave its text
  // unchanged.
  EXPECT_EQ(runExportCommand({dir.file("db"), dir.file("out.ged")}, files, out, refusedErrors), 2);
  EXPECT_EQ(testing_support::readBytes(dir.file("out.ged")), text);
  EXPECT_EQ(runExportCommand({dir.file("nodb"), dir.file("other.ged")}, files, out, errors), 2);
  EXPECT_FALSE(std::filesystem::exists(dir.file("other.ged")));
}

// An export database: the family imported once.
struct ExportFixture : ::testing::Test {
  testing_support::TempDir dir;
  host::RealFileSystem files;
  std::ostringstream out, errors;
  void SetUp() override {
    testing_support::writeBytes(dir.file("family.ged"), kFamily);
    ASSERT_EQ(runImportCommand({dir.file("family.ged"), dir.file("db")}, files, out, errors), 0);
  }
  // The file system is a parameter so that a test can export through a faulty one from a database
  // that was imported through the real one. Messages collect in the shared errors stream across
  // calls.
  int exportTo(const std::string& file, host::FileSystem& through) {
    return runExportCommand({dir.file("db"), file}, through, out, errors);
  }
};

TEST_F(ExportFixture, RefusesEveryFileTheDatabaseConsistsOf) {
  testing_support::TempDir other;
  // A hard link needs both temporary directories on one file system; elsewhere this assertion ends
  // the test.
  ASSERT_EQ(link(dir.file("db/MARR2.DAT").c_str(), other.file("hard").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("db/NAME2.DAT").c_str(), other.file("soft").c_str()), 0);
  // Pairs the path asked for with the database file the message must name. The import writes no
  // KINDRA.CFG, so that name is refused even though no such file exists, and in lower case too.
  // The names hard and soft reveal nothing, so those two must be recognised by the file they lead
  // to.
  struct Case {
    std::string file;
    const char* named;
  } cases[] = {
      {dir.file("db/KINDRA.CFG"), "KINDRA.CFG"}, {dir.file("db/kindra.cfg"), "KINDRA.CFG"},
      {dir.file("db/NAME2.DAT"), "NAME2.DAT"},   {dir.file("db/indiv2.dat"), "INDIV2.DAT"},
      {other.file("hard"), "MARR2.DAT"},         {other.file("soft"), "NAME2.DAT"},
  };
  auto database = testing_support::directorySnapshot(dir.file("db"));
  auto elsewhere = testing_support::directorySnapshot(other.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Without this, a name left by an earlier case could satisfy the search below.
    errors.str("");
    EXPECT_EQ(exportTo(c.file, files), 2);
    EXPECT_NE(errors.str().find(c.named), std::string::npos) << errors.str();
    EXPECT_NE(errors.str().find("which the program reads"), std::string::npos) << errors.str();
    EXPECT_EQ(testing_support::directorySnapshot(dir.file("db")), database);
    EXPECT_EQ(testing_support::directorySnapshot(other.path()), elsewhere);
  }
}

// SIGTERM is 15, so the export ends with status 143.
int interruptByTerm() { return SIGTERM; }

TEST_F(ExportFixture, FailuresAndInterruptionsLeaveNothingAndNoLinkIsRemoved) {
  testing_support::TempDir target;
  ASSERT_EQ(symlink("../nowhere", target.file("linked.ged").c_str()), 0);
  // Refused before anything is written, as a file that is there is.
  EXPECT_EQ(exportTo(target.file("linked.ged"), files), 2);
  testing_support::FaultFileSystem full;
  // Too little for the exported text, so the write fails partway and gives 1, unlike the refusal
  // above.
  full.spaceLeft = 100;
  EXPECT_EQ(exportTo(target.file("full.ged"), full), 1);
  EXPECT_NE(errors.str().find("No space left on device"), std::string::npos) << errors.str();
  ExportCommandOptions interrupted{dir.file("db"), target.file("stopped.ged"), interruptByTerm};
  EXPECT_EQ(runExportCommand(interrupted, files, out, errors), 128 + SIGTERM);
  // One snapshot covers all three attempts: full.ged and stopped.ged are gone, and the link still
  // points where it did.
  EXPECT_EQ(testing_support::directorySnapshot(target.path()),
            (std::map<std::string, std::string>{{"linked.ged", "link to ../nowhere"}}));
}

}  // namespace
}  // namespace cli
