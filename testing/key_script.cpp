/*
 * Turns mixed texts and key codes into one flat list of codes and pushes them to the screen in
 * order.
 */
#include "testing/key_script.h"

namespace testing_support {

KeyPiece::KeyPiece(const char* text) {
  // Through unsigned char, so that \x81 gives 0x81 and not 0xFF81 where char is signed.
  for (const char* c = text; *c != '\0'; ++c) codes.push_back(static_cast<unsigned char>(*c));
}

std::vector<std::uint16_t> keyCodes(std::initializer_list<KeyPiece> pieces) {
  std::vector<std::uint16_t> all;
  for (const KeyPiece& piece : pieces)
    all.insert(all.end(), piece.codes.begin(), piece.codes.end());
  return all;
}

void pushKeys(console::VirtualConsole& screen, const std::vector<std::uint16_t>& codes) {
  for (std::uint16_t code : codes) screen.pushKey(code);
}

void pushKeys(console::VirtualConsole& screen, std::initializer_list<KeyPiece> pieces) {
  pushKeys(screen, keyCodes(pieces));
}

}  // namespace testing_support
