// The floor a whole report process is measured against: a process that reads
// the three database files whole and writes a file of the report's size the
// way an output file that matters must be written (beside its place, on the
// disk, then renamed in, the directory on the disk too), which no report of
// that database can do without.
//   report_floor DIR BYTES OUTPUT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  std::string dir = argv[1];
  std::size_t total = 0;
  for (const char* name : {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"}) {
    int fd = open((dir + "/" + name).c_str(), O_RDONLY);
    if (fd < 0) return 1;
    std::vector<char> bytes(4 << 20);
    for (ssize_t got; (got = read(fd, bytes.data(), bytes.size())) > 0;) {
      total += static_cast<std::size_t>(got);
    }
    close(fd);
  }
  std::size_t size = std::strtoull(argv[2], nullptr, 10);
  std::string text(size, 'x');
  std::string target = argv[3];
  // A device such as /dev/null is written as it is; only a file is replaced.
  struct stat info {};
  bool replaces = lstat(target.c_str(), &info) != 0 || S_ISREG(info.st_mode);
  std::string written = replaces ? target + ".new" : target;
  int out = open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) return 1;
  for (std::size_t done = 0; done < size;) {
    ssize_t put = write(out, text.data() + done, size - done);
    if (put <= 0) return 1;
    done += static_cast<std::size_t>(put);
  }
  if (!replaces) return close(out) == 0 && total > 0 ? 0 : 1;
  if (fsync(out) != 0 || close(out) != 0) return 1;
  if (rename(written.c_str(), target.c_str()) != 0) return 1;
  std::size_t slash = target.find_last_of('/');
  std::string parent = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  int directory = open(parent.c_str(), O_RDONLY | O_DIRECTORY);
  if (directory < 0 || fsync(directory) != 0) return 1;
  close(directory);
  return total > 0 ? 0 : 1;
}
