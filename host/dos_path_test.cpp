/*
 * Checks drive mappings, the resolving of program paths and the separator added at the end. Tests
 * that match names build their entries in a temporary directory first, because the lookup compares
 * against what is on the disk. Table rows put their input in the failure message.
 */
#include "host/dos_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "testing/temp_dir.h"

namespace host {
namespace {

using testing_support::TempDir;
using testing_support::writeBytes;

TEST(DosPath, ParsesDriveMappings) {
  struct Case {
    const char* text;
    bool ok;
    char letter;
    const char* dir;
  } cases[] = {
      {"C=/home/ann", true, 'C', "/home/ann"},
      {"d=/mnt/floppy", true, 'D', "/mnt/floppy"},
      {"C=", false, 0, ""},
      {"CC=/x", false, 0, ""},
      {"1=/x", false, 0, ""},
      {"", false, 0, ""},
  };
  for (const Case& c : cases) {
    DriveMap map;
    EXPECT_EQ(parseDriveMapping(c.text, map), c.ok) << c.text;
    // A refused text has no entry to compare, and operator[] would insert an empty one.
    if (c.ok) {
      EXPECT_EQ(map.drives[c.letter], c.dir) << c.text;
    }
  }
}

TEST(DosPath, DefaultMapHasOnlyDriveC) {
  DriveMap map = defaultDriveMap();
  EXPECT_EQ(map.drives.count('C'), 1u);
  // With no entry for the letter, resolving ends in nullopt before it looks at the disk; the
  // lower-case b below is folded to B first.
  EXPECT_FALSE(resolveHostPath("A:", map).has_value());
  EXPECT_FALSE(resolveHostPath("b:\\DATA\\", map).has_value());
}

TEST(DosPath, DriveLettersAndSeparators) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("paf/data"));
  DriveMap map;
  // Paths on C: start here, also "C:PAF\DATA\" with no separator after the colon, as no current
  // directory is kept per drive.
  map.drives['C'] = dir.path();
  std::string root = dir.path();  // ends in "/"
  struct Case {
    const char* path;
    std::string expected;
  } cases[] = {
      {"C:\\PAF\\DATA\\", root + "paf/data/"},
      {"c:\\paf\\data", root + "paf/data"},
      {"C:/PAF/DATA/NAME2.DAT", root + "paf/data/NAME2.DAT"},
      {"C:PAF\\DATA\\", root + "paf/data/"},
      {"\\", "/"},
  };
  for (const Case& c : cases) {
    auto resolved = resolveHostPath(c.path, map);
    ASSERT_TRUE(resolved.has_value()) << c.path;
    // Normalizing hides doubled slashes but keeps one at the end, so a lost trailing separator
    // still fails.
    EXPECT_EQ(std::filesystem::path(*resolved).lexically_normal(),
              std::filesystem::path(c.expected).lexically_normal())
        << c.path;
  }
}

TEST(DosPath, MatchesExistingEntriesIgnoringCaseButPrefersExact) {
  TempDir dir;
  writeBytes(dir.file("name2.dat"), "x");
  writeBytes(dir.file("Zr.Idx"), "x");
  // Two names that differ only in case: each typed spelling exists exactly, so the directory is
  // not searched for another.
  std::filesystem::create_directories(dir.file("db"));
  std::filesystem::create_directories(dir.file("DB"));
  // Stays empty, since a path without a drive letter does not consult it.
  DriveMap map;
  struct Case {
    std::string typed;
    std::string expected;
  } cases[] = {
      {dir.file("NAME2.DAT"), dir.file("name2.dat")},
      {dir.file("ZR.IDX"), dir.file("Zr.Idx")},
      // A name that matches nothing is kept as typed, for creating it.
      {dir.file("PRINT.DAT"), dir.file("PRINT.DAT")},
      // Exact entries win, so upper-casing never redirects to another one.
      {dir.file("DB/"), dir.file("DB/")},
      {dir.file("db/"), dir.file("db/")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolveHostPath(c.typed, map).value(), c.expected) << c.typed;
  }
}

TEST(DosPath, AppendsBackslashOnlyWhenMissing) {
  EXPECT_EQ(withTrailingSeparator(""), "\\");
  EXPECT_EQ(withTrailingSeparator("A:"), "A:\\");
  EXPECT_EQ(withTrailingSeparator("/data/"), "/data/");
  EXPECT_EQ(withTrailingSeparator("/home/ann/paf"), "/home/ann/paf/");
  EXPECT_EQ(withTrailingSeparator("C:\\PAF/DATA"), "C:\\PAF/DATA\\");
  EXPECT_EQ(withTrailingSeparator("C:\\PAF\\"), "C:\\PAF\\");
  // A relative host path keeps to the host's separator.
  EXPECT_EQ(withTrailingSeparator("paf"), "paf/");
  EXPECT_EQ(withTrailingSeparator("c:"), "c:\\");
  // No drive letter here: the backslash inside the path is enough to choose a backslash.
  EXPECT_EQ(withTrailingSeparator("paf\\data"), "paf\\data\\");
}

}  // namespace
}  // namespace host
