#include "console/console.h"

#include <charconv>
#include <optional>

namespace console {
namespace {

// The number a line of numeric input holds, or nullopt when it holds
// anything but blanks around one whole number (an optional sign, digits).
std::optional<std::int32_t> numberOfLine(std::string_view line) {
  std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  std::size_t last = line.find_last_not_of(' ');
  std::string_view word = line.substr(first, last - first + 1);
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || error != std::errc() || end != word.data() + word.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::int32_t Console::readNumber() {
  for (;;) {
    write("? ");
    std::optional<std::int32_t> value = numberOfLine(readLine());
    if (value) return *value;
    writeLine("Redo from start");
  }
}

}  // namespace console
