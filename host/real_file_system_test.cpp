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
  EXPECT_TRUE(files.fileExists(dir.file("name2.dat")));
  EXPECT_FALSE(files.fileExists(dir.path()));
  EXPECT_FALSE(files.fileExists(dir.file("MISSING")));
  EXPECT_FALSE(files.fileExists(""));
}

TEST(RealFileSystem, TruncateAndAppend) {
  TempDir dir;
  RealFileSystem files;
  std::string path = dir.file("OUT.TXT");
  for (WriteMode mode : {WriteMode::Truncate, WriteMode::Append, WriteMode::Append}) {
    OpenResult opened = files.openForWriting(path, mode, LinkPolicy::Follow);
    ASSERT_TRUE(opened.status.ok) << opened.status.message;
    EXPECT_TRUE(opened.file->write("ab").ok);
    EXPECT_TRUE(opened.file->close().ok);
  }
  EXPECT_EQ(readBytes(path), "ababab");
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
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(opened.file->write(big.substr(0, 70000)).ok);
  EXPECT_TRUE(opened.file->write(big).ok);
  ASSERT_TRUE(opened.file->close().ok);
  EXPECT_EQ(readBytes(dir.file("BIG")).size(), 410000u);
}

TEST(RealFileSystem, RefusesPlantedSymbolicLink) {
  TempDir dir;
  TempDir elsewhere;
  writeBytes(elsewhere.file("victim"), "keep");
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
  std::string bytes = "left over";
  Status missing = files.readFile(dir.file("NONE"), bytes);
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.message.find(dir.file("NONE")), std::string::npos);
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(files.removeFile(dir.file("NONE")).ok);
  EXPECT_FALSE(files.renameFile(dir.file("NONE"), dir.file("OTHER")).ok);

  writeBytes(dir.file("A"), "1");
  writeBytes(dir.file("B"), "2");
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
  EXPECT_TRUE(files.createDirectory(dir.file("a/b/c")).ok);
  testing_support::writeBytes(dir.file("plain"), "x");
  EXPECT_FALSE(files.createDirectory(dir.file("plain/sub")).ok);
}

TEST(RealFileSystem, ReadsOnlyRegularFilesAndNoMoreThanAsked) {
  TempDir dir;
  RealFileSystem files;
  // A file of a gigabyte (sparse, so it costs no disk) read for its start.
  {
    std::ofstream big(dir.file("BIG"), std::ios::binary);
    big.seekp((1LL << 30) - 1);
    big.put('x');
  }
  std::string bytes;
  ASSERT_TRUE(files.readFileStart(dir.file("BIG"), bytes, 4096).ok);
  EXPECT_EQ(bytes, std::string(4096, '\0'));
  ASSERT_EQ(mkfifo(dir.file("FIFO").c_str(), 0600), 0);
  for (const std::string& path : {dir.file("FIFO"), std::string("/dev/zero"), dir.path()}) {
    Status read = files.readFile(path, bytes);
    EXPECT_FALSE(read.ok) << path;
    EXPECT_NE(read.message.find("not a regular file"), std::string::npos) << read.message;
    EXPECT_FALSE(files.openForReading(path).status.ok) << path;
  }
  EXPECT_EQ(files.identity(dir.file("BIG")), files.identity(dir.path() + "big"));
  EXPECT_NE(files.identity(dir.file("BIG")), files.identity(dir.file("FIFO")));
  EXPECT_FALSE(files.identity(dir.file("NONE")).has_value());
}

}  // namespace
}  // namespace host
