// The full report of the 32,767-person family on the screen of a real
// terminal (the terminal console writing to a pseudo-terminal whose other
// side is read as fast as a terminal emulator would), against the same
// report written to a file with the screen lines sent nowhere. The screen
// must not be the bottleneck: at most twice the time of the file.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/bench_support.h"
#include "cli/report_command.h"
#include "console/line_console.h"
#include "console/terminal_console.h"
#include "host/real_file_system.h"
#include "testing/large_family.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

cli::ReportCommandOptions reportOptions(const std::string& dir, const std::string& rin) {
  cli::ReportCommandOptions options;
  options.database = dir;
  options.rins = {rin};
  options.date = {12, 20, 2026};
  return options;
}

double reportToFile(const std::string& dir, const std::string& rin) {
  std::string output = dir + "REPORT.TXT";
  std::filesystem::remove(output);
  cli::ReportCommandOptions options = reportOptions(dir, rin);
  options.outputFile = output;
  return bench_support::reportCommandSeconds(options);
}

// A pseudo-terminal of 80 x 25 whose master side is drained by a thread.
struct PseudoTerminal {
  int master = -1;
  std::FILE* slave = nullptr;
  std::thread reader;
  std::atomic<bool> done{false};
  std::atomic<long long> bytes{0};

  bool open() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return false;
    int slaveFd = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    if (slaveFd < 0) return false;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(slaveFd, TIOCSWINSZ, &size);
    slave = fdopen(slaveFd, "r+");
    reader = std::thread([this] {
      char buffer[65536];
      while (!done) {
        pollfd ready{master, POLLIN, 0};
        if (::poll(&ready, 1, 20) <= 0) continue;
        ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0) break;
        bytes += got;
      }
    });
    return slave != nullptr;
  }
  // Lets the reader take what is still on its way, then stops it.
  void finish() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    done = true;
    if (reader.joinable()) reader.join();
  }
  ~PseudoTerminal() {
    done = true;
    if (reader.joinable()) reader.join();
    if (slave) std::fclose(slave);
    if (master >= 0) ::close(master);
  }
};

double reportToTerminal(const std::string& dir, const std::string& rin, long long& terminalBytes) {
  PseudoTerminal pty;
  if (!pty.open()) {
    std::cerr << "no pseudo-terminal\n";
    return 1e9;
  }
  std::string error;
  auto screen = console::TerminalConsole::open({pty.slave, pty.slave}, error);
  if (!screen) {
    std::cerr << "terminal console: " << error << "\n";
    return 1e9;
  }
  host::RealFileSystem files;
  std::ostringstream errors;
  auto start = Clock::now();
  int status = cli::runReportCommand(reportOptions(dir, rin), files, *screen, errors);
  screen->flush();
  double seconds = secondsSince(start);
  screen->close();
  if (status != 0) std::cerr << "report failed: " << errors.str();
  pty.finish();
  terminalBytes = pty.bytes;
  return seconds;
}

}  // namespace

int main() {
  // A terminal as most users have one.
  setenv("TERM", "xterm-256color", 1);
  setenv("LANG", "C.UTF-8", 1);
  testing_support::LargeFamily family = testing_support::buildLargeFamily();
  std::string dir = bench_support::writeFamilyDatabase("kinfolio-terminal-bench", family);
  if (dir.empty()) return 1;
  host::RealFileSystem files;
  const std::vector<int>& middle = family.generations[7];
  std::string start = std::to_string(middle[middle.size() / 2]);

  // Rounds take turns between the file and the terminal, so both see the
  // machine alike; the best of each counts.
  double toFile = 1e9, toTerminal = 1e9;
  long long terminalBytes = 0;
  for (int round = 0; round < 5; ++round) {
    toFile = std::min(toFile, reportToFile(dir, start));
    toTerminal = std::min(toTerminal, reportToTerminal(dir, start, terminalBytes));
  }
  std::printf("report of RIN %s to a file, ms: measured %.1f\n", start.c_str(), toFile * 1e3);
  std::printf(
      "the same report on the terminal screen (%lld bytes to the terminal), ms: measured %.1f\n",
      terminalBytes, toTerminal * 1e3);
  double ratio = toTerminal / toFile;
  std::printf("report on the terminal vs to a file: measured %.2fx, target 2x, %s\n", ratio,
              ratio <= 2 ? "ok" : "FAIL");
  std::filesystem::remove_all(dir);
  return ratio <= 2 ? 0 : 1;
}
