/*
 * Checks that the files of each layer include only what the table in README.md lets their folder
 * use. checkTree reads the README, compares the table with the directories, loads the sources and
 * hands them to forbiddenIncludes, which works on texts alone and needs no disk. There, forbidden
 * judges one include at a time and asks HelperReach which layers a testing/ header brings in.
 * Faults are gathered as sentences, so one run reports many; only an unreadable README ends the
 * check early.
 */
#include "tools/include_check.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

namespace layers {
namespace {

// The folder of the helpers shared by the tests of several folders.
constexpr std::string_view kTestHelpers = "testing";
// No source file of the project comes near this; a larger one is refused
// rather than read.
constexpr std::uintmax_t kLargestSource = 1 << 20;

std::string_view withoutBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// A path without a slash comes back whole, since substr then takes everything; forbidden and
// collect therefore also test for the slash. "base/deep/c.cpp" gives "base".
std::string firstComponent(const std::string& path) { return path.substr(0, path.find('/')); }

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
std::string fileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string listed(const std::set<std::string>& folders) {
  if (folders.empty()) return "nothing";
  std::string text;
  for (const std::string& folder : folders) text += (text.empty() ? "" : ", ") + folder + "/";
  return text;
}

bool isSourceName(const std::string& name) {
  for (std::string_view end : {".h", ".hpp", ".cpp", ".cc"}) {
    if (name.ends_with(end)) return true;
  }
  return false;
}

// The layer folders an include of testing/ brings into a test: those its
// header includes, and those of the testing/ headers it includes in turn.
class HelperReach {
 public:
  // Parses each helper once, so that of() can be asked for many includes. The files are needed
  // only during this call, but the table is kept by reference and must outlive the object.
  HelperReach(const LayerTable& table, const std::vector<SourceFile>& files) : table_(table) {
    for (const SourceFile& file : files) {
      if (firstComponent(file.path) == kTestHelpers) includes_[file.path] = includesOf(file.text);
    }
  }

  std::set<std::string> of(const std::string& helper) {
    std::set<std::string> folders;
    std::set<std::string> seen;
    collect(helper, folders, seen);
    return folders;
  }

 private:
  void collect(const std::string& helper, std::set<std::string>& folders,
               std::set<std::string>& seen) {
    // Helpers may include each other in a circle; a header already seen ends the recursion.
    if (!seen.insert(helper).second) return;
    auto found = includes_.find(helper);
    if (found == includes_.end()) return;
    for (const Include& include : found->second) {
      std::string folder = firstComponent(include.path);
      // Only a path whose first folder is in the table counts, so <gtest/gtest.h> is dropped here.
      if (include.path.find('/') == std::string::npos || table_.folders.count(folder) == 0) {
        continue;
      }
      if (folder == kTestHelpers) {
        collect(include.path, folders, seen);
      } else {
        folders.insert(folder);
      }
    }
  }

  const LayerTable& table_;
  std::map<std::string, std::vector<Include>> includes_;
};

// mayUse refers into the table's own map, so the rules must not outlive the table.
struct FileRules {
  std::string folder;
  const std::set<std::string>& mayUse;
  bool test;

