#pragma once

#include <string>

#include "paf/living.h"
#include "paf/privacy.h"

namespace CLI {
class App;
}

namespace cli {

// What --living and --living-years say, as given.
struct LivingArguments {
  std::string mode = "show";
  int years = paf::kLivingYears;
};

// Adds --living show|hide|initials and --living-years N to a command.
void addLivingOptions(CLI::App& command, LivingArguments& arguments);

// The privacy they ask for, the living counted in this year.
paf::Privacy privacyOf(const LivingArguments& arguments);

}  // namespace cli
