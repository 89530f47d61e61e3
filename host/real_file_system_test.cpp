/*
 * Runs RealFileSystem, with its default drive map, against real files in temporary directories. A
 * test typically plants files with plain system or library calls, acts through the class, and then
 * looks at the disk again without it, so that a mistake in the class cannot hide itself. Refusals
 * are tested as closely as successes: what was there before has to be there afterwards, unchanged.
 */
#include "host/real_file_system.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "testing/temp_dir.h"

namespace host {
namespace {

using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

TEST(RealFileSystem, ExistenceQueriesAreQuiet) {
  TempDir dir;
  writeBytes(dir.file("NAME2.DAT"), "x");
  RealFileSystem files;
  EXPECT_TRUE(files.directoryExists(dir.path()));
  EXPECT_FALSE(files.directoryExists(dir.file("NAME2.DAT")));
  EXPECT_FALSE(files.directoryExists(""));
  EXPECT_FALSE(files.directoryExists("A:\\"));
  EXPECT_TRUE(files.fileExists(dir.file("NAME2.DAT")));
  // The file on disk is NAME2.DAT, so this passes only if the lookup ignores case, even where the
  // disk itself does not.
  EXPECT_TRUE(files.fileExists(dir.file("name2.dat")));
  EXPECT_FALSE(files.fileExists(dir.path()));
  EXPECT_FALSE(files.fileExists(dir.file("MISSING")));
  EXPECT_FALSE(files.fileExists(""));
}

TEST(RealFileSystem, TruncateAndAppend) {
  TempDir dir;
  RealFileSystem files;
  std::string path = dir.file("OUT.TXT");
  // The first round creates the file with "ab" and the two appends make it "abab" and then
  // "ababab". An append that truncated would leave just "ab".
  for (WriteMode mode : {WriteMode::Truncate, WriteMode::Append, WriteMode::Append}) {
    OpenResult opened = files.openForWriting(path, mode, LinkPolicy::Follow);
    ASSERT_TRUE(opened.status.ok) << opened.status.message;
    EXPECT_TRUE(opened.file->write("ab").ok);
    EXPECT_TRUE(opened.file->close().ok);
  }
  EXPECT_EQ(readBytes(path), "ababab");
  // Opening with Truncate is enough to empty the file; nothing has to be written.
  OpenResult again = files.openForWriting(path, WriteMode::Truncate, LinkPolicy::Follow);
  ASSERT_TRUE(again.status.ok);
  EXPECT_TRUE(again.file->close().ok);
  EXPECT_EQ(readBytes(path), "");
}

TEST(RealFileSystem, LargeWritesArriveWhole) {
  TempDir dir;
  RealFileSystem files;
  std::string big(200000, 'z');
  OpenResult opened =
      files.openForWriting(dir.file("BIG"), WriteMode::Truncate, LinkPolicy::Follow);
  ASSERT_TRUE(opened.status.ok);
  // Three writes of 70000 bytes and one of 200000 make the 410000 expected below, so a write that
  // stops partway shows up as a smaller size.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(opened.file->write(big.substr(0, 70000)).ok);
  EXPECT_TRUE(opened.file->write(big).ok);
  ASSERT_TRUE(opened.file->close().ok);
  EXPECT_EQ(readBytes(dir.file("BIG")).size(), 410000u);
}

TEST(RealFileSystem, RefusesPlantedSymbolicLink) {
  TempDir dir;
  TempDir elsewhere;
  writeBytes(elsewhere.file("victim"), "keep");
  // The link leads to a file in another directory. Opening through it with Truncate would empty
  // that file, which is why the content is checked as well as the status.
  ASSERT_EQ(symlink(elsewhere.file("victim").c_str(), dir.file("PARENTS.DAT").c_str()), 0);
  RealFileSystem files;
  OpenResult opened =
      files.openForWriting(dir.file("PARENTS.DAT"), WriteMode::Truncate, LinkPolicy::RefuseSymlink);
  EXPECT_FALSE(opened.status.ok);
  EXPECT_NE(opened.status.message.find("symbolic link"), std::string::npos);
  EXPECT_EQ(readBytes(elsewhere.file("victim")), "keep");
}

TEST(RealFileSystem, ReadRemoveRenameReportFailures) {
  TempDir dir;
  RealFileSystem files;
  // Starts out filled, to show that a failed read empties the string and does not leave old bytes
  // to be taken for the file's.
  std::string bytes = "left over";
  Status missing = files.readFile(dir.file("NONE"), bytes);
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.message.find(dir.file("NONE")), std::string::npos);
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(files.removeFile(dir.file("NONE")).ok);
  EXPECT_FALSE(files.renameFile(dir.file("NONE"), dir.file("OTHER")).ok);

