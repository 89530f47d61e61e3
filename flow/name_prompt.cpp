/*
 * Looks up a typed name and, when the lookup gives 0, reports the miss on the message row before
 * returning that same 0.
 */
#include "flow/name_prompt.h"

#include "console/keyboard.h"
#include "paf/name_table.h"
#include "text/text.h"

namespace flow {

using paf::lookupName;
namespace {

constexpr std::string_view kNotFoundMessage = "Name not found in NAME2.DAT.  Hit <Enter>";
using console::kMessageRow;
// Must cover the whole message, which is 41 characters long, or its tail would stay on the row.
constexpr int kMessageWidth = 60;

void tellNotFound(console::Console& screen) {
  screen.moveTo(kMessageRow, 1);
  screen.write(kNotFoundMessage);
  console::waitKey(screen);  // any key continues, not only Enter
  screen.moveTo(kMessageRow, 1);
  screen.write(text::blanks(kMessageWidth));
}

}  // namespace

std::int32_t findName(const Database& db, console::Console& screen, std::string_view typed) {
  std::int32_t number = lookupName(db, typed);
  if (number == 0) tellNotFound(screen);
  return number;
}

}  // namespace flow
