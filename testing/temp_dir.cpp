/*
 * Gives a test its own directory for as long as a TempDir lives, with helpers to write files
 * there, read them back and compare the directory before and after.
 */
#include "testing/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kinfolio-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  path_ = std::string(buffer.data()) + "/";
}

TempDir::~TempDir() {
  // With an error code these calls report failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  // A test may have taken away rights on the directory; without them its entries could not be
  // removed.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(std::string_view name) const { return path_ + std::string(name); }

// A file that cannot be opened reads as empty.
std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::map<std::string, std::string> directorySnapshot(const std::string& path) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> entries;
  // Subdirectories are not entered, and the map makes the listing order irrelevant.
  for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
    std::string name = entry.path().filename().string();
    // Looks at the link itself, so a dangling link is still recorded.
    fs::file_status status = entry.symlink_status();
    if (fs::is_symlink(status)) {
      entries[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(status)) {
      entries[name] = readBytes(entry.path().string());
    } else if (fs::is_fifo(status)) {
      // Opening a FIFO to read it could wait forever for a writer.
      entries[name] = "fifo";
    } else if (fs::is_directory(status)) {
      entries[name] = "directory";
    } else {
      entries[name] = "other";
    }
  }
  return entries;
}

}  // namespace testing_support