  writeBytes(dir.file("A"), "1");
  writeBytes(dir.file("B"), "2");
  // B already exists and is replaced: renameFile overwrites its target, where moveIntoPlace
  // refuses to.
  ASSERT_TRUE(files.renameFile(dir.file("A"), dir.file("B")).ok);
  EXPECT_EQ(readBytes(dir.file("B")), "1");
  ASSERT_TRUE(files.readFile(dir.file("B"), bytes).ok);
  EXPECT_EQ(bytes, "1");
  EXPECT_TRUE(files.removeFile(dir.file("B")).ok);
  EXPECT_FALSE(files.fileExists(dir.file("B")));
}

TEST(RealFileSystem, CreatesDirectoriesWithParents) {
  TempDir dir;
  RealFileSystem files;
  EXPECT_TRUE(files.createDirectory(dir.file("a/b/c")).ok);
  EXPECT_TRUE(files.directoryExists(dir.file("a/b/c")));
  // A directory that already exists counts as success, so callers need not check first.
  EXPECT_TRUE(files.createDirectory(dir.file("a/b/c")).ok);
  testing_support::writeBytes(dir.file("plain"), "x");
  // A plain file stands where a parent directory is needed, so the path cannot be made.
  EXPECT_FALSE(files.createDirectory(dir.file("plain/sub")).ok);
}

TEST(RealFileSystem, MoveIntoPlaceNeverReplacesWhatIsThere) {
  // The link that leads nowhere is the subtle case: a check that follows links reports nothing at
  // that place, and a plain rename would then replace the link.
  struct Case {
    const char* what;
    void (*plant)(const std::string& place);  // nullptr: nothing there
  } cases[] = {
      {"nothing", nullptr},
      {"a file", [](const std::string& place) { writeBytes(place, "theirs"); }},
      {"a link that leads nowhere",
       [](const std::string& place) { ASSERT_EQ(symlink("../nowhere", place.c_str()), 0); }},
      {"a directory", [](const std::string& place) { std::filesystem::create_directory(place); }},
  };
  RealFileSystem files;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    writeBytes(dir.file("new"), "ours");
    if (c.plant != nullptr) c.plant(dir.file("PLACE"));
    // Taken after planting and before the move, so a refusal must leave both the planted entry and
    // "new" as they were.
    auto before = testing_support::directorySnapshot(dir.path());
    Status moved = files.moveIntoPlace(dir.file("new"), dir.file("PLACE"));
    if (c.plant == nullptr) {
      EXPECT_TRUE(moved.ok) << moved.message;
      EXPECT_EQ(readBytes(dir.file("PLACE")), "ours");
      EXPECT_FALSE(std::filesystem::exists(dir.file("new")));
    } else {
      EXPECT_FALSE(moved.ok);
      EXPECT_EQ(testing_support::directorySnapshot(dir.path()), before);
    }
  }
}

