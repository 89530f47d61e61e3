#include "host/interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <vector>

#include "host/signal_safe_removal.h"

namespace host {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Signals that end the process at once, with a core dump where the system
// makes one: a crash, or an abort.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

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

// The registered directories again, as the handler of a fatal signal reads
// them: fixed places holding each path as a C string, written before the
// slot is marked used and unmarked before it is cleared, so that a handler
// that runs in between sees a whole path or none.
struct FatalSlot {
  char path[PATH_MAX];
  volatile std::sig_atomic_t used;
};
constexpr std::size_t kFatalSlots = 16;
FatalSlot gFatalSlots[kFatalSlots];

void addFatalSlot(const std::string& directory) {
  if (directory.size() >= PATH_MAX) return;  // only the orderly ways remove it
  for (FatalSlot& slot : gFatalSlots) {
    if (slot.used) continue;
    std::memcpy(slot.path, directory.c_str(), directory.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slot.used = 1;
    return;
  }
}

void dropFatalSlot(const std::string& directory) {
  for (FatalSlot& slot : gFatalSlots) {
    if (slot.used && directory == slot.path) {
      slot.used = 0;
      std::atomic_signal_fence(std::memory_order_seq_cst);
    }
  }
}

// A crash or an abort: the registered directories go (one inside another
// goes with it), and the signal then ends the process as it would have:
// raised again with its default action, it is delivered once the handler
// returns.
extern "C" void onFatalSignal(int number) {
  for (const FatalSlot& slot : gFatalSlots) {
    if (slot.used) removeTreeInSignalHandler(slot.path);
  }
  signal(number, SIG_DFL);
  raise(number);
}

// Room for the fatal signals' handler when the stack itself has run out.
alignas(16) char gSignalStack[64 * 1024];

// Once: a handler installed later over these (the terminal's, which puts
// the terminal back and then calls this one) stays in place.
void catchFatalSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
    stack_t own{};
    own.ss_sp = gSignalStack;
    own.ss_size = sizeof gSignalStack;
    sigaltstack(&own, nullptr);
  }
  struct sigaction action {};
  action.sa_handler = onFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK;
  for (int number : kFatalSignals) sigaction(number, &action, nullptr);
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
  catchFatalSignals();
  std::terminate_handler before = std::set_terminate(removeRegisteredAndTerminate);
  if (before != removeRegisteredAndTerminate) previousTermination = before;
}

int interruptionSignal() { return caught; }

void removeOnInterrupt(const std::string& directory) {
  registered().push_back(directory);
  addFatalSlot(directory);
}

void keepOnInterrupt(const std::string& directory) {
  dropFatalSlot(directory);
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
