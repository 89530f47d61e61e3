/*
 * Passes the process arguments to runCommandLine and returns its result.
 */
#include "flow/commands.h"

int main(int argc, char** argv) { return flow::runCommandLine(argc, argv); }
