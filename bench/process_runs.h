#pragma once

// Whole processes timed as a user pays for them: a program and the floor it
// is measured against take turns, round by round.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

extern char** environ;

namespace bench_support {

// One whole process, its standard output sent to `stdoutPath`: the wall
// seconds from its start to its end, and its wait status.
struct ProcessRun {
  double seconds = 0;
  int status = -1;
};

inline ProcessRun runProcess(std::vector<std::string> args, const std::string& stdoutPath) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  ProcessRun run;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return run;
  struct rusage usage {};
  int status = 0;
  wait4(pid, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.status = status;
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The program and the floor take turns, round by round, so that both see the
// machine alike; the ratio is taken pair by pair, and its median reported.
struct Comparison {
  double programSeconds = 0;
  double floorSeconds = 0;
  double ratio = 0;
};

// `fresh`, when set, is removed before each run of the program, so that the
// program writes a new file as the floor does.
inline Comparison compareProcesses(const std::vector<std::string>& program, double programRuns,
                                   const std::vector<std::string>& floor, int rounds,
                                   const std::string& fresh) {
  std::vector<double> programTimes, floorTimes, ratios;
  Comparison result;
  for (int round = 0; round < rounds; ++round) {
    ProcessRun base = runProcess(floor, "/dev/null");
    if (!fresh.empty()) std::filesystem::remove(fresh);
    ProcessRun measured = runProcess(program, "/dev/null");
    if (!WIFEXITED(measured.status) || WEXITSTATUS(measured.status) != 0) {
      std::cerr << "the program failed: status " << measured.status << "\n";
    }
    double perRun = measured.seconds / programRuns;
    programTimes.push_back(perRun);
    floorTimes.push_back(base.seconds);
    ratios.push_back(perRun / base.seconds);
  }
  result.programSeconds = median(programTimes);
  result.floorSeconds = median(floorTimes);
  result.ratio = median(ratios);
  return result;
}

}  // namespace bench_support
