/*
 * Drives StagedFiles through its whole sequence of create, open, write, close and commit in a real
 * temporary directory, using a file system that also records which paths were synced. The tests
 * compare snapshots of the directory before the commit, after it, and after the staging object is
 * gone, since that object owns the private directory.
 */
#include "host/staged_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "testing/fault_file_system.h"
#include "testing/temp_dir.h"

namespace host {
namespace {

using testing_support::directorySnapshot;
using testing_support::readBytes;
using testing_support::TempDir;

// Closes the file even when the write failed, and reports the write's error ahead of the close's.
Status writeStaged(StagedFiles& staged, const std::string& name, const std::string& bytes) {
  OpenResult opened = staged.open(name);
  if (!opened.status.ok) return opened.status;
  Status written = opened.file->write(bytes);
  Status closed = opened.file->close();
  return written.ok ? closed : written;
}

TEST(StagedFiles, CommitPutsEveryFileInPlaceOnTheDiskFirst) {
  TempDir dir;
  testing_support::FaultFileSystem files;
  Status status;
  auto staged = StagedFiles::create(files, dir.path(), status);
  ASSERT_NE(staged, nullptr) << status.message;
  ASSERT_TRUE(writeStaged(*staged, "ONE", "1").ok);
  ASSERT_TRUE(writeStaged(*staged, "TWO", "22").ok);
  // Nothing is seen in the directory before the commit but the private
  // directory the files wait in.
  auto waiting = directorySnapshot(dir.path());
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting.begin()->second, "directory");
  ASSERT_TRUE(staged->commit().ok);
  // The private directory goes with the object, so the snapshot below can list just the two files.
  staged.reset();
  EXPECT_EQ(directorySnapshot(dir.path()),
            (std::map<std::string, std::string>{{"ONE", "1"}, {"TWO", "22"}}));
  // Each file, then the directory that names them.
  ASSERT_EQ(files.synced.size(), 3u);
  // Compares the last part of the path only: files are synced at their staged path, inside the
  // private directory, before they are moved.
  EXPECT_EQ(std::filesystem::path(files.synced[0]).filename(), "ONE");
  EXPECT_EQ(std::filesystem::path(files.synced[1]).filename(), "TWO");
  EXPECT_EQ(files.synced[2], dir.path());
}

TEST(StagedFiles, WithoutACommitNothingIsLeft) {
  TempDir dir;
  testing_support::FaultFileSystem files;
  Status status;
  auto staged = StagedFiles::create(files, dir.path(), status);
  ASSERT_NE(staged, nullptr);
  ASSERT_TRUE(writeStaged(*staged, "ONE", "1").ok);
  staged.reset();
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(StagedFiles, WhatAppearsAtAPlaceMeanwhileIsKeptAndTheRestTakenBack) {
  struct Case {
    const char* what;
    const char* name;  // where something appears before the commit
    bool link;         // a link that leads nowhere, else a file
  } cases[] = {
      {"a file at the first place", "ONE", false},
      {"a file at the last place", "THREE", false},
      {"a link at the second place", "TWO", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    testing_support::FaultFileSystem files;
    Status status;
    auto staged = StagedFiles::create(files, dir.path(), status);
    ASSERT_NE(staged, nullptr);
    // The order of opening is the order in which commit places the files. With THREE blocked, ONE
    // and TWO are already in place and must be taken back; with ONE blocked, nothing has been
    // placed yet.
    for (const char* name : {"ONE", "TWO", "THREE"}) {
      ASSERT_TRUE(writeStaged(*staged, name, "ours").ok);
    }
    if (c.link) {
      ASSERT_EQ(symlink("../nowhere", dir.file(c.name).c_str()), 0);
    } else {
      // Planted after staging, so it is the move during commit that meets it.
      testing_support::writeBytes(dir.file(c.name), "theirs");
    }
    Status committed = staged->commit();
    EXPECT_FALSE(committed.ok);
    EXPECT_NE(committed.message.find(c.name), std::string::npos) << committed.message;
    staged.reset();
    // Only the planted entry may remain, with its own content: taking files back must not remove
    // what someone else put there.
    EXPECT_EQ(
        directorySnapshot(dir.path()),
        (std::map<std::string, std::string>{{c.name, c.link ? "link to ../nowhere" : "theirs"}}));
  }
}

}  // namespace
}  // namespace host
