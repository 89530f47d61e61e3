#include "forms/report_file.h"

#include <gtest/gtest.h>

#include "host/real_file_system.h"
#include "testing/fault_file_system.h"
#include "testing/temp_dir.h"

namespace forms {
namespace {

using testing_support::readBytes;
using testing_support::TempDir;

report::OpenOutput Appending(host::FileSystem& files, const std::string& path) {
  return [&files, path] {
    return files.openForWriting(path, host::WriteMode::Append, host::LinkPolicy::Follow);
  };
}

// Each report opens the file anew and adds to it; one that is not kept
// leaves the file as the reports before it left it.
TEST(ReportFile, KeepsWholeReportsAndTakesBackTheOthers) {
  TempDir dir;
  host::RealFileSystem files;
  std::string path = dir.file("out");
  ReportFile output(Appending(files, path));
  EXPECT_TRUE(output.write("first ").ok);
  EXPECT_TRUE(output.write("report\n").ok);
  EXPECT_TRUE(output.end(true).ok);
  EXPECT_TRUE(output.write("cut short").ok);
  EXPECT_TRUE(output.end(false).ok);
  EXPECT_EQ(readBytes(path), "first report\n");
  EXPECT_TRUE(output.write("second\n").ok);
  EXPECT_TRUE(output.end(true).ok);
  EXPECT_EQ(readBytes(path), "first report\nsecond\n");
  // A report that wrote nothing opens nothing.
  EXPECT_TRUE(output.end(true).ok);
}

// The first failure, of the open or of a write, is every later answer, and
// a report whose write failed is taken back even when asked to be kept.
TEST(ReportFile, TheFirstFailureStays) {
  TempDir dir;
  host::RealFileSystem files;
  ReportFile unopened(Appending(files, dir.file("no/such/dir/out")));
  host::Status failed = unopened.write("text");
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(unopened.write("more").message, failed.message);
  EXPECT_EQ(unopened.end(true).message, failed.message);

  testing_support::FaultFileSystem full;
  full.spaceLeft = 4;
  std::string path = dir.file("full");
  ReportFile output(Appending(full, path));
  // The disk fills at the write or at the flush that ends the report.
  static_cast<void>(output.write("a long line that does not fit\n"));
  host::Status ended = output.end(true);
  EXPECT_FALSE(ended.ok);
  EXPECT_NE(ended.message.find("No space left on device"), std::string::npos) << ended.message;
  EXPECT_EQ(readBytes(path), "");
  EXPECT_FALSE(output.write("next").ok);
}

}  // namespace
}  // namespace forms