  bool allows(const std::string& other) const {
    return other == folder || mayUse.count(other) != 0;
  }
};

// Why one include of a layer's file is forbidden, as the end of a sentence
// (may be empty); nullopt when it is allowed.
std::optional<std::string> forbidden(const LayerTable& table, const FileRules& rules,
                                     const Include& include, HelperReach& helpers) {
  // Tested first, because the first component of "../top/a.h" is "..", which is no folder of the
  // table and would pass below as a library's.
  if (include.path.find("..") != std::string::npos) return ", which climbs out of its folder";
  if (include.path.find('/') == std::string::npos) return std::nullopt;  // beside it, or generated
  std::string folder = firstComponent(include.path);
  if (table.folders.count(folder) == 0) return std::nullopt;  // a library's (<gtest/gtest.h>)
  // Stands before allows(), since a layer that may use data/ still may not use the helpers of its
  // tests.
  if (folder != rules.folder && folder != kTestHelpers && isTestFile(fileNameOf(include.path))) {
    return ", a helper of " + folder + "/'s tests (one shared by several folders goes in " +
           std::string(kTestHelpers) + "/)";
  }
  if (rules.allows(folder)) return std::nullopt;
  if (folder != kTestHelpers) return "";
  if (!rules.test) return ", outside the tests";
  // A test may include a helper only if it may use every layer the helper reaches. A test in data/
  // whose helper reaches data/ and top/ is refused for top/.
  for (const std::string& reached : helpers.of(include.path)) {
    if (!rules.allows(reached)) return ", which brings in " + reached + "/";
  }
  return std::nullopt;
}

}  // namespace

// Reads line by line without preprocessing: conditions around an include are not looked at, and
// one behind "//" is skipped because its line does not start with "#".
std::vector<Include> includesOf(std::string_view source) {
  std::vector<Include> includes;
  int number = 0;
  while (!source.empty()) {
    std::size_t end = source.find('\n');
    std::string_view line = withoutBlanks(source.substr(0, end));
    source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
    // Counted before any line is skipped, so the number matches the place in the file.
    ++number;
    if (!line.starts_with("#")) continue;
    line = withoutBlanks(line.substr(1));
    if (!line.starts_with("include")) continue;
    line = withoutBlanks(line.substr(7));
    if (line.empty() || (line.front() != '"' && line.front() != '<')) continue;
    char close = line.front() == '"' ? '"' : '>';
    // The search starts behind the opening mark, or a quote would find itself. In "a.h" with its
    // quotes the closing one is at 4, and the path is the 3 characters from 1.
    std::size_t last = line.find(close, 1);
    if (last == std::string_view::npos) continue;
    includes.push_back({number, std::string(line.substr(1, last - 1))});
  }
  return includes;
}

bool isTestFile(std::string_view fileName) {
  std::string_view stem = fileName.substr(0, fileName.rfind('.'));
  return stem.ends_with("_test") || stem.ends_with("_test_support") || stem.starts_with("test_");
}

std::vector<std::string> forbiddenIncludes(const LayerTable& table,
                                           const std::vector<SourceFile>& files) {
  std::vector<std::string> faults;
  HelperReach helpers(table, files);
  for (const SourceFile& file : files) {
    std::string folder = firstComponent(file.path);
    // Only files of layers are judged; those of testing/ are in the list for HelperReach to read.
    // The at() below throws for a folder without an entry, so isLayer must hold only for folders
    // that have one.
    if (!table.isLayer(folder)) continue;
    FileRules rules{folder, table.mayUse.at(folder), isTestFile(fileNameOf(file.path))};
    for (const Include& include : includesOf(file.text)) {
      std::optional<std::string> why = forbidden(table, rules, include, helpers);
      if (!why) continue;
      faults.push_back(file.path + ":" + std::to_string(include.line) + " includes " +
                       include.path + *why + "; " + folder + "/ may use " + listed(rules.mayUse));
    }
  }
  return faults;
}

namespace {

namespace fs = std::filesystem;

// Looks at the directory itself, not below it. One that cannot be opened gives an empty iteration
// and so counts as holding none.
bool holdsSources(const fs::path& directory) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
    if (isSourceName(entry.path().filename().string())) return true;
  }
  return false;
}

// The text of a regular file (links and devices are not followed), or a
// fault.
bool readSource(const fs::path& path, std::string& text, std::vector<std::string>& faults) {
  std::error_code error;
  fs::file_status status = fs::symlink_status(path, error);
  // The kind is checked before opening, as opening a pipe would wait for a writer. When file_size
  // fails it returns the largest value, which is over the limit, so that file is refused too.
  if (error || !fs::is_regular_file(status) || fs::file_size(path, error) > kLargestSource) {
    faults.push_back(path.string() + " is not a source file that can be read");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) faults.push_back(path.string() + " cannot be read");
  return !in.bad();
}

void readFolder(const std::string& root, const std::string& folder, std::vector<SourceFile>& files,
                std::vector<std::string>& faults) {
  std::error_code error;
  fs::recursive_directory_iterator entries(root + folder, error);
  // A missing folder has already been reported by checkTree.
  if (error) return;
  for (const fs::directory_entry& entry : entries) {
    std::string name = entry.path().filename().string();
    // A linked source is passed over without a fault; readSource would report it.
    if (!isSourceName(name) || entry.is_symlink(error)) continue;
    SourceFile file{fs::relative(entry.path(), root).generic_string(), ""};
    if (readSource(entry.path(), file.text, faults)) files.push_back(std::move(file));
  }
}

}  // namespace

std::vector<std::string> checkTree(const std::string& root) {
  std::vector<std::string> faults;
  std::string readme;
  if (!readSource(root + "README.md", readme, faults)) return faults;
  LayerTable table = parseLayerTable(readme);
  // Replaces nothing: readSource adds a fault only when it returns false.
  faults = table.errors;
  std::error_code error;
  for (const std::string& folder : table.folders) {
    if (!fs::is_directory(root + folder, error)) {
      faults.push_back(folder + "/ is in the Layout table but not a folder of the tree");
    }
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(".") || !entry.is_directory(error) || entry.is_symlink(error)) continue;
    if (table.folders.count(name) == 0 && holdsSources(entry.path())) {
      faults.push_back(name + "/ holds sources but the Layout table does not list it");
    }
  }
  std::vector<SourceFile> files;
  for (const std::string& folder : table.folders) {
    // Other folders of the table, such as one for benchmarks, are not read, since their includes
    // are not judged.
    if (table.isLayer(folder) || folder == kTestHelpers) readFolder(root, folder, files, faults);
  }
  for (std::string& fault : forbiddenIncludes(table, files)) faults.push_back(std::move(fault));
  return faults;
}

}  // namespace layers
