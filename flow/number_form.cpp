#include "flow/number_form.h"

namespace flow {

std::string standardNumberForm(std::int64_t value) {
  std::string text = value < 0 ? "-" : " ";
  // Through unsigned, so the most negative value has digits too.
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value)
                                      : static_cast<std::uint64_t>(value);
  text += std::to_string(magnitude);
  text += ' ';
  return text;
}

}  // namespace flow
