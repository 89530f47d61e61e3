/*
 * Converts text to fields of exactly 60 characters and back: fixedField60 cuts or pads with
 * blanks, and trimTrailingBlanks removes the padding, along with any blanks the text itself ended
 * in.
 */
#include "flow/output_settings.h"

namespace flow {
namespace {

constexpr std::size_t kFixedFieldWidth = 60;

}  // namespace

std::string fixedField60(std::string_view text) {
  std::string field(text.substr(0, kFixedFieldWidth));
  field.resize(kFixedFieldWidth, ' ');
  return field;
}

std::string trimTrailingBlanks(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  // Empty or all-blank text has no last character to keep and gives "".
  return std::string(end == std::string_view::npos ? std::string_view{}
                                                   : text.substr(0, end + 1));
}

}  // namespace flow
