#pragma once

// Whole processes timed and measured as a user pays for them: a program and
// the floor it is measured against take turns, round by round.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bench_support {

// One whole process, its standard output sent to `stdoutPath`: the wall
// seconds from its start to its end, and its wait status.
struct ProcessRun {
  double seconds = 0;
  int status = -1;
};

// Starts the program with `actions` set up for its standard streams, and
// waits for it to end.
inline ProcessRun spawnAndWait(std::vector<std::string> args, posix_spawn_file_actions_t& actions) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ProcessRun run;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.status = status;
  return run;
}

inline ProcessRun runProcess(std::vector<std::string> args, const std::string& stdoutPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  return spawnAndWait(std::move(args), actions);
}

// The same with standard output and standard error on a new
// pseudo-terminal, as a user at a terminal runs it: its other side is read
// as fast as a terminal emulator would read it.
inline ProcessRun runProcessOnTerminal(std::vector<std::string> args) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  int terminal = -1;
  if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) {
    terminal = ::open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  if (terminal < 0) {
    std::cerr << "no pseudo-terminal\n";
    if (master >= 0) ::close(master);
    return {};
  }
  // The terminal stays open here until the program has ended, so that its
  // other side is never found closed while the reader drains it.
  std::atomic<bool> done{false};
  std::thread reader([&] {
    char buffer[65536];
    while (!done) {
      pollfd ready{master, POLLIN, 0};
      if (::poll(&ready, 1, 20) > 0 && ::read(master, buffer, sizeof buffer) < 0) break;
    }
  });
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, terminal, 1);
  posix_spawn_file_actions_adddup2(&actions, terminal, 2);
  ProcessRun run = spawnAndWait(std::move(args), actions);
  done = true;
  reader.join();
  ::close(terminal);
  ::close(master);
  return run;
}

inline bool succeeded(const ProcessRun& run) {
  return WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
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
  bool failed = false;  // a run of either did not succeed
};

// One program run against its floor. `fresh`, when set, is removed (with all
// in it) before each run of the program, so that the program writes anew
// what it wrote the round before; `floorFresh` likewise before each run of
// the floor; `programRuns` is how many reports one run of the program makes.
struct ProcessPair {
  std::vector<std::string> program;
  double programRuns = 1;
  std::vector<std::string> floor;
  std::string fresh;
  std::string floorFresh;
  bool onTerminal = false;  // the program's output goes to a terminal
};

// Every pair is run once in each round, floor first, so that all of them see
// the machine alike; one comparison per pair.
inline std::vector<Comparison> compareProcesses(const std::vector<ProcessPair>& pairs, int rounds) {
  std::vector<std::vector<double>> programTimes(pairs.size()), floorTimes(pairs.size()),
      ratios(pairs.size());
  std::vector<Comparison> results(pairs.size());
  for (int round = 0; round < rounds; ++round) {
    for (size_t k = 0; k < pairs.size(); ++k) {
      const ProcessPair& pair = pairs[k];
      if (!pair.floorFresh.empty()) std::filesystem::remove_all(pair.floorFresh);
      ProcessRun base = runProcess(pair.floor, "/dev/null");
      if (!pair.fresh.empty()) std::filesystem::remove_all(pair.fresh);
      ProcessRun measured = pair.onTerminal ? runProcessOnTerminal(pair.program)
                                            : runProcess(pair.program, "/dev/null");
      if (!succeeded(measured) || !succeeded(base)) {
        std::cerr << "a run failed: status " << measured.status << " (floor " << base.status
                  << ")\n";
        results[k].failed = true;
      }
      double perRun = measured.seconds / pair.programRuns;
      programTimes[k].push_back(perRun);
      floorTimes[k].push_back(base.seconds);
      ratios[k].push_back(perRun / base.seconds);
    }
  }
  for (size_t k = 0; k < pairs.size(); ++k) {
    results[k].programSeconds = median(programTimes[k]);
    results[k].floorSeconds = median(floorTimes[k]);
    results[k].ratio = median(ratios[k]);
  }
  return results;
}

// One program against its floor alone.
inline Comparison compareProcesses(const std::vector<std::string>& program, double programRuns,
                                   const std::vector<std::string>& floor, int rounds,
                                   const std::string& fresh, const std::string& floorFresh = "") {
  return compareProcesses({{program, programRuns, floor, fresh, floorFresh}}, rounds).front();
}

inline std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The program's peak resident memory over a few runs, in MB, through the
// launcher `peakMemory` (see peak_memory.cpp); `fresh` is removed before
// each run as above. 0 when a run fails.
inline double peakMegabytes(const std::string& peakMemory, const std::vector<std::string>& program,
                            const std::string& fresh, const std::string& resultFile) {
  double peak = 0;
  for (int run = 0; run < 3; ++run) {
    if (!fresh.empty()) std::filesystem::remove_all(fresh);
    std::vector<std::string> launched = {peakMemory, resultFile};
    launched.insert(launched.end(), program.begin(), program.end());
    ProcessRun measured = runProcess(launched, "/dev/null");
    if (!succeeded(measured)) {
      std::cerr << "the program failed under the launcher: status " << measured.status << "\n";
      return 0;
    }
    peak = std::max(peak, std::stod(readAll(resultFile)) / 1024.0);
  }
  return peak;
}

}  // namespace bench_support