TEST(RealFileSystem, CopiesModeAndOwnerFromTheFileReplaced) {
  TempDir dir;
  RealFileSystem files;
  for (mode_t mode : {0600, 0640, 0604, 0755}) {
    SCOPED_TRACE(mode);
    writeBytes(dir.file("old"), "a");
    writeBytes(dir.file("new"), "b");
    ASSERT_EQ(chmod(dir.file("old").c_str(), mode), 0);
    // Differs from all four modes under test, so a copy that did nothing fails each time: 0600
    // needs bits cleared, 0755 needs execute bits added too.
    ASSERT_EQ(chmod(dir.file("new").c_str(), 0666), 0);
    // Giving a file to another owner normally takes root, so ownership is checked only then; the
    // mode is checked for any user.
    if (geteuid() == 0) {
      ASSERT_EQ(chown(dir.file("old").c_str(), 4321, 4322), 0);
    }
    ASSERT_TRUE(files.copyOwnerAndMode(dir.file("old"), dir.file("new")).ok);
    struct stat info {};
    ASSERT_EQ(stat(dir.file("new").c_str(), &info), 0);
    // The mask drops the file type bits: a regular file with mode 0640 has st_mode 0100640, which
    // leaves 0640.
    EXPECT_EQ(info.st_mode & 07777, mode);
    if (geteuid() == 0) {
      EXPECT_EQ(info.st_uid, 4321u);
      EXPECT_EQ(info.st_gid, 4322u);
    }
  }
  EXPECT_FALSE(files.copyOwnerAndMode(dir.file("NONE"), dir.file("new")).ok);
}

TEST(RealFileSystem, RemovesOnlyAnEmptyDirectoryAndSyncs) {
  TempDir dir;
  RealFileSystem files;
  std::filesystem::create_directories(dir.file("full/inner"));
  std::filesystem::create_directory(dir.file("empty"));
  EXPECT_FALSE(files.removeDirectory(dir.file("full")).ok);
  // The refusal must come before anything inside is deleted.
  EXPECT_TRUE(std::filesystem::exists(dir.file("full/inner")));
  EXPECT_TRUE(files.removeDirectory(dir.file("empty")).ok);
  EXPECT_FALSE(std::filesystem::exists(dir.file("empty")));
  writeBytes(dir.file("file"), "x");
  EXPECT_TRUE(files.syncToDisk(dir.file("file")).ok);
  // Directories have to be accepted too, because StagedFiles::commit syncs the directory after
  // moving its files.
  EXPECT_TRUE(files.syncToDisk(dir.path()).ok);
  EXPECT_FALSE(files.syncToDisk(dir.file("NONE")).ok);
}

TEST(RealFileSystem, ReadsOnlyRegularFilesAndNoMoreThanAsked) {
  TempDir dir;
  RealFileSystem files;
  // A file of a gigabyte (sparse, so it costs no disk) read for its start.
  {
    std::ofstream big(dir.file("BIG"), std::ios::binary);
    // Seeking to 2^30 - 1 and writing one byte gives a size of exactly 2^30. The gap before it
    // reads as zeros, hence the 4096 zero bytes expected below.
    big.seekp((1LL << 30) - 1);
    big.put('x');
  }
  std::string bytes;
  ASSERT_TRUE(files.readFileStart(dir.file("BIG"), bytes, 4096).ok);
  EXPECT_EQ(bytes, std::string(4096, '\0'));
  // A blocking open of a FIFO for reading waits until a writer appears, and /dev/zero never
  // reaches its end, so an implementation that simply opened and read these would hang here
  // instead of failing.
  ASSERT_EQ(mkfifo(dir.file("FIFO").c_str(), 0600), 0);
  for (const std::string& path : {dir.file("FIFO"), std::string("/dev/zero"), dir.path()}) {
    Status read = files.readFile(path, bytes);
    EXPECT_FALSE(read.ok) << path;
    EXPECT_NE(read.message.find("not a regular file"), std::string::npos) << read.message;
    EXPECT_FALSE(files.openForReading(path).status.ok) << path;
  }
  // The same file reached by two spellings must have one identity; StagedFiles relies on
  // identities to recognise the files it placed.
  EXPECT_EQ(files.identity(dir.file("BIG")), files.identity(dir.path() + "big"));
  EXPECT_NE(files.identity(dir.file("BIG")), files.identity(dir.file("FIFO")));
  EXPECT_FALSE(files.identity(dir.file("NONE")).has_value());
}

}  // namespace
}  // namespace host
