#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// One file of a zip archive: its name, its bytes, and how they are packed
// (0 stored, 8 deflated).
struct ZipEntry {
  std::string name;
  std::string bytes;
  std::uint32_t method = 8;
};

// A zip archive as archivers write one: local headers with the data, then
// the central directory and its end record (with a comment).
std::string zipOf(const std::vector<ZipEntry>& entries);

}  // namespace testing_support
