// Fuzz target for the KINDRA.CFG reader: any bytes must load (the reader is
// forgiving), every field it sets within its range, and a file saved from
// what was loaded must load back to the same settings.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host/file_system.h"
#include "inputs/configuration_file.h"

namespace {

class Written : public host::OutputFile {
 public:
  explicit Written(std::string& bytes) : bytes_(bytes) {}
  host::Status write(std::string_view bytes) override {
    bytes_.append(bytes);
    return host::Status::success();
  }
  host::Status close() override { return host::Status::success(); }

 private:
  std::string& bytes_;
};

// Files held in memory by path: the input as the configuration file, and
// whatever a save writes.
class MemoryFiles : public host::FileSystem {
 public:
  std::string& operator[](const std::string& path) { return files_[path]; }
  bool directoryExists(const std::string&) override { return false; }
  bool fileExists(const std::string& path) override { return files_.count(path) != 0; }
  host::Status readFile(const std::string& path, std::string& bytes) override {
    auto found = files_.find(path);
    if (found == files_.end()) return host::Status::notFound(path);
    bytes = found->second;
    return host::Status::success();
  }
  host::OpenResult openForWriting(const std::string& path, host::WriteMode,
                                  host::LinkPolicy) override {
    files_[path].clear();
    return {host::Status::success(), std::make_unique<Written>(files_[path])};
  }
  host::Status removeFile(const std::string& path) override {
    files_.erase(path);
    return host::Status::success();
  }
  host::Status renameFile(const std::string& from, const std::string& to) override {
    files_[to] = files_[from];
    files_.erase(from);
    return host::Status::success();
  }

 private:
  std::map<std::string, std::string> files_;
};

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

bool sane(const report::OutputSettings& s) {
  return inRange(s.compressOnCount, 0, 5) && inRange(s.compressOffCount, 0, 5) &&
         inRange(s.topMargin, 0, 999) && inRange(s.bottomMargin, 0, 999) &&
         inRange(s.leftMargin, 0, 999) && inRange(s.rightMargin, 0, 999) &&
         inRange(s.paperHeight, 0, 999) && inRange(s.paperWidth, 0, 999);
}

// The fields a file keeps: the codes of the slots in use only, as a slot
// beyond its count is written blank.
bool sameFields(const report::OutputSettings& a, const report::OutputSettings& b) {
  auto sameCodes = [](const auto& x, const auto& y, int count) {
    return std::equal(x.begin(), x.begin() + count, y.begin());
  };
  return a.compressed == b.compressed && a.compressOnCount == b.compressOnCount &&
         a.compressOffCount == b.compressOffCount &&
         sameCodes(a.compressOnCodes, b.compressOnCodes, a.compressOnCount) &&
         sameCodes(a.compressOffCodes, b.compressOffCodes, a.compressOffCount) &&
         a.topMargin == b.topMargin && a.bottomMargin == b.bottomMargin &&
         a.leftMargin == b.leftMargin && a.rightMargin == b.rightMargin &&
         a.paperHeight == b.paperHeight && a.paperWidth == b.paperWidth;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryFiles files;
  files["KINDRA.CFG"].assign(reinterpret_cast<const char*>(data), size);
  report::OutputSettings loaded;
  if (!inputs::loadConfiguration(files, "KINDRA.CFG", loaded).ok) __builtin_trap();
  if (!sane(loaded)) __builtin_trap();
  if (!inputs::saveConfiguration(files, "SAVED.CFG", loaded).ok) __builtin_trap();
  report::OutputSettings again;
  if (!inputs::loadConfiguration(files, "SAVED.CFG", again).ok) __builtin_trap();
  if (!sameFields(again, loaded)) __builtin_trap();
  return 0;
}
