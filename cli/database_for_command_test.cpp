/*
 * Checks both results of opening a database for a command: a family written to a temporary
 * directory opens silently, and a missing directory gives nothing but one line of explanation.
 */
#include "cli/database_for_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "host/real_file_system.h"
#include "paf/database_writer.h"
#include "testing/family_builder.h"
#include "testing/temp_dir.h"

namespace cli {
namespace {

using testing_support::TempDir;

TEST(DatabaseForCommand, GetsTheDatabaseOrOneLineSayingWhy) {
  TempDir dir;
  host::RealFileSystem files;
  testing_support::FamilyBuilder family;
  family.marry(family.man("John"), family.woman("Mary"), {family.man("Tom")});
  ASSERT_TRUE(paf::writeDatabase(files, dir.path(), family.data()).status.ok);
  // Both calls write to this stream; as it is still empty after the first, the last comparison
  // sees the second call's message alone.
  std::ostringstream errors;
  std::optional<inputs::OpenedDatabase> opened = openDatabaseOrSayWhy(files, dir.path(), errors);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(opened->database.individualCount, 3);
  EXPECT_EQ(errors.str(), "");

  EXPECT_FALSE(openDatabaseOrSayWhy(files, dir.file("missing"), errors).has_value());
  EXPECT_EQ(errors.str(),
            "kinfolio: the database directory " + dir.file("missing") + " does not exist\n");
}

}  // namespace
}  // namespace cli
