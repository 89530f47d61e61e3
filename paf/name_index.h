#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace paf {

// What the name forms need of NAME2.DAT, found in one sequential pass when
// the snapshot is taken, so that building a form costs no search for the end
// of a text and no upper-casing of the surname, only copies.
struct NameIndex {
  // By name number: the length of the text with trailing blanks removed.
  // Entry 0 stands for the header record and is 0; a partial last record has
  // no entry.
  std::vector<std::uint8_t> lengths;
  // The NAME2.DAT bytes with the letters a to z upper-cased: the surnames'
  // texts are read from here, at the same offsets as in the file.
  std::string upperCased;
};

NameIndex buildNameIndex(std::string_view names);

// The length of the text stored in a name record's 17-byte text area from
// offset 2: the bytes before the first zero byte, trailing blanks kept, or
// all 17 when the text fills the area (it then has no ending zero byte; the
// right link after it is not text).
std::size_t storedTextLength(const char* area);

}  // namespace paf
