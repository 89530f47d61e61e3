#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/layer_table.h"

namespace layers {

// One #include line of a source file.
struct Include {
  int line = 0;      // 1 for the first line
  std::string path;  // as written between the quotes or angle brackets
};

std::vector<Include> includesOf(std::string_view source);

// Whether a file belongs to the tests by its name (x_test.cpp,
// x_test_support.h, test_x.h): the tests may also include testing/.
bool isTestFile(std::string_view fileName);

// A source file of the tree: its path from the project root ("report/x.cpp")
// and its text.
struct SourceFile {
  std::string path;
  std::string text;
};

// One sentence for every include of a layer's file that the table forbids:
// another layer it may not use, a folder that is no layer, testing/ outside
// the tests (or a helper there that reaches a layer the test may not use),
// another folder's test helper (one shared belongs in testing/), or a path
// that climbs out with "..".
std::vector<std::string> forbiddenIncludes(const LayerTable& table,
                                           const std::vector<SourceFile>& files);

// Reads README.md and the sources of the tree under `root` (a directory
// ending in "/") and returns every fault: the table's own errors, folders
// with sources that the table does not list, files that cannot be read,
// and every forbidden include.
std::vector<std::string> checkTree(const std::string& root);

}  // namespace layers
