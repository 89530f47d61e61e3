#pragma once

namespace cli {

// Parses the command line and runs the chosen command; returns the exit
// status.
int runCommandLine(int argc, char** argv);

}  // namespace cli
