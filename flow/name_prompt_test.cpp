/*
 * Tests findName against small databases held in memory and a virtual console. Keys are queued
 * before the call, since a miss waits for one, and the console's transcript, row 23 and count of
 * pending keys then show what the user saw and when the key was taken.
 */
#include "flow/name_prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/virtual_console.h"
#include "paf/name_table.h"
#include "testing/family_builder.h"

namespace flow {
namespace {

using paf::Database;
using paf::databaseFromBytes;

Database smithFamily() {
  testing_support::FamilyBuilder family("Smith");
  family.man("John");
  family.woman("Mary");
  return family.database("");
}

TEST(FindName, FoundShowsNothing) {
  Database db = smithFamily();
  console::VirtualConsole screen;
  EXPECT_NE(findName(db, screen, "smith"), 0);
  EXPECT_EQ(findName(db, screen, "mary"), lookupName(db, "MARY"));
  EXPECT_TRUE(screen.transcript().empty());
}

// What row 23 showed, and how many keys were still waiting, each time a
// line was finished there.
struct MessageWatch {
  // Set only after the console is constructed, because the console's callback refers to this
  // watch, which must exist first.
  console::VirtualConsole* screen = nullptr;
  std::vector<std::pair<std::string, std::size_t>> shown;
};

TEST(FindName, NotFoundTellsTheUserAndBlanksTheLineAfterAKey) {
  Database db = smithFamily();
  std::string message = "Name not found in NAME2.DAT.  Hit <Enter>";
  // Near misses count as misses: a longer name, a mere beginning of one, and a name with trailing
  // blanks.
  for (std::string typed : {"Aaron", "Smithson", "Smi", "Zed", "smith  ",
                            "\x8e"
                            "kman"}) {
    MessageWatch watch;
    console::VirtualConsole screen([&watch](std::string_view) {
      watch.shown.push_back({watch.screen->rowText(23), watch.screen->pendingKeys()});
    });
    watch.screen = &screen;
    screen.pushText("x");  // any key continues
    EXPECT_EQ(findName(db, screen, typed), 0) << typed;
    ASSERT_EQ(watch.shown.size(), 1u) << typed;
    EXPECT_EQ(watch.shown[0].first, message + std::string(80 - message.size(), ' '));
    EXPECT_EQ(watch.shown[0].second, 0u) << "the key was taken before blanking";
    EXPECT_EQ(screen.rowText(23), std::string(80, ' '));
    EXPECT_EQ(screen.cursorRow(), 23);
    // Sixty blanks written from column 1 leave the cursor at column 61.
    EXPECT_EQ(screen.cursorColumn(), 61);
    EXPECT_EQ(screen.unexpectedWaits(), 0);
  }
}

TEST(FindName, DamagedTreeGivesOneMessagePerSearch) {
  // A name file whose root links to itself: the search stops as not found.
  std::string names(21, 'H');
  std::string record(21, '\0');
  record[0] = 1;  // left link 1: the root again
  record.replace(2, 1, "M");
  names += record;
  Database db = databaseFromBytes("", names, "", "");
  console::VirtualConsole screen;
  // One key for each search; none left at the end shows that neither search skipped its message.
  screen.pushText("xy");
  EXPECT_EQ(findName(db, screen, "A"), 0);
  EXPECT_EQ(findName(db, screen, "Q"), 0);
  EXPECT_EQ(screen.pendingKeys(), 0u);
}

}  // namespace
}  // namespace flow
