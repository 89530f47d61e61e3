#include "host/interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <exception>
#include <filesystem>
#include <vector>

namespace host {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

volatile std::sig_atomic_t caught = 0;

// The first signal wins; a second of another kind changes nothing.
extern "C" void noteSignal(int number) {
  if (caught == 0) caught = number;
}

std::vector<std::string>& registered() {
  static std::vector<std::string> directories;
  return directories;
}

void removeRegistered() {
  for (const std::string& directory : registered()) {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
}

std::terminate_handler previousTermination = nullptr;

// An exception nobody catches (memory that cannot be had, say) ends the
// process without unwinding, so no destructor removes the private
// directories: they go here, and then the process ends as it would have.
[[noreturn]] void removeRegisteredAndTerminate() {
  removeRegistered();
  if (previousTermination != nullptr) previousTermination();
  std::abort();
}

// Ends the process by the signal's default action, as a shell sees it.
[[noreturn]] void endBySignal(int number) {
  signal(number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(number);
  // Not reached: the default action of every signal here ends the process.
  _exit(128 + number);
}

}  // namespace

void catchInterruptions() {
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked write returns EINTR
  for (int number : kSignals) sigaction(number, &action, nullptr);
  // A write past the file-size limit (ulimit -f) then fails with EFBIG and
  // takes the path of any failed write, instead of ending the process with
  // a file cut short.
  signal(SIGXFSZ, SIG_IGN);
  std::terminate_handler before = std::set_terminate(removeRegisteredAndTerminate);
  if (before != removeRegisteredAndTerminate) previousTermination = before;
}

int interruptionSignal() { return caught; }

void removeOnInterrupt(const std::string& directory) { registered().push_back(directory); }

void keepOnInterrupt(const std::string& directory) {
  std::vector<std::string>& list = registered();
  list.erase(std::remove(list.begin(), list.end(), directory), list.end());
}

void endByInterruption() {
  removeRegistered();
  endBySignal(caught != 0 ? static_cast<int>(caught) : SIGTERM);
}

BrokenPipeBlocked::BrokenPipeBlocked() {
  sigemptyset(&pipeSignal_);
  sigaddset(&pipeSignal_, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  wasPending_ = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipeSignal_, &previous_);
}

BrokenPipeBlocked::~BrokenPipeBlocked() {
  if (raised_ && !wasPending_) {
    timespec noWait{0, 0};
    sigtimedwait(&pipeSignal_, nullptr, &noWait);
  }
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void ignoreBrokenPipe() { signal(SIGPIPE, SIG_IGN); }

void endByBrokenPipe() { endBySignal(SIGPIPE); }

}  // namespace host
