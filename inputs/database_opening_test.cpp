/*
 * Checks that openDatabaseDirectory turns a directory or a GEDCOM file into an opened database
 * with its settings, or into a failure kind with a message, and that checkRin tells numbers
 * outside the database from deleted records. The opening tests work on real files in temporary
 * directories, while the checkRin test builds its database in memory. The import test also
 * redirects TMPDIR, so that it can count what exists there while the opened database lives and
 * after it is gone.
 */
#include "inputs/database_opening.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "host/real_file_system.h"
#include "paf/database_writer.h"
#include "paf/file_names.h"
#include "testing/family_builder.h"
#include "testing/temp_dir.h"

namespace inputs {
namespace {

using testing_support::TempDir;
using testing_support::writeBytes;

// Three people and one marriage, the counts the settings test expects. The function returns void
// because ASSERT_TRUE needs that, and a failure here leaves only this function, not the calling
// test.
void writeFamily(host::FileSystem& files, const TempDir& dir) {
  testing_support::FamilyBuilder family;
  int john = family.man("John", "1850");
  int mary = family.woman("Mary");
  family.marry(john, mary, {family.man("Tom")});
  ASSERT_TRUE(paf::writeDatabase(files, dir.path(), family.data()).status.ok);
}

TEST(DatabaseOpening, FillsTheSettingsFromTheSnapshotAndTheConfiguration) {
  TempDir dir;
  host::RealFileSystem files;
  writeFamily(files, dir);
  // The six numbers after the second backslash line all differ, so a value taken from the wrong
  // line shows up: the first, 3, is expected as topMargin and the last, 90, as paperWidth.
  writeBytes(dir.file("KINDRA.CFG"),
             "C\r\n 1 \r\n\\015\\   \\   \\   \\   \r\n 1 \r\n"
             "\\018\\   \\   \\   \\   \r\n 3 \r\n 4 \r\n 5 \r\n 6 \r\n 70 \r\n 90 \r\n");
  report::OutputSettings start;
  start.outputFileName = "KEPT";
  OpenedDatabase opened = openDatabaseDirectory(files, dir.path(), start);
  ASSERT_EQ(opened.failure, OpenFailure::None) << opened.status.message;
  EXPECT_EQ(opened.settings.individualCount, 3);
  EXPECT_EQ(opened.settings.marriageCount, 1);
  // Compared with the opened database rather than dir.path(), so only the agreement of the two
  // fields matters, not how the directory is spelled.
  EXPECT_EQ(opened.settings.databaseDir, opened.database.directory);
  EXPECT_EQ(opened.settings.topMargin, 3);
  EXPECT_EQ(opened.settings.paperWidth, 90);
  EXPECT_EQ(opened.settings.compressed, -1);
  EXPECT_EQ(opened.settings.outputFileName, "KEPT") << "what the caller started with stays";
}

TEST(DatabaseOpening, EachFailureHasItsKindAndAMessage) {
  TempDir dir;
  host::RealFileSystem files;
  writeBytes(dir.file("NOTADB"), "");  // a file, not a directory
  std::string empty = dir.file("empty/");
  ASSERT_TRUE(files.createDirectory(empty).ok);
  std::string cut = dir.file("cut/");
  ASSERT_TRUE(files.createDirectory(cut).ok);
  writeBytes(cut + paf::kNameFile, "");
  writeBytes(cut + paf::kIndividualFile, "short");
  // Exactly the 21 header bytes, and NAME2.DAT may be empty, so the 5-byte INDIV2.DAT is the one
  // file too short.
  writeBytes(cut + paf::kMarriageFile, std::string(21, ' '));
  struct Case {
    std::string directory;
    OpenFailure failure;
    // A part of the expected message; the test searches for it, so text around it may vary.
    std::string message;
  } cases[] = {
      {dir.file("missing"), OpenFailure::NoDirectory,
       "the database directory " + dir.file("missing") + " does not exist"},
      {dir.file("missing.ged"), OpenFailure::NoDirectory,
       "the GEDCOM file " + dir.file("missing.ged") + " does not exist"},
      {dir.file("missing.gdz"), OpenFailure::NoDirectory,
       "the GEDCOM file " + dir.file("missing.gdz") + " does not exist"},
      {dir.file("NOTADB"), OpenFailure::NoDirectory, "NOTADB is a file, not a directory"},
      {dir.file("NOTADB/"), OpenFailure::NoDirectory, "NOTADB/ is a file, not a directory"},
      {"A:\\PAF\\", OpenFailure::NoDirectory,
       "drive A: is not mapped (map it to a directory with --drive A=DIR)"},
      {empty, OpenFailure::NoNameFile,
       "no NAME2.DAT; a database is the files NAME2.DAT, INDIV2.DAT and MARR2.DAT"},
      {cut, OpenFailure::Unreadable, "INDIV2.DAT is shorter than its 21-byte header"},
  };
  for (const Case& c : cases) {
    OpenedDatabase opened = openDatabaseDirectory(files, c.directory);
    EXPECT_EQ(opened.failure, c.failure) << c.directory;
    EXPECT_NE(openFailureMessage(files, opened, c.directory).find(c.message), std::string::npos)
        << openFailureMessage(files, opened, c.directory);
  }
}

TEST(DatabaseOpening, RinCheckTellsRangeAndDeletedApart) {
  testing_support::FamilyBuilder family;
  family.man("John");
  int gone = family.woman("Mary");
  // checkRin knows a deleted record by the sex 'D', so this one field is enough.
  family.at(gone).sex = 'D';
  paf::Database db = family.database("");
  // With two records, 0 and 3 are the nearest numbers outside the range. The value 1LL << 40 does
  // not fit 32 bits; checkRin compares before it narrows the number.
  struct Case {
    std::int64_t rin;
    paf::RinCheck check;
  } cases[] = {
      {1, paf::RinCheck::Usable},      {2, paf::RinCheck::Deleted},
      {0, paf::RinCheck::OutOfRange},  {3, paf::RinCheck::OutOfRange},
      {-1, paf::RinCheck::OutOfRange}, {1LL << 40, paf::RinCheck::OutOfRange},
  };
  for (const Case& c : cases) EXPECT_EQ(paf::checkRin(db, c.rin), c.check) << c.rin;
}

}  // namespace
}  // namespace inputs

