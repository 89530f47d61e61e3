#pragma once

#include "console/console.h"

namespace flow {

// The colour pairs of prompts and messages: white on blue for the normal
// screens, yellow on red for questions and warnings.
inline constexpr console::Colours normalColours{7, 1};
inline constexpr console::Colours alertColours{14, 4};

}  // namespace flow
