/*
 * Tests the include check at three levels: the line scanner and the name rule alone, the rules on
 * sources given as strings, and the whole check on a small tree written to a temporary directory.
 * The string cases and the temporary tree share one README table, so a change to it touches the
 * expected faults of both. The last test runs the check on the project's own sources.
 */
#include "tools/include_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace layers {
namespace {

// base/ is a layer that may use nothing, while testing/ and bench/ have an empty last cell and are
// no layers: the tests below expect no fault for a file of bench/ whatever it includes.
// "everything" for top/ comes out as base/ and data/ in the fault texts.
const char* kReadme =
    "# Tree\n\n## Layout\n\n"
    "| folder | what is there | may use |\n|---|---|---|\n"
    "| `base/` | the bottom | nothing |\n"
    "| `data/` | records | `base/` |\n"
    "| `top/` | the program | everything |\n"
    "| `testing/` | test helpers | |\n"
    "| `bench/` | benchmarks | |\n";

TEST(IncludeCheck, FindsEveryIncludeLineAndOnlyThose) {
  std::vector<Include> found = includesOf(
      "#include \"data/a.h\"\n"
      "  #  include <base/b.h>\n"
      "// #include \"top/commented.h\"\n"
      "#define X \"top/not.h\"\n"
      "#include \"unterminated\n"
      "#include MACRO\n"
      "\t#include\t\"top/c.h\" // why\n");
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].line, 1);
  EXPECT_EQ(found[0].path, "data/a.h");
  EXPECT_EQ(found[1].line, 2);
  EXPECT_EQ(found[1].path, "base/b.h");
  EXPECT_EQ(found[2].line, 7);
  EXPECT_EQ(found[2].path, "top/c.h");
}

TEST(IncludeCheck, TellsTestsByTheirNames) {
  for (const char* test :
       {"a_test.cpp", "a_test_support.h", "a_test_support.cpp", "test_layers.h"}) {
    EXPECT_TRUE(isTestFile(test)) << test;
  }
  // Near misses: "contest" lacks the underscore, "test" has none at all, "a_tests" ends otherwise,
  // and "latest_test_x" has "_test" only in the middle.
  for (const char* code : {"contest.cpp", "test.h", "a_tests.cpp", "latest_test_x.cpp"}) {
    EXPECT_FALSE(isTestFile(code)) << code;
  }
}

TEST(IncludeCheck, ForbidsWhatTheTableDoesNotAllow) {
  LayerTable table = parseLayerTable(kReadme);
  ASSERT_TRUE(table.errors.empty());
  struct Case {
    const char* path;
    const char* text;
    const char* fault;  // empty: allowed
  };
  const Case cases[] = {
      {"data/a.cpp", "#include \"data/a.h\"\n#include \"base/b.h\"\n", ""},
      {"top/a.cpp", "#include \"data/a.h\"\n#include \"base/b.h\"\n", ""},
      {"base/b.cpp", "#include <gtest/gtest.h>\n#include \"generated.h\"\n", ""},
      {"bench/x.cpp", "#include \"top/a.h\"\n#include \"testing/h.h\"\n", ""},
      {"base/b.cpp", "#include <vector>\n#include \"data/a.h\"\n",
       "base/b.cpp:2 includes data/a.h; base/ may use nothing"},
      {"data/a.h", "#include <top/a.h>\n", "data/a.h:1 includes top/a.h; data/ may use base/"},
      {"data/a.cpp", "#include \"bench/x.h\"\n",
       "data/a.cpp:1 includes bench/x.h; data/ may use base/"},
      {"data/a.cpp", "#include \"../top/a.h\"\n",
       "data/a.cpp:1 includes ../top/a.h, which climbs out of its folder; data/ may use base/"},
      {"data/a.cpp", "#include \"testing/low.h\"\n",
       "data/a.cpp:1 includes testing/low.h, outside the tests; data/ may use base/"},
      {"data/a_test.cpp", "#include \"testing/low.h\"\n", ""},
      {"data/a_test.cpp", "#include \"testing/high.h\"\n",
       "data/a_test.cpp:1 includes testing/high.h, which brings in top/; data/ may use base/"},
      {"top/a_test.cpp", "#include \"data/a_test_support.h\"\n",
       "top/a_test.cpp:1 includes data/a_test_support.h, a helper of data/'s tests (one shared "
       "by several folders goes in testing/); top/ may use base/, data/"},
      {"data/b_test.cpp", "#include \"data/a_test_support.h\"\n", ""},
      {"base/b_test.cpp", "#include \"testing/low.h\"\n",
       "base/b_test.cpp:1 includes testing/low.h, which brings in data/; base/ may use nothing"},
  };
  for (const Case& c : cases) {
    // Each case is judged together with the same three helpers. high.h and mid.h include each
    // other, so the walk through them ends only if headers already seen are skipped.
    std::vector<SourceFile> files = {
        {c.path, c.text},
        {"testing/low.h", "#include <gtest/gtest.h>\n#include \"data/a.h\"\n"},
        // Reaches top/ only through another helper.
        {"testing/high.h", "#include \"testing/low.h\"\n#include \"testing/mid.h\"\n"},
        {"testing/mid.h", "#include \"testing/high.h\"\n#include \"top/a.h\"\n"},
    };
    std::vector<std::string> faults = forbiddenIncludes(table, files);
    if (std::string(c.fault).empty()) {
      // The message is built only when the check fails, so front() is not called on an empty list.
      EXPECT_TRUE(faults.empty()) << c.path << ": " << faults.front();
    } else {
      // An assertion rather than an expectation, as front() below needs an element; a failure here
      // also ends the remaining cases.
      ASSERT_EQ(faults.size(), 1u) << c.path << " " << c.text;
      EXPECT_EQ(faults.front(), c.fault);
    }
  }
}

