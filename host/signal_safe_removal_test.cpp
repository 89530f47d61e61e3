/*
 * Builds a tree with nested and empty directories, many files and symbolic links, then checks that
 * the removal takes all of it, spares what the links lead to and preserves errno.
 */
#include "host/signal_safe_removal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "testing/temp_dir.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::writeBytes;

TEST(SignalSafeRemoval, RemovesTheWholeTreeAndNothingALinkPointsTo) {
  TempDir place;
  std::string tree = place.file("private");
  fs::create_directories(tree + "/a/b/c");
  fs::create_directories(tree + "/empty");
  // More entries than one reading of the directory holds.
  for (int i = 0; i < 300; ++i) {
    // Each name is 45 to 47 characters, so 300 of them far exceed the 4096-byte entry buffer.
    writeBytes(tree + "/" + std::string(40, 'x') + std::to_string(i) + ".DAT", "bytes");
  }
  writeBytes(tree + "/a/b/c/NAME2.DAT", "names");
  std::string outside = place.file("outside");
  fs::create_directories(outside);
  writeBytes(outside + "/kept", "kept");
  fs::create_directory_symlink(outside, tree + "/a/link");
  fs::create_symlink("/nowhere", tree + "/dangling");

  // A value set beforehand shows that errno is restored.
  errno = EBADF;
  EXPECT_TRUE(removeTreeInSignalHandler((tree + "/").c_str()));
  EXPECT_EQ(errno, EBADF);
  // symlink_status does not follow links, so even a link left at this path would be noticed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
  EXPECT_EQ(testing_support::readBytes(outside + "/kept"), "kept");
  // A directory that is not there is gone already.
  EXPECT_TRUE(removeTreeInSignalHandler(tree.c_str()));
}

}  // namespace
}  // namespace host
