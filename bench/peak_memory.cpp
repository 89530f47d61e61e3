// Runs a program and writes its peak resident memory, in kilobytes, to a
// file:
//   peak_memory RESULT_FILE PROGRAM [ARG ...]
// A process started by the benchmark itself would be charged the benchmark's
// own resident memory: the peak the kernel keeps for a process covers the
// memory it had before it ran the program. This launcher is small, so the
// program it forks carries almost nothing in.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return 1;
  FILE* result = std::fopen(argv[1], "w");
  if (result == nullptr) return 1;
  std::fprintf(result, "%ld\n", usage.ru_maxrss);
  if (std::fclose(result) != 0) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
