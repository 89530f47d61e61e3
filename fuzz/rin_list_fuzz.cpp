// Fuzz target for the RIN list reader: any bytes must read as entries, the
// same read whole and read a piece at a time, each a number or the text
// that is not one (cut short when long), never a crash or a hang.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/file_system.h"
#include "inputs/rin_list.h"

namespace {

// The input handed out in pieces of a few bytes, so entries and separators
// fall across the reader's pieces.
class SmallPieces : public host::InputFile {
 public:
  explicit SmallPieces(std::string_view bytes) : left_(bytes) {}
  host::Status read(std::string& piece, std::size_t limit) override {
    std::size_t size = std::min({limit, left_.size(), std::size_t{7}});
    piece.assign(left_.substr(0, size));
    left_.remove_prefix(size);
    return host::Status::success();
  }

 private:
  std::string_view left_;
};

bool sameEntry(const inputs::RinEntry& a, const inputs::RinEntry& b) {
  return a.isNumber == b.isNumber && a.number == b.number && a.text == b.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<inputs::RinEntry> whole = inputs::parseRinList(bytes);
  inputs::RinListReader reader(std::make_unique<SmallPieces>(bytes));
  inputs::RinEntry entry;
  std::size_t read = 0;
  while (reader.next(entry)) {
    if (read >= whole.size() || !sameEntry(entry, whole[read])) __builtin_trap();
    ++read;
  }
  if (!reader.status().ok || read != whole.size()) __builtin_trap();
  return 0;
}
