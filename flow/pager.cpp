#include "flow/pager.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace flow {

std::string pagerCommand(const char* pagerVariable) {
  if (pagerVariable == nullptr) return "less -FRX";
  std::string command = pagerVariable;
  if (command.empty() || command == "cat") return "";
  return command;
}

bool DescriptorBuffer::drain() {
  const char* at = pbase();
  while (at < pptr()) {
    if (broken_ || failed_) break;
    ssize_t written = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
    if (written < 0) {
      if (errno == EINTR) continue;
      (errno == EPIPE ? broken_ : failed_) = true;
      break;
    }
    at += written;
  }
  setp(buffer_, buffer_ + sizeof buffer_);
  return !failed_;
}

int DescriptorBuffer::sync() { return drain() ? 0 : -1; }

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

Pager::~Pager() { finish(); }

bool Pager::start(const std::string& command) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
  // less reads its options from LESS when set; give it the usual ones when
  // the user has not chosen.
  if (std::getenv("LESS") == nullptr) setenv("LESS", "FRX", 0);
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  int spawned = posix_spawn(&child_, "/bin/sh", &actions, nullptr, const_cast<char**>(argv),
                            environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (spawned != 0) {
    ::close(ends[1]);
    child_ = -1;
    return false;
  }
  // A pager that quits must not end the program by SIGPIPE: the write fails
  // with EPIPE instead and the buffer takes note.
  signal(SIGPIPE, SIG_IGN);
  fd_ = ends[1];
  buffer_ = std::make_unique<DescriptorBuffer>(fd_);
  stream_ = std::make_unique<std::ostream>(buffer_.get());
  return true;
}

void Pager::finish() {
  if (child_ < 0) return;
  stream_->flush();
  ::close(fd_);
  fd_ = -1;
  int status = 0;
  while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
}

}  // namespace flow