namespace inputs {
namespace {

// Points $TMPDIR at a directory of the test's own for its lifetime.
class PrivateTmpdir {
 public:
  PrivateTmpdir() {
    const char* old = std::getenv("TMPDIR");
    // Copied, because the setenv below may invalidate the pointer getenv returned.
    if (old != nullptr) old_ = old;
    setenv("TMPDIR", dir_.path().c_str(), 1);
  }
  // The body runs before the members are destroyed, so TMPDIR no longer names dir_ when that goes
  // away.
  ~PrivateTmpdir() {
    if (old_.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", old_.c_str(), 1);
  }
  // Counts direct entries only; directory_iterator does not descend into subdirectories.
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir_.path()),
                                                  std::filesystem::directory_iterator()));
  }

 private:
  testing_support::TempDir dir_;
  std::string old_;
};

TEST(DatabaseOpening, AGedcomFileIsImportedForTheRunAndRemovedAfterIt) {
  // Created before TMPDIR is redirected, so that this directory cannot end up among the entries
  // counted below.
  testing_support::TempDir home;
  PrivateTmpdir tmp;
  testing_support::writeBytes(home.file("family.GED"),
                              "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Roe/\n"
                              "0 @I2@ INDI\n1 RIN 2\n0 TRLR\n");
  host::RealFileSystem files;
  {
    // The enclosing block ends the life of the opened database, so the count after it shows
    // whether the import's directory went with it.
    OpenedDatabase opened = openDatabaseDirectory(files, home.file("family.GED"));
    ASSERT_EQ(opened.failure, OpenFailure::None) << opened.status.message;
    ASSERT_NE(opened.importedInto, nullptr);
    EXPECT_EQ(opened.settings.individualCount, 2);
    EXPECT_EQ(opened.database.directory, opened.importedInto->path());
    // Masking with perms::all leaves the nine read, write and execute bits, which must be the
    // owner's three and no others.
    EXPECT_EQ(std::filesystem::status(opened.importedInto->path()).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(tmp.entries(), 1u);
  }
  EXPECT_EQ(tmp.entries(), 0u);
  // Nothing was written beside the file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()),
                          std::filesystem::directory_iterator()),
            1);

  // There is no closing TRLR line, so the import fails at the third and last line.
  testing_support::writeBytes(home.file("bad.ged"), "0 HEAD\n0 @I1@ INDI\n1 NAME x\n");
  OpenedDatabase bad = openDatabaseDirectory(files, home.file("bad.ged"));
  EXPECT_EQ(bad.failure, OpenFailure::BadGedcom);
  EXPECT_NE(openFailureMessage(files, bad, "bad.ged").find("line 3: the file ends without"),
            std::string::npos);
  // The failed result is still in scope here, so nothing may be left even before it is destroyed.
  EXPECT_EQ(tmp.entries(), 0u);
}

}  // namespace
}  // namespace inputs
