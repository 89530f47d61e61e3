#pragma once

#include <cstdint>
#include <string>

namespace flow {

// The standard number form of every number the program writes: a minus sign
// or a blank, the decimal digits, one blank after them (" 6 ", "-4 ").
std::string standardNumberForm(std::int64_t value);

}  // namespace flow