// Each test gets a fresh tree, which it then damages in one way. top/, testing/ and bench/ stay
// empty, since a folder of the table needs only to exist.
class IncludeCheckTree : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"base", "data", "top", "testing", "bench", ".hidden"}) {
      std::filesystem::create_directory(dir.file(folder));
    }
    testing_support::writeBytes(dir.file("README.md"), kReadme);
    testing_support::writeBytes(dir.file("base/b.h"), "#pragma once\n");
    testing_support::writeBytes(dir.file("data/a.h"), "#include \"base/b.h\"\n");
    // Must go unnoticed: without the rule for names starting with a dot, this folder would be
    // reported as holding sources the table does not list.
    testing_support::writeBytes(dir.file(".hidden/x.cpp"), "#include \"top/a.h\"\n");
  }

  testing_support::TempDir dir;
};

TEST_F(IncludeCheckTree, ASoundTreeHasNoFault) {
  EXPECT_EQ(checkTree(dir.path()), std::vector<std::string>());
}

TEST_F(IncludeCheckTree, FindsAnUpwardIncludeInASubfolder) {
  std::filesystem::create_directory(dir.file("base/deep"));
  testing_support::writeBytes(dir.file("base/deep/c.cpp"), "\n#include \"data/a.h\"\n");
  EXPECT_EQ(checkTree(dir.path()),
            std::vector<std::string>{"base/deep/c.cpp:2 includes data/a.h; base/ may use nothing"});
}

TEST_F(IncludeCheckTree, NamesFoldersTheTableAndTheTreeDoNotShare) {
  std::filesystem::create_directory(dir.file("cli"));
  testing_support::writeBytes(dir.file("cli/main.cpp"), "int main() {}\n");
  std::filesystem::remove_all(dir.file("bench"));
  // The order is part of the result: folders missing from the tree come first, then those missing
  // from the table. With just one unlisted folder, the unspecified order of a directory listing
  // does not matter.
  EXPECT_EQ(checkTree(dir.path()),
            (std::vector<std::string>{"bench/ is in the Layout table but not a folder of the tree",
                                      "cli/ holds sources but the Layout table does not list it"}));
}

TEST_F(IncludeCheckTree, RefusesWhatIsNotARegularFileWithoutWaiting) {
  // Nothing ever writes to this pipe, so a check that opened it would hang the test instead of
  // failing it.
  ASSERT_EQ(mkfifo(dir.file("data/pipe.h").c_str(), 0600), 0);
  // The link is passed over silently, which is why the pipe's fault is the only one expected.
  std::filesystem::create_symlink(dir.file("data/a.h"), dir.file("base/link.h"));
  EXPECT_EQ(
      checkTree(dir.path()),
      std::vector<std::string>{dir.file("data/pipe.h") + " is not a source file that can be read"});
}

TEST_F(IncludeCheckTree, WithoutAReadmeTheCheckFails) {
  std::filesystem::remove(dir.file("README.md"));
  // One fault and no more: without a table the check returns before looking at any folder.
  EXPECT_EQ(checkTree(dir.path()).size(), 1u);
}

// The project itself: the README's Layout table is the rule.
TEST(ProjectLayers, EveryIncludeKeepsToTheReadmeTable) {
  std::vector<std::string> faults = checkTree(KINFOLIO_SOURCE_DIR);
  // Joined into one text so that a failure prints all the faults at once.
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  EXPECT_EQ(all, "");
}

}  // namespace
}  // namespace layers
