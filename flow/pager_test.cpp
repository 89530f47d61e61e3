#include "flow/pager.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace flow {
namespace {

using testing_support::readBytes;
using testing_support::TempDir;

TEST(Pager, CommandIsThePagerVariableOrLess) {
  EXPECT_EQ(pagerCommand(nullptr), "less -FRX");
  EXPECT_EQ(pagerCommand(""), "");
  EXPECT_EQ(pagerCommand("cat"), "");
  EXPECT_EQ(pagerCommand("most -s"), "most -s");
}

TEST(Pager, EverythingWrittenReachesThePager) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\n";
  {
    Pager pager;
    ASSERT_TRUE(pager.start("cat > " + dir.file("paged")));
    pager.stream() << text;
    pager.finish();
    EXPECT_FALSE(pager.quitEarly());
  }
  EXPECT_EQ(readBytes(dir.file("paged")), text);
}

TEST(Pager, APagerQuitEarlyIsNotAFailure) {
  TempDir dir;
  Pager pager;
  ASSERT_TRUE(pager.start("head -c 10 > " + dir.file("paged")));
  for (int i = 0; i < 100000 && !pager.quitEarly(); ++i) pager.stream() << "0123456789\n";
  pager.stream().flush();
  pager.finish();
  EXPECT_TRUE(pager.quitEarly());
  EXPECT_EQ(readBytes(dir.file("paged")), "0123456789");
}

}  // namespace
}  // namespace flow
