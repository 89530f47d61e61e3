#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "console/virtual_console.h"

namespace testing_support {

// Scripted keys written the way a person types them: a text gives one key
// per character, a code one key.
//   pushKeys(screen, {"smith", console::kKeyTab, console::kKeyF1, "y"});
struct KeyPiece {
  KeyPiece(std::uint16_t code) : codes{code} {}
  KeyPiece(const char* text);
  std::vector<std::uint16_t> codes;
};

std::vector<std::uint16_t> keyCodes(std::initializer_list<KeyPiece> pieces);
void pushKeys(console::VirtualConsole& screen, const std::vector<std::uint16_t>& codes);
void pushKeys(console::VirtualConsole& screen, std::initializer_list<KeyPiece> pieces);

}  // namespace testing_support
