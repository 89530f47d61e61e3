#pragma once

#include <string>
#include <vector>

namespace testing_support {

// What a finished process left: its exit status (128 + n after signal n, as
// a shell reports it) and everything it wrote.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `program` with the arguments, standard input from `input`, in
// `directory` (the test's own when empty), and waits for it; nothing goes
// through a shell.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& input = "", const std::string& directory = "");

}  // namespace testing_support
